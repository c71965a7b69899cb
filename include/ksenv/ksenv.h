#pragma once

// Everything that a host needs.

#include <ksenv/BsonReaders.h>
#include <ksenv/CEnv.h>
#include <ksenv/Constants.h>
#include <ksenv/Directories.h>
#include <ksenv/LogGate.h>
#include <ksenv/StartUp.h>
#include <ksenv/Texts.h>
#include <ksplatform/ksplatform.h>
