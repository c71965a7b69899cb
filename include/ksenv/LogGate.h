#pragma once

#include <ksenv_export.h>

#include <log4cxx/logger.h>

namespace KS {

/// Whether the logger would accept a line of that log4cxx level, such as Level::INFO_INT. False for an empty
/// handle and for a logger without a repository. Any thread.
KSENV_EXPORT bool isLogLevelEnabled(const log4cxx::LoggerPtr& logger, int level);

} // namespace KS
