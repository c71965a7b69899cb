// CConfig's loading plan.

#include <ksenv/CConfig.h>

#include "config/ClientGlobal.h"
#include "config/ConfigLua.h"
#include "config/PlatformLists.h"
#include "core/Log.h"

#include <ksenv/Texts.h>
#include <ksplatform/text/CodePages.h>
#include <ksplatform/text/StringTable.h>
#include <ksplatform/text/Texts.h>
#include <ksplatform/win32/Kernel32.h>

#include <QScopeGuard>
#include <QVariant>

#include <functional>

namespace KS {
namespace {

constexpr char kLogSource[] = "CConfig";
[[maybe_unused]] constexpr char kConfigName[] = "KorvaneConfig";

/// The edition's texts override what the client global record held, except for the entries 117 and 125.
void readStringTable(CConfig& config)
{
    const QString table = JW::sToQs(config.m_versionInfo.m_strVersion);
    const auto entry = [&](int number) { return JW::getStringTable(table, number); };
    const auto utf8Entry = [&](int number) { return qsToUtf8String(entry(number)); };

    vqservice::CGlobalInfo& global = config.m_globalInfo;
    global.m_strTableText114 = utf8Entry(114);
    global.m_strTableText115 = utf8Entry(115);
    global.m_strTableText116 = utf8Entry(116);
    if (global.m_strTableText117.empty())
        global.m_strTableText117 = utf8Entry(117);
    global.m_strTableText118 = utf8Entry(118);
    global.m_strTableText111 = utf8Entry(111);
    global.m_strTableText112 = utf8Entry(112);
    global.m_strTableText110 = utf8Entry(110);
    global.m_strTableText113 = utf8Entry(113);
    global.m_nLoginDialogStyle = entry(120).toInt();
    global.m_strTableText127 = utf8Entry(127);
    global.m_strTableText128 = utf8Entry(128);
    global.m_bTableSwitch129 = QVariant(entry(129)).toBool();

    config.m_nTableValue124 = entry(124).toInt();
    config.m_bTableSwitch121 = entry(121).toInt() != 0;
    config.m_strTableText122 = entry(122);
    config.m_strTableText123 = entry(123);
    config.m_strTimeServers = utf8Entry(107);
    if (config.m_strTallisH5Url.isEmpty())
        config.m_strTallisH5Url = entry(125);
    config.m_strTableText126 = entry(126);
}

} // namespace

CConfig::CConfig() = default;
CConfig::~CConfig() = default;

void CConfig::init()
{
    if (m_bInited)
        return;

    utils::CSingletonT<utils::CLogCenter>::instance()->appendDate();
    if (GetACP() == CP_UTF8)
        m_bUtf8ToGbk = true;
    loadCodecConfig();
    auto* conversions = utils::CSingletonT<utils::StringConvertControl>::instance();
    conversions->setGbkToUTF8(m_bGbkToUtf8);
    conversions->setUTF8ToGbk(m_bUtf8ToGbk);

    luabase::LuaConfig lua;
    lua.init(qsToLocal8BitString(configLuaPath()));
    m_bInited = true;
    auto interrupted = qScopeGuard([this] { m_bInited = false; });

    const auto json = [&](const char* function) { return bson::fromjson(lua.getConfig(function)); };
    const auto guarded = [this](const char* name, ENeed need, const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            if (need == ENeed::Required)
                m_bInited = false;
            KS_LOG(ERROR, "%1% error.", name);
        }
    };

    loadZqServiceSwitch();
    loadUpdateInterval();
    loadIPSpeedPriority();
    loadQuoterSpeedPriority();
    loadTheme();

    guarded("getClientGlobalConfig", ENeed::Required,
            [&] { readClientGlobal(*this, settingsOfApplication(lua, "clientGlobal")); });
    loadVantorLibUrl();
    loadItsmLibUrl();
    guarded("getClientVersionConfig", ENeed::Required,
            [&] { m_versionInfo.bsonValueFromObj(settingsOfApplication(lua, "clientVersion")); });

    for (const CTradeList& list : kTradeLists)
        guarded(list.function, list.need, [&] { readTradeList(*this, list, json(list.function)); });
    m_quoterPlatformIds.clear();
    for (const CQuoteList& list : kQuoteLists) {
        guarded(list.function, ENeed::Required, [&] {
            const bson::BSONObj object = json(list.function);
            (this->*list.table).clear();
            parseQuoterPlatforms(object, list.brokerType);
        });
    }
    guarded("getFutureOrderLimits", ENeed::Required, [&] { readOrderLimits(*this, json("getFutureOrderLimits")); });

    loadAddrs();
    guarded("load rc feedback", ENeed::Required, [&] { readStringTable(*this); });
    guarded("loadUseVIPConfig", ENeed::Required, [&] { loadUseVIPConfig(); });
    interrupted.dismiss();
}

void CConfig::loadVantorLibUrl()
{
    m_strVantorLibUrl = JW::sToQs(m_strPythonLibUrl + "updateitclient.cfg");
}

void CConfig::loadItsmLibUrl()
{
    m_strItsmLibUrl = JW::sToQs(m_strItsmClientLibUrl + "updateitsmclient.cfg");
}

QString CConfig::log4cxxCfgFile() const
{
    return getConfigDir() + QDir::separator() + QString::fromStdString(m_globalInfo.m_strLogConfigFile);
}

int CConfig::getQueryRawInterval(int key) const
{
    const auto found = m_queryRawInterval.find(key);
    return found == m_queryRawInterval.end() ? -1 : found->second;
}

} // namespace KS
