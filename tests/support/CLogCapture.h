#pragma once

#include <log4cxx/level.h>

#include <memory>
#include <string>
#include <vector>

/// Switches logging on and collects what reaches log4cxx from any thread, for as long as it lives.
class CLogCapture
{
public:
    explicit CLogCapture(const log4cxx::LevelPtr& threshold = log4cxx::Level::getInfo());
    ~CLogCapture();

    /// The lines that contain `text`, each as "LEVEL line".
    std::vector<std::string> lines(const std::string& text = {}) const;

    /// The locations of the lines that contain `text`, each as "file: function"; empty for a line without one.
    std::vector<std::string> locations(const std::string& text) const;

    void clear();

private:
    class CAppender;
    std::shared_ptr<CAppender> m_pAppender;
};

/// An object-tagged line as CLogCapture::lines gives it.
std::string taggedLine(const char* level, const void* object, const std::string& method, const std::string& message);
