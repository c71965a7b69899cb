#pragma once

#include <ksenv/CConfig.h>

namespace KS {

/// Reads config.lua's "clientGlobal" object into the global record and into the members named like its keys.
void readClientGlobal(CConfig& config, const bson::BSONObj& object);

} // namespace KS
