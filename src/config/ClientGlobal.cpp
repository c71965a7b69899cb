#include "config/ClientGlobal.h"

#include "core/Log.h"
#include "core/Split.h"

#include <ksenv/BsonReaders.h>
#include <ksplatform/text/Texts.h>

#include <QRegExp>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace KS {
namespace {

using bson::BSONElement;

constexpr char kLogSource[] = "CConfig";

/// Empty for an element that is no text.
std::string textOf(const BSONElement& element)
{
    std::string text;
    bsonElementString(element, text);
    return text;
}

int toInt(const std::string& text)
{
    return std::atoi(text.c_str());
}

void readAtLeastOne(const BSONElement& element, double& value)
{
    value = std::max(1.0, bsonElementDouble(element));
}

void readNonZero(const BSONElement& element, bool& value)
{
    value = bsonElementInt(element) != 0;
}

void readQString(const BSONElement& element, QString& value)
{
    value = JW::sToQs(textOf(element));
}

void readMacAddress(const BSONElement& element, std::string& value)
{
    const std::string text = textOf(element);
    if (QRegExp("^([0-9a-fA-F]{2})((-([0-9a-fA-F]){2}){5})$").exactMatch(JW::sToQs(text)))
        value = text;
}

void readThreadCount(const BSONElement& element, int& value)
{
    const int wanted = bsonElementInt(element);
    value = std::max(wanted > 0 ? wanted : static_cast<int>(std::thread::hardware_concurrency()), 1);
}

/// "3,5". An empty piece counts as the id 0, here and in replaceIds.
void addIds(const BSONElement& element, std::set<int>& ids)
{
    for (const std::string& piece : split(textOf(element), ','))
        ids.insert(toInt(piece));
}

void replaceIds(const BSONElement& element, std::set<int>& ids)
{
    ids.clear();
    for (const std::string& piece : split(textOf(element), ',')) {
        ids.insert(toInt(piece));
        KS_LOG_BARE_ASYNC_FOR("void KS::CConfig::init()", INFO, "m_noPartAssertMerge: %1%.", toInt(piece));
    }
}

/// "1:30,2:60"
void addIntervals(const BSONElement& element, std::map<int, int>& intervals)
{
    for (const std::string& piece : split(textOf(element), ',')) {
        if (const std::vector<std::string> pair = split(piece, ':'); pair.size() >= 2)
            intervals[toInt(pair[0])] = toInt(pair[1]);
    }
}

struct CKey
{
    const char* name;
    void (*read)(const BSONElement& element, CConfig& config);
};

// clang-format off
#define KEY(member, reader) {#member, [](const BSONElement& element, CConfig& config) { reader(element, config.member); }}
// clang-format on

constexpr CKey kKeys[] = {
    KEY(m_nVersionId, bsonElementInt),
    KEY(m_nBasketStockMinInterval, readAtLeastOne),
    KEY(m_bMultiClient, bsonElementBool),
    KEY(m_HoldOnShortcutTime, bsonElementInt),
    KEY(m_bVIPDisplay, bsonElementBool),
    KEY(m_bFastProcessData, bsonElementBool),
    KEY(m_bIncQueryEnable, bsonElementBool),
    KEY(m_strPythonLibUrl, bsonElementString),
    KEY(m_strItsmClientLibUrl, bsonElementString),
    KEY(m_bShowLastLoginInfo, bsonElementBool),
    KEY(m_dStockMinInterval, readAtLeastOne),
    KEY(m_bUserLocalStockListFirst, bsonElementBool),
    KEY(m_strUpdaterTagName, bsonElementString),
    KEY(m_bIncrementUpdater, readNonZero),
    KEY(m_bExportFakeOrderWithoutOrder, bsonElementBool),
    KEY(m_nComQueryInterval, bsonElementInt),
    KEY(m_bCreditOpVolumeUseLocal, bsonElementBool),
    KEY(m_bShowBrokerNameAbbr, bsonElementBool),
    KEY(m_strRiskUrl, readQString),
    KEY(m_strLocalMac, readMacAddress),
    KEY(m_strUseNewCalc, addIds),
    KEY(m_nOrderFileTimeout, bsonElementInt),
    KEY(m_strTallisH5Url, readQString),
    KEY(m_bUseMachTimeTranHkPriceType, bsonElementBool),
    KEY(m_bFullIpv6, bsonElementBool),
    KEY(m_bOutputTableConfigXml, bsonElementBool),
    KEY(m_nQueryCompactInterval, bsonElementInt),
    KEY(m_nQueryPosInterval, bsonElementInt),
    KEY(m_nPageQueryCompactMSecond, bsonElementInt),
    KEY(m_bQueryRawData, bsonElementBool),
    KEY(m_nCommandThreadNum, readThreadCount),
    KEY(m_queryRawInterval, addIntervals),
    KEY(m_bUseQtFileWatcher, bsonElementBool),
    KEY(m_bFastApprovalCommand, bsonElementBool),
    KEY(m_noPartAssertMerge, replaceIds),
};

} // namespace

void readClientGlobal(CConfig& config, const bson::BSONObj& object)
{
    vqservice::CGlobalInfo& global = config.m_globalInfo;
    global.bsonValueFromObj(object);
    global.m_nValueAtLeast10 = std::max(10, global.m_nValueAtLeast10);
    global.m_dValueAtLeastHundredth = std::max(0.01, global.m_dValueAtLeastHundredth);
    global.m_nValue1To31 = std::clamp(global.m_nValue1To31, 1, 31);

    for (const CKey& key : kKeys) {
        if (const BSONElement element = object[key.name]; !element.eoo())
            key.read(element, config);
    }
}

} // namespace KS
