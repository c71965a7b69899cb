#pragma once

// The platform services that a host sets up, and the types that the library's interface hands out.

#include <ksplatform/base/CPerformanceStat.h>
#include <ksplatform/bson/Bson.h>
#include <ksplatform/log/CLogCenter.h>
#include <ksplatform/lua/LuaConfig.h>
#include <ksplatform/lua/LuaModuleCtrl.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/process/Processes.h>
#include <ksplatform/records/ConnectionInfo.h>
#include <ksplatform/records/Records.h>
#include <ksplatform/time/Clock.h>
#include <ksplatform/trading/TradingBase.h>
