#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/CConfig.h>
#include <ksplatform/log/CLogCenter.h>
#include <ksplatform/lua/LuaConfig.h>
#include <ksplatform/text/CodePages.h>

#include <thread>

namespace {

using KS::CConfig;
using vqservice::CPlatformInfo;

/// Makes config.lua the sample's, followed by this code.
void overrideInLua(const QByteArray& code)
{
    static const QByteArray sample = readFile("config/config.lua");
    writeFile("config/config.lua", sample + '\n' + code);
}

QByteArray returning(const QByteArray& function, const QByteArray& json)
{
    return "function " + function + "() return [=[" + json + "]=] end\n";
}

QByteArray application(const QByteArray& name, const QByteArray& json)
{
    return "local others = getConfigByAppName\nfunction getConfigByAppName(name) return name == '" + name +
           "' and [=[" + json + "]=] or others(name) end\n";
}

std::unique_ptr<CConfig> loaded()
{
    auto config = std::make_unique<CConfig>();
    config->init();
    return config;
}

std::unique_ptr<CConfig> loadedWithGlobal(const QByteArray& members)
{
    overrideInLua(application("clientGlobal", '{' + members + '}'));
    return loaded();
}

TEST(Config, LoadsTheSampleOnce)
{
    CLogCapture log;
    CConfig config;
    EXPECT_FALSE(config.versionValid());
    config.init();

    EXPECT_TRUE(config.versionValid());
    EXPECT_THAT(log.lines(), ElementsAre(StartsWith("INFO ========"), "INFO m_noPartAssertMerge: 301.",
                                         "INFO [KS::CConfig::loadAddrs] before Configuration parse...."));
    EXPECT_THAT(log.locations("m_noPartAssertMerge"), ElementsAre("CConfig: init"));
    EXPECT_EQ(config.log4cxxCfgFile(), installed("config/log4cxx.properties"));
    EXPECT_EQ(config.m_strVantorLibUrl, "http://127.0.0.1:8080/python/updateitclient.cfg");
    EXPECT_EQ(config.m_strItsmLibUrl, "http://127.0.0.1:8080/itsm/updateitsmclient.cfg");
    EXPECT_EQ(config.m_strCompany, "青岚资产管理");
    EXPECT_EQ(config.m_strUpdateUser, "updater");
    EXPECT_EQ(config.m_strUpdaterTagName, "stable");
    EXPECT_EQ(config.getTheme(), "light");
    EXPECT_EQ(config.m_nUpdateInterval, 14400);
    EXPECT_TRUE(config.m_bIPSpeedPriority);
    EXPECT_EQ(config.m_futureOrderLimits.value("RB").m_nMaxLimitOrderVolume, 500);
    EXPECT_EQ(config.getLoginServerName(), "上海主站");

    log.clear();
    removePath("config/config.lua");
    config.init();
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(Config, EveryPlatformGetterAnswersFromItsOwnList)
{
    const auto config = loaded();
    const std::pair<CPlatformInfo (CConfig::*)(int) const, int> getters[] = {
        {&CConfig::getPlatformSetting, 101},           {&CConfig::getStkPlatformSetting, 202},
        {&CConfig::getCrdPlatformSetting, 301},        {&CConfig::getGldPlatformSetting, 401},
        {&CConfig::getFtOptPlatformSetting, 501},      {&CConfig::getOptPlatformSetting, 601},
        {&CConfig::getHkPlatformSetting, 701},         {&CConfig::getNqPlatformSetting, 1001},
        {&CConfig::getSkPlatformSetting, 1101},        {&CConfig::getSPPlatformSetting, 1401},
        {&CConfig::getObsPlatformSetting, 1501},       {&CConfig::getQuotePlatformSetting, 151},
        {&CConfig::getStkQuotePlatformSetting, 252},   {&CConfig::getGldQuotePlatformSetting, 451},
        {&CConfig::getFtOptQuotePlatformSetting, 551}, {&CConfig::getOptQuotePlatformSetting, 651},
        {&CConfig::getHkQuotePlatformSetting, 751},    {&CConfig::getNqQuotePlatformSetting, 1051},
        {&CConfig::getSkQuotePlatformSetting, 1151},   {&CConfig::getSPQuotePlatformSetting, 1451},
        {&CConfig::getNonPlatformSetting, -1},         {&CConfig::getNonQuotePlatformSetting, -1},
    };
    for (const auto& [getter, own] : getters) {
        for (const auto& [unused, id] : getters)
            EXPECT_EQ((*config.*getter)(id).m_nId, id == own && id > 0 ? id : INT_MAX) << own << " asked for " << id;
    }

    const std::pair<int, int> quoteIds[] = {{1, 151}, {2, 251},   {4, 451},   {5, 551},    {6, 651},
                                            {7, 751}, {10, 1051}, {11, 1151}, {1001, 1451}};
    for (const auto& [brokerType, id] : quoteIds)
        EXPECT_EQ(config->getTruePlatFromId(brokerType, 1), id);

    const CPlatformInfo quote = config->getStkQuotePlatformSetting(252);
    EXPECT_THAT(std::tie(quote.m_strName, quote.m_strAbbrName, quote.m_strLogo, quote.m_strBrokerTag,
                         quote.m_strQuoterTag, quote.m_nType),
                FieldsAre("青岚十档行情", "青岚十档", "qinglan_l2.png", "qinglan_l2", "qinglan_l2_quote", 1));
}

TEST(Config, PlatformListsKeepTheLastOfAnIdAndQuoteListsConvertNothing)
{
    const CLogCapture log(log4cxx::Level::getDebug());
    utils::CLogCenter::instance()->setFileLogEnabled(39, true);
    overrideInLua(
        returning("getStockPlatforms", "{content: [{m_nId: 3, m_strName: 'a'}, {m_nId: 3, m_strName: 'b'}]}") +
        returning("getCreditPlatforms", "{}") +
        returning("getStockQuotePlatforms", "{content: [{m_nId: 30, m_nQuoterType: 4}, {m_nId: 5.0},"
                                            "{m_nId: 30, m_nQuoterType: 1, m_strName: 'b'}]}"));
    const auto config = loaded();

    EXPECT_TRUE(config->versionValid());
    EXPECT_EQ(config->getStkPlatformSetting(3).m_strName, "b");
    EXPECT_TRUE(config->m_creditPlatforms.isEmpty());
    EXPECT_THAT(config->m_stockQuotePlatforms.keys(), ElementsAre(30, INT_MAX));
    EXPECT_EQ(config->getStkQuotePlatformSetting(30).m_strName, "b");
    EXPECT_THAT(log.lines("Load platform"),
                ElementsAre(EndsWith("Load platform, id = 101,"), EndsWith("id = 102,"), EndsWith("id = 501,")));

    EXPECT_EQ(config->getTruePlatFromId(2, 0), INT_MAX);
    EXPECT_EQ(config->getPlatformType(2, 30), 1);
    EXPECT_EQ(config->getPlatformType(2, 0), 0);
    EXPECT_EQ(config->getTruePlatFromId(2, 9), 0);
    EXPECT_EQ(config->getPlatformType(2, 0), 9) << "the lookup before entered the pair";
}

TEST(Config, AFailingStepCostsOnlyItself)
{
    struct CCase
    {
        QByteArray lua;
        std::string name;
        bool staysLoaded;
    };
    std::vector<CCase> cases = {
        {application("clientGlobal", "{broken"), "getClientGlobalConfig", false},
        {application("clientVersion", QByteArray("{a:").repeated(50'000)), "getClientVersionConfig", false},
        {returning("getStockPlatforms", ""), "getStockPlatforms", false},
        {returning("getStockQuotePlatforms", "{}"), "getStockQuotePlatforms", false},
        {returning("getGoldQuotePlatforms", "{content: [5]}"), "getGoldQuotePlatforms", false},
    };
    for (const char* function : {"getCreditPlatforms", "getStockOptionPlatforms", "getHGTPlatforms", "getSgtPlatforms",
                                 "getNew3BoardPlatforms", "getGoldPlatforms", "getFutureOptionPlatforms",
                                 "getWaiPanPlatforms", "getWPIBPlatforms"})
        cases.push_back({returning(function, "no JSON"), function, true});
    for (const char* function :
         {"getFuturePlatforms", "getStockPlatforms", "getWaiPanQuoterPlatforms", "getFutureOrderLimits"})
        cases.push_back({function + QByteArray(" = nil"), function, false});

    for (const CCase& failing : cases) {
        SCOPED_TRACE(failing.name);
        const CLogCapture log;
        overrideInLua(failing.lua);
        const auto config = loaded();

        EXPECT_THAT(log.lines("ERROR"),
                    ElementsAre(taggedLine("ERROR", config.get(), "KS::CConfig::init", failing.name + " error.")));
        EXPECT_THAT(log.locations("ERROR"), ElementsAre("CConfig: init"));
        EXPECT_EQ(config->m_bInited, failing.staysLoaded);
        EXPECT_EQ(config->m_sgtQuotePlatforms.size(), 1);
        EXPECT_EQ(config->m_strTimeServers, "127.0.0.1");
    }
}

TEST(Config, ARetryLoadsAgainOverWhatIsThere)
{
    overrideInLua("getStockPlatforms = nil");
    const auto config = loaded();
    config->getTruePlatFromId(2, 9);
    overrideInLua(
        application("clientGlobal", "{m_strUseNewCalc: '7', m_queryRawInterval: '2:5', m_noPartAssertMerge: '9'}") +
        "getCreditPlatforms = nil\n" + returning("getFuturePlatforms", "{content: []}") +
        "getGoldQuotePlatforms, getFutureOrderLimits = getFuturePlatforms, getFuturePlatforms");

    config->init();

    EXPECT_TRUE(config->versionValid());
    EXPECT_THAT(config->m_stockPlatforms.keys(), ElementsAre(201, 202));
    EXPECT_THAT(config->m_creditPlatforms.keys(), ElementsAre(301));
    EXPECT_EQ(
        config->m_futurePlatforms.size() + config->m_goldQuotePlatforms.size() + config->m_futureOrderLimits.size(), 0);
    EXPECT_THAT(config->m_quoterPlatformIds[2].keys(), ElementsAre(1, 2));
    EXPECT_THAT(config->m_strUseNewCalc, ElementsAre(7, 201, 202));
    EXPECT_THAT(config->m_queryRawInterval, ElementsAre(Pair(1, 30), Pair(2, 5)));
    EXPECT_THAT(config->m_noPartAssertMerge, ElementsAre(9));
    EXPECT_THAT(config->m_proxyAddresses, ElementsAre("127.0.0.1:7300"));
}

TEST(Config, ABrokenFileOrAddressFunctionThrowsAndLeavesItUnloaded)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x = = 1", "unexpected symbol"},
        {"function getZqClientConfig() error('no addresses') end", "no addresses"},
    };
    CConfig config;
    for (const auto& [lua, message] : cases) {
        overrideInLua(lua);
        EXPECT_THAT([&] { config.init(); },
                    ThrowsMessage<luabase::CLuaError>(AllOf(HasSubstr("config/config.lua"), HasSubstr(message))));
        EXPECT_FALSE(config.versionValid());
    }
    overrideInLua("");
    config.init();
    EXPECT_TRUE(config.versionValid());
}

TEST(ClientGlobal, EveryPlainKeyReachesItsMemberAndAMissingOneLeavesTheDefault)
{
#define MEMBER(name, fallback)                                                                                         \
    {                                                                                                                  \
#name, &CConfig::name, fallback                                                                                \
    }
    const std::tuple<QByteArray, bool CConfig::*, bool> switches[] = {
        MEMBER(m_bMultiClient, true),
        MEMBER(m_bVIPDisplay, false),
        MEMBER(m_bFastProcessData, false),
        MEMBER(m_bIncQueryEnable, true),
        MEMBER(m_bShowLastLoginInfo, false),
        MEMBER(m_bUserLocalStockListFirst, true),
        MEMBER(m_bExportFakeOrderWithoutOrder, true),
        MEMBER(m_bCreditOpVolumeUseLocal, true),
        MEMBER(m_bShowBrokerNameAbbr, false),
        MEMBER(m_bUseMachTimeTranHkPriceType, false),
        MEMBER(m_bFullIpv6, false),
        MEMBER(m_bOutputTableConfigXml, false),
        MEMBER(m_bQueryRawData, false),
        MEMBER(m_bUseQtFileWatcher, true),
        MEMBER(m_bFastApprovalCommand, false),
    };
    const std::tuple<QByteArray, int CConfig::*, int> numbers[] = {
        MEMBER(m_HoldOnShortcutTime, 1),     MEMBER(m_nComQueryInterval, 10), MEMBER(m_nOrderFileTimeout, 60),
        MEMBER(m_nQueryCompactInterval, 30), MEMBER(m_nQueryPosInterval, 10), MEMBER(m_nPageQueryCompactMSecond, 30),
        MEMBER(m_nCommandThreadNum, 4),
    };
#undef MEMBER
    const auto defaults = loadedWithGlobal("");
    EXPECT_FALSE(defaults->versionValid());
    EXPECT_EQ(defaults->getBasketMinInterval(), 10.0);

    for (const auto& [key, member, fallback] : switches) {
        EXPECT_EQ(*defaults.*member, fallback) << key.data();
        EXPECT_TRUE(*loadedWithGlobal(key + ": true").*member) << key.data();
        EXPECT_FALSE(*loadedWithGlobal(key + ": 1").*member) << key.data();
    }
    for (const auto& [key, member, fallback] : numbers) {
        EXPECT_EQ(*defaults.*member, fallback) << key.data();
        EXPECT_EQ(*loadedWithGlobal(key + ": 77.9").*member, 77) << key.data();
    }
}

TEST(ClientGlobal, NumbersAreBroughtIntoRange)
{
    auto config = loadedWithGlobal("m_nBasketStockMinInterval: 'x', m_dStockMinInterval: 0.5, m_nValueAtLeast10: 3,"
                                   "m_nValue1To31: 0, m_dValueAtLeastHundredth: 0.001, m_nCommandThreadNum: -2,"
                                   "m_bIncrementUpdater: 2");
    const auto clamped = [&] {
        const vqservice::CGlobalInfo& global = config->m_globalInfo;
        return std::tuple(config->getBasketMinInterval(), config->getStockMinInterval(), global.m_nValueAtLeast10,
                          global.m_nValue1To31, global.m_dValueAtLeastHundredth, config->m_bIncrementUpdater);
    };
    EXPECT_EQ(clamped(), std::tuple(1.0, 1.0, 10, 1, 0.01, true));
    EXPECT_EQ(config->getCommandThreadNum(), static_cast<int>(std::thread::hardware_concurrency()));

    config = loadedWithGlobal("m_nBasketStockMinInterval: 2.5, m_dStockMinInterval: 3, m_nValueAtLeast10: 11,"
                              "m_nValue1To31: 45, m_dValueAtLeastHundredth: 0.5, m_bIncrementUpdater: true");
    EXPECT_EQ(clamped(), std::tuple(2.5, 3.0, 11, 31, 0.5, false));
}

TEST(ClientGlobal, TextsAreSplitAndChecked)
{
    const CLogCapture log;
    auto config =
        loadedWithGlobal("m_strUseNewCalc: '3,,5', m_queryRawInterval: '1:30,,5,x:6,2:60:9,1:31',"
                         "m_noPartAssertMerge: '11,12', m_strLocalMac: '0A-1b-2C-3d-4E-5F', m_strRiskUrl: '风控'");
    EXPECT_THAT(config->m_strUseNewCalc, ElementsAre(0, 3, 5));
    EXPECT_TRUE(config->hasNewCalcAuth(5));
    EXPECT_THAT(config->m_queryRawInterval, ElementsAre(Pair(0, 6), Pair(1, 31), Pair(2, 60)));
    EXPECT_EQ(config->getQueryRawInterval(3), -1);
    EXPECT_FALSE(config->isMergeMulAssertByPt(11));
    EXPECT_TRUE(config->isMergeMulAssertByPt(13));
    EXPECT_THAT(log.lines("Merge"), ElementsAre("INFO m_noPartAssertMerge: 11.", "INFO m_noPartAssertMerge: 12."));
    EXPECT_EQ(config->m_strLocalMac, "0A-1b-2C-3d-4E-5F");
    EXPECT_EQ(config->m_strRiskUrl, "风控");

    for (const QByteArray mac : {"'0A:1B:2C:3D:4E:5F'", "'0A-1B-2C-3D-4E'", "'0A-1B-2C-3D-4E-5F-60'", "5"}) {
        overrideInLua(application("clientGlobal", "{m_strRiskUrl: 5, m_strLocalMac: " + mac + '}'));
        config->m_bInited = false;
        config->init();
        EXPECT_EQ(config->m_strLocalMac, "0A-1b-2C-3d-4E-5F");
        EXPECT_EQ(config->m_strRiskUrl, "");
    }
}

TEST(Config, TheStringTableOverridesTheJsonExceptForTwoEntries)
{
    QByteArray table = "[institutional 2.4.1]\n";
    for (int entry = 107; entry <= 129; ++entry)
        table += QByteArray::number(entry) + " = " + QByteArray::number(entry) + '\n';
    writeFile("config/stringtable.ini", table);

    auto config = loadedWithGlobal("m_strTableText110: 'json', m_nLoginDialogStyle: 3");
    const vqservice::CGlobalInfo& global = config->m_globalInfo;
    EXPECT_THAT((std::vector{config->m_strTimeServers, global.m_strTableText110, global.m_strTableText111,
                             global.m_strTableText112, global.m_strTableText113, global.m_strTableText114,
                             global.m_strTableText115, global.m_strTableText116, global.m_strTableText117,
                             global.m_strTableText118, global.m_strTableText127, global.m_strTableText128}),
                ElementsAre("107", "110", "111", "112", "113", "114", "115", "116", "117", "118", "127", "128"));
    EXPECT_THAT((std::vector{config->m_strTableText122, config->m_strTableText123, config->m_strTallisH5Url,
                             config->m_strTableText126}),
                ElementsAre("122", "123", "125", "126"));
    EXPECT_EQ(config->getLoginType(), 120);
    EXPECT_EQ(config->m_nTableValue124, 124);
    EXPECT_TRUE(config->m_bTableSwitch121 && global.m_bTableSwitch129);

    writeFile("config/stringtable.ini", table + "120 = 3\n121 = true\n129 = False\n");
    config = loadedWithGlobal("m_strTableText117: 'json', m_strTallisH5Url: 'json', m_bTableSwitch129: true");
    EXPECT_EQ(config->m_globalInfo.m_strTableText117, "json");
    EXPECT_EQ(config->m_strTallisH5Url, "json");
    EXPECT_TRUE(config->isHaldenClient());
    EXPECT_FALSE(config->m_bTableSwitch121 || config->m_globalInfo.m_bTableSwitch129);
}

TEST(Config, CustomerLuaHasTheLastWordOnCodePagesAndVipDisplay)
{
    const auto* conversions = utils::CSingletonT<utils::StringConvertControl>::instance();
    loaded();
    EXPECT_TRUE(conversions->isUTF8ToGbk()) << "the system's code page is UTF-8";
    EXPECT_FALSE(conversions->isGbkToUTF8());

    writeFile("config_local/customer.lua",
              "customer = { g_utf82gbk = false, g_gbk2utf8 = true, m_bVIPDisplay = false, }");
    EXPECT_FALSE(loadedWithGlobal("m_bVIPDisplay: true")->m_bVIPDisplay);
    EXPECT_FALSE(conversions->isUTF8ToGbk());
    EXPECT_TRUE(conversions->isGbkToUTF8());
}

TEST(Addresses, ComeFromTheSectionsOrTheirDefaults)
{
    overrideInLua(returning("getZqClientConfig",
                            gbk("[zqaddress]\nserver = 平台:a:1,, b \nproxy = p,q,p\ngmserver = g\n"
                                "[client_zqservice]\ngmCertServerAddr = 1\ngmCertificateAuthority = 2\n"
                                "sslCaPath = 3\nisUseSSL = 4\nmaxConnectNum = 5\ngmSystemFlag = 6\n"
                                "[zqproxy]\ntype = 7\nip = 8\nport = 9\nusername = 张三\npassword = in clear\n"
                                "[app]\ncascadePort = 10\ncascadeUserInterval = 11\n"
                                "cascadeAccountInterval = 12\ncascadeReadInterval = 13\ndirectlyCascade = 0")));
    CConfig config;
    const auto values = [&] {
        const KS::CProxySetting& proxy = config.m_proxySetting;
        return std::tie(config.m_strGmCertServerAddr, config.m_strGmCertificateAuthority, config.m_strSslCaPath,
                        config.m_nIsUseSSL, config.m_nMaxConnectNum, config.m_strGmSystemFlag, proxy.m_nProxyType,
                        proxy.m_strProxyIp, proxy.m_nProxyPort, proxy.m_strProxyUsername, proxy.m_strProxyPassword,
                        config.m_nCascadePort, config.m_nCascadeUserInterval, config.m_nCascadeAccountInterval,
                        config.m_nCascadeReadInterval, config.m_bDirectlyCascade);
    };
    config.loadAddrs();
    config.loadAddrs();
    EXPECT_THAT(values(), FieldsAre("1", "2", "3", 4, 5, "6", 7, "8", 9, "张三", "in clear", 10, 11, 12, 13, false));

    overrideInLua(returning("getZqClientConfig", ""));
    config.loadAddrs();
    EXPECT_THAT(values(), FieldsAre("", "", "", 0, -1, "", 0, "", 0, "", "", 56032, 600, 300, 1, true));
    EXPECT_THAT(config.m_addresses["ordinary"], ElementsAre("平台:a:1", " b"));
    EXPECT_THAT(config.m_addresses["gm"], ElementsAre("g"));
    EXPECT_THAT(config.m_proxyAddresses, ElementsAre("p", "q", "p"));
}

TEST(Addresses, TheLoginServerIsLookedUpInTheListInForce)
{
    CConfig config;
    config.m_addresses["ordinary"] = {"v6:x:10.0.0.1:7001", "B:10.0.0.2:7001", "A:10.0.0.1:7001", "C:10.0.0.1:7001"};
    config.m_addresses["gm"] = {"G:10.0.0.1:7001"};
    config.m_globalInfo.m_strLocalInfoText = "10.0.0.1:7001";
    config.m_strGmCertificateAuthority = "authority";
    EXPECT_EQ(config.getLoginServerName(), "A");
    config.m_nIsUseSSL = 2;
    EXPECT_EQ(config.getLoginServerName(), "G");

    config.m_globalInfo.m_strLocalInfoText = "10.0.0.2:7001";
    EXPECT_EQ(config.getLoginServerName(), "");
    EXPECT_EQ(config.m_strLoginServerName, "G");
}

} // namespace
