#pragma once

#include <log4cxx/logger.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace utils {

/// Hands a UTF-8 line to the logger's appenders, whatever the locale, without a location.
void writeLine(const log4cxx::Logger& logger, const log4cxx::LevelPtr& level, const std::string& text);

/// Writes lines to the shared logger on a thread of its own, which the first line starts.
class CAsyncLogWriter
{
public:
    ~CAsyncLogWriter() { finish(); }

    void post(const log4cxx::LevelPtr& level, const std::string& text);

    /// Returns once every line posted so far is written.
    void flush();

    /// Writes what is queued and ends the thread. Later lines are written by the thread that posts them.
    void finish();

private:
    struct CLine
    {
        log4cxx::LevelPtr level;
        std::string text;
    };

    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CLine> m_lines;
    size_t m_nPosted = 0;
    size_t m_nWritten = 0;
    bool m_bFinished = false;
    std::thread m_thread;
};

} // namespace utils
