#include "config/PlatformLists.h"

#include "config/StrictFields.h"
#include "core/Log.h"

#include <ksenv/BsonReaders.h>
#include <ksplatform/text/Texts.h>

#include <algorithm>

namespace KS {
namespace {

constexpr int kPlatformLogCategory = 39;

template <class Record>
std::vector<Record> recordsOf(const bson::BSONObj& object)
{
    std::vector<Record> records;
    bsonArrayToRecords(object["content"], records);
    return records;
}

vqservice::CPlatformInfo quotePlatformOf(const bson::BSONObj& item)
{
    vqservice::CPlatformInfo platform;
    readBsonStringField(platform.m_strName, item, "m_strName");
    readBsonStringField(platform.m_strAbbrName, item, "m_strAbbrName");
    readBsonStringField(platform.m_strLogo, item, "m_strLogo");
    readBsonStringField(platform.m_strBrokerTag, item, "m_strBrokerTag");
    readBsonStringField(platform.m_strQuoterTag, item, "m_strQuoterTag");
    readBsonIntField(platform.m_nId, item, "m_nId");
    readBsonIntField(platform.m_nType, item, "m_nType");
    return platform;
}

} // namespace

void readTradeList(CConfig& config, const CTradeList& list, const bson::BSONObj& object)
{
    const auto platforms = recordsOf<vqservice::CPlatformInfo>(object);
    PlatformTable& table = config.*list.table;
    table.clear();
    for (const vqservice::CPlatformInfo& platform : platforms) {
        if (list.logsIds)
            KS_LOG_DEBUG_FILE(kPlatformLogCategory, "Load platform, id = %d,", platform.m_nId);
        table.insert(platform.m_nId, platform);
    }
}

void readOrderLimits(CConfig& config, const bson::BSONObj& object)
{
    const auto limits = recordsOf<vqservice::CSingleOrderLimit>(object);
    config.m_futureOrderLimits.clear();
    for (const vqservice::CSingleOrderLimit& limit : limits)
        config.m_futureOrderLimits.insert(JW::sToQs(limit.m_strOrderLimitKey).toUpper(), limit);
}

void CConfig::parseQuoterPlatforms(const bson::BSONObj& object, vqservice::EZQBrokerType type)
{
    const auto* list = std::find_if(std::begin(kQuoteLists), std::end(kQuoteLists),
                                    [type](const CQuoteList& each) { return each.brokerType == type; });

    for (bson::BSONObjIterator items(object["content"].Obj()); items.more();) {
        const bson::BSONObj item = items.next().Obj();
        const vqservice::CPlatformInfo platform = quotePlatformOf(item);
        int quoterType = 0;
        readBsonIntField(quoterType, item, "m_nQuoterType");

        m_quoterPlatformIds[type][quoterType] = platform.m_nId;
        if (list != std::end(kQuoteLists))
            (this->*list->table).insert(platform.m_nId, platform);
    }
}

int CConfig::getTruePlatFromId(int brokerType, int quoterType)
{
    return m_quoterPlatformIds[brokerType][quoterType];
}

int CConfig::getPlatformType(int brokerType, int platformId)
{
    return m_quoterPlatformIds[brokerType].key(platformId, 0);
}

} // namespace KS
