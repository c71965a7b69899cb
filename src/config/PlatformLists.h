#pragma once

#include <ksenv/CConfig.h>

// The list functions of config.lua, in the order of loading, and the tables that they fill.

namespace KS {

/// Whether the configuration counts as loaded without a step.
enum class ENeed { Required, Optional };

struct CTradeList
{
    const char* function;
    PlatformTable CConfig::*table;
    ENeed need;
    bool logsIds = false;
};

struct CQuoteList
{
    const char* function;
    PlatformTable CConfig::*table;
    vqservice::EZQBrokerType brokerType;
};

inline constexpr CTradeList kTradeLists[] = {
    {"getFuturePlatforms", &CConfig::m_futurePlatforms, ENeed::Required, true},
    {"getStockPlatforms", &CConfig::m_stockPlatforms, ENeed::Required},
    {"getCreditPlatforms", &CConfig::m_creditPlatforms, ENeed::Optional},
    {"getStockOptionPlatforms", &CConfig::m_stockOptionPlatforms, ENeed::Optional},
    {"getHGTPlatforms", &CConfig::m_hgtPlatforms, ENeed::Optional},
    {"getSgtPlatforms", &CConfig::m_sgtPlatforms, ENeed::Optional},
    {"getNew3BoardPlatforms", &CConfig::m_new3BoardPlatforms, ENeed::Optional},
    {"getGoldPlatforms", &CConfig::m_goldPlatforms, ENeed::Optional},
    {"getFutureOptionPlatforms", &CConfig::m_futureOptionPlatforms, ENeed::Optional, true},
    {"getWaiPanPlatforms", &CConfig::m_waiPanPlatforms, ENeed::Optional},
    {"getWPIBPlatforms", &CConfig::m_wpibPlatforms, ENeed::Optional},
};

inline constexpr CQuoteList kQuoteLists[] = {
    {"getFutureQuotePlatforms", &CConfig::m_futureQuotePlatforms, vqservice::BROKER_TYPE_FUTURE},
    {"getStockQuotePlatforms", &CConfig::m_stockQuotePlatforms, vqservice::BROKER_TYPE_STOCK},
    {"getStockOptionQuotePlatforms", &CConfig::m_stockOptionQuotePlatforms, vqservice::BROKER_TYPE_STOCK_OPTION},
    {"getFutureOptionQuotePlatforms", &CConfig::m_futureOptionQuotePlatforms, vqservice::BROKER_TYPE_FUTURE_OPTION},
    {"getHGTQuotePlatforms", &CConfig::m_hgtQuotePlatforms, vqservice::BROKER_TYPE_SHANGHAI_HK},
    {"getSgtQuotePlatforms", &CConfig::m_sgtQuotePlatforms, vqservice::BROKER_TYPE_SHENZHEN_HK},
    {"getNew3BoardQuotePlatforms", &CConfig::m_new3BoardQuotePlatforms, vqservice::BROKER_TYPE_NEEQ},
    {"getGoldQuotePlatforms", &CConfig::m_goldQuotePlatforms, vqservice::BROKER_TYPE_GOLD},
    {"getWaiPanQuoterPlatforms", &CConfig::m_waiPanQuotePlatforms, vqservice::BROKER_TYPE_FOREIGN_FUTURE},
};

/// These replace a table by the records of the object's "content"; without that array it ends up empty.
void readTradeList(CConfig& config, const CTradeList& list, const bson::BSONObj& object);
void readOrderLimits(CConfig& config, const bson::BSONObj& object);

} // namespace KS
