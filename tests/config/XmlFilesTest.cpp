#include "support/CChild.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/ksenv.h>

namespace {

using namespace KS;
using namespace vqservice;

const QString kDefaultServers = "config/zqquoterconfig.xml";
const QString kUserServers = "userdata/users/zqquoterconfig.xml";
const QString kUserLocal = "userdata/users/zqlocalconfig.xml";

QByteArray serverFile(const QByteArray& children, const QByteArray& version = "1")
{
    return "<VQQuoterConfigFile><ConfigVersion version_id='" + version + "'/>" + children + "</VQQuoterConfigFile>";
}

CQuoterServersParam loadedSet()
{
    CQuotersConfig config;
    config.init();
    return config.getConfig();
}

CQuoterServersParam setFrom(const QByteArray& defaultCopy)
{
    writeFile(kDefaultServers, defaultCopy);
    return loadedSet();
}

/// Asks libxml2, which fails on a file that is not well-formed.
QString xpath(const QString& file, const QString& expression)
{
    return outputOf("xmllint", {"--xpath", expression, installed(file)}).trimmed();
}

QByteArray utf16WithoutMark(const QString& xml)
{
    const QString declared = "<?xml version='1.0' encoding='UTF-16'?>" + xml;
    return QTextCodec::codecForName("UTF-16")->fromUnicode(declared).mid(2);
}

/// Damaged files, and the stage at which each is turned down.
std::vector<std::pair<QByteArray, std::string>> badFiles(const QByteArray& root)
{
    const auto bomb = [&](const QByteArray& seed) {
        QByteArray entities = "<!ENTITY e0 '" + seed + "'>";
        for (int i = 1; i < 12; ++i)
            entities += QString("<!ENTITY e%1 '%2'>").arg(i).arg(QString("&e%1;").arg(i - 1).repeated(10)).toLatin1();
        return "<!DOCTYPE " + root + " [" + entities + "]><" + root + " a='&e11;'>&e11;</" + root + '>';
    };
    return {
        {"", "2 parse xml"},
        {'<' + root + "><ConfigVersion version_id='7'/><Quo", "2 parse xml"},
        {QByteArray("\0\xff\xfe<\x80\0", 6).repeated(100), "2 parse xml"},
        {bomb("aaaaaaaaaa"), "2 parse xml"},
        {bomb(""), "2 parse xml"},
        {utf16WithoutMark(bomb("")), "2 parse xml"},
        {"<?xml version='1.0' encoding='GBK'?><" + root + "><![CDATA[\x81]]><!-- ]]>" +
             QByteArray("<a>").repeated(200'000) + "<!-- -->",
         "2 parse xml"},
        {'<' + root + '>' + QByteArray("<a b='/>'>/><!-- </a> -->").repeated(200'000), "2 parse xml"},
        {"<!DOCTYPE a [<!ELEMENT a " + QByteArray(200'000, '(') + ">]>", "2 parse xml"},
        {'<' + root.toLower() + "><ConfigVersion version_id='7'/></" + root.toLower() + '>', "3 empty doc"},
    };
}

TEST(ServerFile, ASetSurvivesFlushAndAFreshInit)
{
    ASSERT_TRUE(initDirectories());
    const CLogCapture log;
    CQuotersConfig config;
    ASSERT_TRUE(config.init());
    CQuoterServersParam set = config.getConfig();
    CQuoterServerParam entry;
    entry.type = BROKER_TYPE_CREDIT;
    entry.servername = "深圳 &<>\"'\n😀";
    entry.address = "fe80::1%1";
    entry.port = 7709;
    entry.account = "张三";
    entry.password = "秘密 secret";
    entry.markets = {"SH", "", "SZ"};
    set.getMap(BROKER_TYPE_CREDIT)[entry.getKey()] = entry;
    set.m_gmServers[BROKER_TYPE_CREDIT][entry.getKey()] = entry;
    set.m_bAutoChangeServer = false;
    set.m_bHideAuto = true;
    set.m_nGlobalLocalWholeQuoteLevel = 2;
    for (const int kind : {1, 2, 4, 5, 6, 7, 10, 1001}) {
        set.setCurrent(QuoteServer, EZQBrokerType(kind), QString("q%1").arg(kind));
        set.setCurrent(TradeServer, EZQBrokerType(kind), QString("t%1").arg(kind));
    }
    config.setConfig(set);
    config.flush();

    EXPECT_THAT(readFile(kUserServers).toStdString(),
                StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE VQQuoterConfigFile>\n"
                           "<VQQuoterConfigFile>\n    <ConfigVersion version_id=\"1\"/>\n    <GmServers "));
    EXPECT_FALSE(readFile(kUserServers).contains("secret"));
    EXPECT_EQ(xpath(kUserServers, "string(//QuoterServer[@type=3]/@servername)"), entry.servername);
    EXPECT_EQ(xpath(kUserServers, "concat(count(/*/GmServers/@*), ' ', count(/*/QuoterServers/@*), ' ',"
                                  "count(//GmServer[1]/@*), ' ', count(//QuoterServer[1]/@*))"),
              "23 23 8 9");
    const std::pair<QString, QString> suffixes[] = {{"stock", "2"}, {"future", "1"},        {"option", "6"},
                                                    {"neeq", "10"}, {"hkstock", "7"},       {"future_option", "5"},
                                                    {"gold", "4"},  {"outerfuture", "1001"}};
    for (const auto& [suffix, kind] : suffixes)
        EXPECT_EQ(
            xpath(kUserServers,
                  QString("concat(/*/GmServers/@quoter_current_%1, /*/QuoterServers/@trader_current_%1)").arg(suffix)),
            'q' + kind + 't' + kind);

    const CQuoterServersParam next = loadedSet();
    EXPECT_THAT(std::tie(next.m_bAutoChangeServer, next.m_bShowDlgOnLost, next.m_bHideAuto, next.m_bReconnectOnlost,
                         next.m_nGlobalLocalWholeQuoteLevel),
                FieldsAre(false, false, true, true, 2));
    EXPECT_EQ(next.m_quoterCurrent, set.m_quoterCurrent);
    EXPECT_EQ(next.m_traderCurrent, set.m_traderCurrent);
    EXPECT_EQ(next.m_gmServers[BROKER_TYPE_STOCK].size(), 1) << "the default copy's, through init and flush";
    for (const ServerLists& lists : {next.m_servers, next.m_gmServers}) {
        const CQuoterServerParam read = lists[BROKER_TYPE_CREDIT][entry.getKey()];
        EXPECT_TRUE(read.isEqual(entry));
        EXPECT_THAT(std::tie(read.servername, read.account, read.password),
                    FieldsAre(entry.servername, "张三", "秘密 secret"));
    }
    EXPECT_EQ(next.m_servers[BROKER_TYPE_CREDIT].first().markets, entry.markets);
    EXPECT_THAT(log.lines("secret"), IsEmpty());
}

TEST(ServerFile, APasswordThatDoesNotOpenStaysUntilItOrItsAccountIsChanged)
{
    const auto server = [](const QByteArray& tag, const QByteArray& name) {
        const QByteArray password = QByteArray::fromStdString(utils::encryptPassword("tom", name.toStdString()));
        return '<' + tag + " servername='" + name + "' account='tom' password='" + password + "'/>";
    };
    QByteArray servers;
    for (const char* name : {"a", "b", "c", "d", "e"})
        servers += server("QuoterServer", name);
    writeFile(kUserServers, serverFile("<GmServers>" + server("GmServer", "gm") + "</GmServers><QuoterServers>" +
                                       servers + "</QuoterServers>"));
    const auto passwordsIn = [](const CQuoterServersParam& set) {
        QStringList passwords;
        for (const ServerLists& lists : {set.m_servers, set.m_gmServers}) {
            for (const CQuoterServerParam& entry : lists[BROKER_TYPE_STOCK])
                passwords << entry.password;
        }
        return passwords;
    };

    blockPasswordKey();
    const CLogCapture log;
    CQuotersConfig config;
    config.init();
    EXPECT_THAT(passwordsIn(config.getConfig()), AllOf(SizeIs(6), Each("")));
    config.setConfig(config.getConfig());
    config.flush();
    EXPECT_THAT(log.lines("fail"), IsEmpty());
    EXPECT_THAT(log.lines("WARN"), SizeIs(6));

    qunsetenv("XDG_DATA_HOME"); // the key is back
    const auto entry = [&](const QString& name) -> CQuoterServerParam& {
        return config.getConfigRef().getMap(BROKER_TYPE_STOCK)["2_0_" + name + "_1_"];
    };
    entry("b").address = "moved";
    entry("c").password = "new";
    entry("d").password = "set, then cleared";
    entry("e").account = "ann";
    config.flush();
    entry("d").password.clear();
    config.flush();

    EXPECT_THAT(passwordsIn(loadedSet()), ElementsAre("a", "b", "new", "", "", "gm"));
    EXPECT_EQ(xpath(kUserServers, "count(//QuoterServer[@password=''])"), "2");
}

TEST(ServerFile, AttributesAreReadByTheirRules)
{
    CQuoterServersParam set = setFrom(
        gbk("<?xml version='1.0' encoding='GBK'?>" +
            QString(serverFile(
                "<QuoterServers autochangeserver='true' showdlgonlost='1' autohide='2' quoter_current_skstock='sk'"
                " trader_current_hkstock='hk' trader_current_skstock='sk'>"
                "<QuoterServer/>"
                "<Group><QuoterServer type='11' servername='港股' address=' a ' port='1' password='clear'/></Group>"
                "<QuoterServer type='11' servername='港股' address='a' port='2' password='clear' markets='SH||SH'/>"
                "</QuoterServers>"
                "<GmServers showdlgonlost='0' quoter_current_gold='gm'><GmServer type='11'/></GmServers>"))));

    EXPECT_THAT(
        std::tie(set.m_bAutoChangeServer, set.m_bShowDlgOnLost, set.m_bHideAuto, set.m_nGlobalLocalWholeQuoteLevel),
        FieldsAre(false, true, false, 5));
    EXPECT_THAT(set.m_servers[BROKER_TYPE_STOCK].keys(), ElementsAre("2_0__1_"));
    ASSERT_THAT(set.m_servers[BROKER_TYPE_SHANGHAI_HK].keys(), ElementsAre("7_0_港股_1_a"));
    const CQuoterServerParam folded = set.m_servers[BROKER_TYPE_SHANGHAI_HK].first();
    EXPECT_THAT(std::tie(folded.port, folded.password, folded.markets), FieldsAre(2, "clear", QSet<QString>{"SH", ""}));
    EXPECT_THAT(set.m_quoterCurrent.values(), ElementsAre("", "", "", "", "", "sk", "", "", ""));
    EXPECT_THAT(set.m_traderCurrent.values(), ElementsAre("", "", "", "", "", "hk", "", "", ""));
    EXPECT_THAT(set.m_gmServers[BROKER_TYPE_SHENZHEN_HK].keys(), ElementsAre("11_0__1_"));

    for (const auto& [text, level] : {std::pair("9", 5), {"3", 3}, {"0", 1}, {"x", 1}})
        EXPECT_EQ(setFrom(serverFile("<QuoterServers globallocalwholequotelevel='" + QByteArray(text) + "'/>"))
                      .m_nGlobalLocalWholeQuoteLevel,
                  level);

    const QByteArray keys =
        "<QuoterServers quoter_current_stock='2_01_abc_0_10.0.0.1_7709' trader_current_stock='2_01'/>";
    EXPECT_EQ(setFrom(serverFile(keys, "1")).m_quoterCurrent[BROKER_TYPE_STOCK], "2_01_abc_0_10.0.0.1_7709");
    set = setFrom(serverFile(keys, "old"));
    EXPECT_EQ(set.m_quoterCurrent[BROKER_TYPE_STOCK], "2_1_abc_0_10.0.0.1");
    EXPECT_EQ(set.m_traderCurrent[BROKER_TYPE_STOCK], "2_01");
}

TEST(ServerFile, UnusualButSoundFilesAreRead)
{
    const QByteArray servers = "<QuoterServers><!-- it's <a> --><![CDATA[<b>']]>" +
                               QByteArray("<QuoterServer servername='&firm;'></QuoterServer>").repeated(2000) +
                               "</QuoterServers>";
    const QString xml = "<!DOCTYPE VQQuoterConfigFile [<!ENTITY firm '青岚'>]>" + serverFile(servers);
    for (const char* codec : {"UTF-8", "UTF-16"})
        EXPECT_TRUE(setFrom(QTextCodec::codecForName(codec)->fromUnicode(xml)).hasKey("2_0_青岚_1_")) << codec;
    for (const QByteArray& bytes : {utf16WithoutMark(xml), "\xEF\xBB\xBF" + xml.toUtf8()})
        EXPECT_TRUE(setFrom(bytes).hasKey("2_0_青岚_1_"));
}

TEST(XmlFiles, WhateverLoadsIsSavedAgain)
{
    const std::pair<QByteArray, QString> texts[] = {
        {"&#1;\x1F&#9;&#13;", "\x01\x1F\t\r"},
        {"&#0;", QChar(0)},
        {"&#xFFFE;&#xFFFF;", QString(QChar(0xFFFE)) + QChar(0xFFFF)},
        {"&#xD800;", QChar(0xD800)},
        {"&#x1F600;&#128512;&#20013;&amp;#x1F600;", "😀😀中&#x1F600;"},
    };
    for (const auto& [written, text] : texts) {
        writeFile(kUserServers, serverFile("<QuoterServers><QuoterServer account='" + written +
                                           "' password='secret'/></QuoterServers>"));
        CQuotersConfig config;
        config.init();
        config.getConfigRef().m_bHideAuto = true;
        config.flush();

        const CQuoterServersParam next = loadedSet();
        const CQuoterServerParam entry = next.m_servers[BROKER_TYPE_STOCK].value("2_0__1_");
        EXPECT_THAT(std::tie(next.m_bHideAuto, entry.account, entry.password), FieldsAre(true, text, "secret"))
            << written.constData();
    }
}

TEST(ServerFile, AUserCopyWithOnlyGmServersKeepsThem)
{
    writeFile(kUserServers, serverFile("<GmServers><GmServer servername='mine'/></GmServers>"));
    const CQuoterServersParam set = loadedSet();
    EXPECT_TRUE(set.valid());
    EXPECT_THAT(set.m_gmServers[BROKER_TYPE_STOCK].keys(), ElementsAre("2_0_mine_1_"));
}

TEST(ServerFile, TheGmReaderFillsTheOrdinaryListsOfAClearedSet)
{
    CEnv::instance()->init();
    getConfig()->m_nIsUseSSL = 1;
    CQuoterServersParam set = loadedSet();
    writeFile(kUserServers, serverFile("", "0")); // the other reader would now rewrite the keys
    CEnv::instance()->initQuote();
    QDomDocument document;
    document.setContent(
        serverFile("<GmServers autohide='1' globallocalwholequotelevel='9' quoter_current_skstock='2_01_a_0_b_c'>"
                   "<GmServer type='11' markets='SH'/></GmServers>",
                   "0"));

    getQuotersConfig()->loadGmServerSetting(document.documentElement(), set);

    EXPECT_THAT(std::tie(set.m_bHideAuto, set.m_bAutoChangeServer, set.m_nGlobalLocalWholeQuoteLevel),
                FieldsAre(true, false, 9));
    EXPECT_THAT(set.m_quoterCurrent.values(), ElementsAre("", "", "", "", "", "", "", "2_01_a_0_b_c", ""));
    EXPECT_TRUE(set.m_servers[BROKER_TYPE_STOCK].isEmpty());
    const CQuoterServerParam entry = set.getParamFromKey("11_0__1_");
    EXPECT_THAT(std::tie(entry.m_bUseSsl, entry.m_strSslCaPath, entry.markets),
                FieldsAre(true, "../config/ca.pem", IsEmpty()));

    set = loadedSet();
    getQuotersConfig()->loadGmServerSetting(QDomElement(), set);
    EXPECT_FALSE(set.valid());
    EXPECT_EQ(set.m_traderCurrent[BROKER_TYPE_STOCK], "2_201_青岚交易_1_127.0.0.1");
    CEnv::release();
}

TEST(ServerFile, EveryOperationLogsItsLine)
{
    writeFile(kDefaultServers,
              serverFile("<QuoterServers autohide='1' quoter_current_future='%4 {0}' trader_current_future='t'>"
                         "<QuoterServer type='1'/></QuoterServers>"));
    writeFile(kUserServers, serverFile(""));
    const CLogCapture log;
    auto config = std::make_unique<CQuotersConfig>();
    const auto line = [object = config.get()](const std::string& method, const std::string& message) {
        return taggedLine("INFO", object, "KS::CQuotersConfig::" + method, "QuoteConfig : " + message);
    };
    EXPECT_TRUE(config->init());
    EXPECT_TRUE(config->init());
    config->setConfig({});
    config->flush();
    config.reset();

    const auto file = [](const QString& path, const char* hideAuto) {
        return "file = " + installed(path).toStdString() +
               ", m_bAutoChangeServer = false, m_bShowDlgOnLost = false, m_bHideAuto = " + hideAuto +
               ", m_bReconnectOnlost = false, servers = ";
    };
    EXPECT_THAT(
        log.lines(),
        ElementsAre(
            line("CQuotersConfig", "clear by construct."), line("init", "load default begin."),
            StartsWith(line(
                "initQuoterServer",
                "load from file : " + file(kDefaultServers, "true") +
                    "[1 : server num 1, current %4 {0}, trade current t]\n[2 : server num 0, current , trade current ]\n")),
            line("init", "load user begin."), HasSubstr(file(kUserServers, "false")),
            line("init", "local param is empty, restore param"),
            "INFO QuoteConfig restore, lvalue: false, rvalue: true",
            "INFO QuoteConfig setConfig, lvalue: true, rvalue: false",
            AllOf(StartsWith(line("flush", "save to file : " + file(kUserServers, "true") +
                                               "[1 : server num 1, current %4 {0}] [2 : ")),
                  EndsWith("[1001 : server num 0, current ].)")),
            line("~CQuotersConfig", "clear by destruct.")));
}

TEST(ServerFile, ABadUserCopyIsReportedAndTheDefaultsAreUsed)
{
    for (const auto& [contents, stage] : badFiles("VQQuoterConfigFile")) {
        SCOPED_TRACE(contents.left(60).toStdString());
        writeFile(kUserServers, contents);
        const CLogCapture log;
        EXPECT_EQ(loadedSet().m_servers[BROKER_TYPE_STOCK].size(), 3);
        EXPECT_THAT(log.lines("ERROR"), ElementsAre(EndsWith("load from file error (" + stage +
                                                             ") : file = " + installed(kUserServers).toStdString())));
        EXPECT_TRUE(readFile(kUserServers) == contents);
    }

    const CLogCapture log;
    removePath(kDefaultServers);
    CQuotersConfig config;
    EXPECT_FALSE(config.init());
    EXPECT_THAT(log.lines("(1 open)"), SizeIs(1));
    writeFile(kUserServers, serverFile("<QuoterServers><QuoterServer/></QuoterServers>"));
    EXPECT_TRUE(config.init());
    EXPECT_TRUE(config.getConfig().valid());
}

TEST(XmlFiles, AFailedSaveIsLoggedAsSuchAndLeavesTheOldFile)
{
    CQuotersConfig servers;
    CLocalConfig local;
    servers.init();
    const CLogCapture log;
    const auto flushBoth = [&] {
        servers.flush();
        local.flush();
    };

    flushBoth();
    EXPECT_FALSE(QFile::exists(installed("userdata")));

    writeFile(kUserServers, "old");
    writeFile(kUserLocal, "old");
    {
        const CFullDisk disk(50);
        flushBoth();
    }
    blockPasswordKey();
    servers.getConfigRef().m_servers[BROKER_TYPE_STOCK].last().password = "secret";
    servers.flush();

    EXPECT_EQ(readFile(kUserServers) + readFile(kUserLocal), "oldold");
    const std::string serversFail =
        taggedLine("INFO", &servers, "KS::CQuotersConfig::flush",
                   "QuoteConfig : save to file fail : " + installed(kUserServers).toStdString());
    const std::string localFail =
        taggedLine("INFO", &local, "KS::CLocalConfig::flush",
                   "CLocalConfig : save to file fail : " + installed(kUserLocal).toStdString());
    EXPECT_THAT(log.lines(), ElementsAre(serversFail, localFail, serversFail, localFail, serversFail));
}

TEST(LocalSettings, TheUsersCopyComesFirstUntilItIsRestored)
{
    ASSERT_TRUE(initDirectories());
    CLocalConfig config;
    config.init();
    EXPECT_EQ(config.timeTag, "20240102");
    config.timeTag = "昨天 <&\">";
    config.m_nVersion = 2;
    config.flush();
    EXPECT_EQ(readFile(kUserLocal),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE VQLocalConfig>\n<VQLocalConfig>\n"
              "    <ConfigVersion version_id=\"2\"/>\n"
              "    <LastUpdateTime timeTag=\"昨天 &lt;&amp;&quot;>\"/>\n</VQLocalConfig>\n");

    CLocalConfig next;
    next.init();
    EXPECT_EQ(next.timeTag, config.timeTag);
    EXPECT_FALSE(next.versionValid());

    next.restore();
    EXPECT_EQ(next.timeTag, "20240102");
    EXPECT_TRUE(next.versionValid());
    EXPECT_THAT(entriesOf("userdata/users"), IsEmpty());
}

TEST(LocalSettings, WhatCannotBeReadChangesNothing)
{
    CLocalConfig config;
    config.timeTag = "before";
    const auto afterReading = [&](const QByteArray& contents) {
        writeFile(kUserLocal, contents);
        config.init();
        EXPECT_TRUE(readFile(kUserLocal) == contents);
        return std::tuple(config.m_nVersion, config.timeTag);
    };
    for (const auto& bad : badFiles("VQLocalConfig"))
        EXPECT_THAT(afterReading(bad.first), FieldsAre(1, "before"));
    EXPECT_THAT(afterReading("<VQLocalConfig/>"), FieldsAre(0, "before"));
    EXPECT_THAT(afterReading("<VQLocalConfig><LastUpdateTime/></VQLocalConfig>"), FieldsAre(0, ""));
}

} // namespace
