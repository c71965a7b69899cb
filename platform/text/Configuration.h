#pragma once

#include <ksplatform_export.h>

#include <map>
#include <string>
#include <utility>

namespace utils {

/// The settings of a text made of `[section]` and `key = value` lines (see docs/file-formats.md).
class KSPLATFORM_EXPORT Configuration
{
public:
    /// Parses `source`: the text itself when `isText`, else the path of a file. An unreadable file is empty.
    Configuration(std::string source, bool isText);

    /// Adds the text's settings. False when a line made no sense; all other lines count even then.
    bool parse(std::string text);

    bool contains(const std::string& section, const std::string& key) const;

    /// Empty when the section or the key is missing.
    std::string read(std::string section, std::string key) const;

    /// `fallback` when the section or the key is missing, or the value is no decimal int.
    int readInt(std::string section, std::string key, int fallback) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

} // namespace utils
