#include "core/Log.h"

#include <ksenv/LogGate.h>
#include <ksplatform/time/Dates.h>

#include <log4cxx/spi/loggerrepository.h>

#include <string_view>

namespace KS {

bool isLogLevelEnabled(const log4cxx::LoggerPtr& logger, int level)
{
    const log4cxx::spi::LoggerRepository* repository = logger ? logger->getLoggerRepository() : nullptr;
    return repository && !repository->isDisabled(level) && level >= logger->getEffectiveLevel()->toInt();
}

namespace logging {
namespace {

utils::CLogCenter& centre()
{
    return *utils::CSingletonT<utils::CLogCenter>::instance();
}

/// "KS::CConfig::init" of "void KS::CConfig::init()", and of a lambda inside it.
std::string_view qualifiedName(std::string_view signature)
{
    signature = signature.substr(0, signature.find('('));
    return signature.substr(signature.rfind(' ') + 1);
}

} // namespace

log4cxx::LevelPtr enabledLevel(int level)
{
    return centre().logEnabled() && isLogLevelEnabled(g_VQStdLogger, level) ? log4cxx::Level::toLevel(level) : nullptr;
}

log4cxx::LoggerPtr debugFileLogger(int category)
{
    if (!centre().fileLogEnabled(category))
        return nullptr;
    const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger(utils::kDebugFileLogger);
    return logger->isDebugEnabled() ? logger : nullptr;
}

std::string objectTag(const void* object, const char* signature)
{
    return format("[%1%] ", object) + methodTag(signature);
}

std::string methodTag(const char* signature)
{
    return '[' + std::string(qualifiedName(signature)) + "] ";
}

void writeLine(const log4cxx::LevelPtr& level, const std::string& line, const log4cxx::spi::LocationInfo& location)
{
    // The line is UTF-8 already; plain forcedLog would take it for text in the locale's encoding.
    g_VQStdLogger->forcedLogLS(level, line, location);
}

void postLine(const log4cxx::LevelPtr& level, const std::string& line, const log4cxx::spi::LocationInfo& location)
{
    if (centre().isAsyncLog())
        centre().asyncLog(level,
                          '[' + utils::getThreadName() + "] [" + utils::getFormatedCurrentMilliseconds() + "] " + line);
    else
        writeLine(level, line, location);
}

} // namespace logging
} // namespace KS
