#pragma once

// Everything that a host needs.

#include <ksenv/BsonReaders.h>
#include <ksenv/CAlgorithmConfig.h>
#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>
#include <ksenv/CIBankDataConfig.h>
#include <ksenv/CLocalBinFileMd5.h>
#include <ksenv/CLocalConfig.h>
#include <ksenv/CMarketNameConfig.h>
#include <ksenv/CMsgService.h>
#include <ksenv/CNetTime.h>
#include <ksenv/CProcessDaemon.h>
#include <ksenv/CQuoterServerParam.h>
#include <ksenv/CQuotersConfig.h>
#include <ksenv/CTimeService.h>
#include <ksenv/Constants.h>
#include <ksenv/Directories.h>
#include <ksenv/LogGate.h>
#include <ksenv/StartUp.h>
#include <ksenv/Texts.h>
#include <ksenv/TradingKinds.h>
#include <ksplatform/ksplatform.h>
