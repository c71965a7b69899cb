/*
 * Turns INI-style text into a map from section and key to value, and answers lookups from it. The
 * constructor passes its text, or the contents of a file, to parse, which remembers the current
 * section while it goes through the lines. Further calls of parse add to the same map, and a
 * repeated key takes the later value.
 */
#include <ksplatform/text/Configuration.h>

#include <QByteArray>

#include <fstream>
#include <sstream>
#include <string_view>

namespace utils {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text)
{
    // The carriage return is here because files are read in binary and getline cuts only at the
    // line feed.
    constexpr std::string_view blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

/// Double quotes let a value keep its outer blanks and hold line breaks.
std::string unquoted(std::string_view value)
{
    // The size check keeps a single quote character from serving as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::string(value);

    constexpr std::string_view escapes = "nr\"\\";
    constexpr std::string_view meanings = "\n\r\"\\";
    value = value.substr(1, value.size() - 2);
    std::string result;
    for (size_t i = 0; i < value.size(); ++i) {
        // The position in escapes is also the position in meanings. A backslash before any other
        // character, or at the very end, stands for itself: \n becomes a line break, while \d
        // stays \d.
        const size_t escape = value[i] == '\\' && i + 1 < value.size() ? escapes.find(value[i + 1]) : escapes.npos;
        result += escape == escapes.npos ? value[i] : meanings[escape];
        if (escape != escapes.npos)
            ++i;
    }
    return result;
}

std::string contentsOf(const std::string& path)
{
    std::ostringstream contents;
    // For a file that cannot be opened nothing is inserted, so the contents are empty.
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return contents.str();
}

} // namespace

Configuration::Configuration(std::string source, bool isText)
{
    parse(isText ? std::move(source) : contentsOf(source));
}

bool Configuration::parse(std::string text)
{
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        text.erase(0, kByteOrderMark.size());

    bool understood = true;
    // Keys above the first header belong to the section with the empty name.
    std::string section;
    std::istringstream lines(text);
    for (std::string rawLine; std::getline(lines, rawLine);) {
        const std::string_view line = trimmed(rawLine);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;

        const size_t equals = line.find('=');
        // For "[main]" the bracket is at 5, so 4 characters are taken. Without a closing bracket
        // the length is huge and substr takes the rest of the line.
        if (line.front() == '[') // however the line ends: the keys below it are not those of the section before
            section = trimmed(line.substr(1, line.find(']') - 1));
        else if (equals != line.npos && equals > 0)
            m_values[{section, std::string(trimmed(line.substr(0, equals)))}] =
                unquoted(trimmed(line.substr(equals + 1)));
        else
            understood = false;
    }
    return understood;
}

bool Configuration::contains(const std::string& section, const std::string& key) const
{
    return m_values.count({section, key}) != 0;
}

std::string Configuration::read(std::string section, std::string key) const
{
    const auto found = m_values.find({std::move(section), std::move(key)});
    return found == m_values.end() ? std::string() : found->second;
}

int Configuration::readInt(std::string section, std::string key, int fallback) const
{
    bool isNumber = false;
    // A missing entry reads as empty, which is no number either, so both cases end in the
    // fallback.
    const int value = QByteArray::fromStdString(read(std::move(section), std::move(key))).toInt(&isNumber);
    return isNumber ? value : fallback;
}

} // namespace utils
