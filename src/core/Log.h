#pragma once

#include <ksenv_export.h>
#include <ksplatform/log/CLogCenter.h>

#include <QtGlobal>
#include <boost/format.hpp>

#include <locale>
#include <string>

// The library's log statements. Each takes a level (DEBUG, INFO, WARN or ERROR), a boost::format template and its
// arguments; nothing is evaluated unless the line will be written. A source that logs defines kLogSource, the name
// that its lines carry as their file.

/// "[object] [method] message"
#define KS_LOG(level, ...) KS_LOG_LINE(level, writeLine, Q_FUNC_INFO, objectTag(this, Q_FUNC_INFO), __VA_ARGS__)

/// "message"
#define KS_LOG_BARE(level, ...) KS_LOG_LINE(level, writeLine, Q_FUNC_INFO, noTag(), __VA_ARGS__)

/// "[method] message", through the logging centre's writer when that is on.
#define KS_LOG_METHOD_ASYNC(level, ...) KS_LOG_LINE(level, postLine, Q_FUNC_INFO, methodTag(Q_FUNC_INFO), __VA_ARGS__)

/// "message", through the logging centre's writer when that is on.
#define KS_LOG_BARE_ASYNC(level, ...) KS_LOG_BARE_ASYNC_FOR(Q_FUNC_INFO, level, __VA_ARGS__)

/// The same, from a helper whose line is to carry the location of the function that it works for.
#define KS_LOG_BARE_ASYNC_FOR(function, level, ...) KS_LOG_LINE(level, postLine, function, noTag(), __VA_ARGS__)

/// A printf-style line for the debug file, which has a switch for each category and ignores the global one.
#define KS_LOG_DEBUG_FILE(category, ...)                                                                               \
    do {                                                                                                               \
        if (const log4cxx::LoggerPtr ksLogger = KS::logging::debugFileLogger(category))                                \
            vqDbgLogNew(ksLogger, category, __VA_ARGS__);                                                              \
    } while (false)

#define KS_LOG_LINE(level, write, function, tag, ...)                                                                  \
    do {                                                                                                               \
        if (const log4cxx::LevelPtr ksLevel = KS::logging::enabledLevel(log4cxx::Level::level##_INT))                  \
            KS::logging::write(ksLevel, KS::logging::tag + KS::logging::format(__VA_ARGS__),                           \
                               log4cxx::spi::LocationInfo(kLogSource, kLogSource, function, __LINE__));                \
    } while (false)

namespace KS::logging {

/// Null when logging is off or the shared logger would not accept the level.
KSENV_EXPORT log4cxx::LevelPtr enabledLevel(int level);

/// Null unless the category is on and the debug file's logger accepts DEBUG.
KSENV_EXPORT log4cxx::LoggerPtr debugFileLogger(int category);

KSENV_EXPORT std::string objectTag(const void* object, const char* signature);
KSENV_EXPORT std::string methodTag(const char* signature);

inline std::string noTag()
{
    return {};
}

KSENV_EXPORT void writeLine(const log4cxx::LevelPtr& level, const std::string& line,
                            const log4cxx::spi::LocationInfo& location);
KSENV_EXPORT void postLine(const log4cxx::LevelPtr& level, const std::string& line,
                           const log4cxx::spi::LocationInfo& location);

template <class... Arguments>
std::string format(const std::string& pattern, const Arguments&... arguments)
{
    if constexpr (sizeof...(arguments) == 0)
        return pattern;
    else
        return (boost::format(pattern, std::locale::classic()) % ... % arguments).str();
}

} // namespace KS::logging
