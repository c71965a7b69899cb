#include "support/CChild.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>

#include <QTextCodec>

namespace {

using KS::CConfig;

const QString kFile = "config_local/customer.lua";

/// Every value that the file defines when the Lua interpreter runs it, by its path such as "customer.g_theme".
QMap<QString, QString> valuesInLua()
{
    writeFile("dump.lua", R"(
        local function dump(path, value)
            if type(value) == "table" then
                for key, item in pairs(value) do dump(path .. "." .. key, item) end
            elseif type(value) ~= "function" then
                print(path:sub(2) .. " " .. tostring(value):gsub(".", function(c) return ("%02x"):format(c:byte()) end))
            end
        end
        local globals = setmetatable({}, { __index = _G })
        setfenv(assert(loadfile(arg[1])), globals)()
        dump("", globals))");

    const QByteArray source = readFile(kFile);
    const QTextCodec* codec = QTextCodec::codecForName(QString::fromUtf8(source).toUtf8() == source ? "UTF-8" : "GBK");
    QMap<QString, QString> values;
    for (const QByteArray& line : outputOf("lua5.1", {installed("dump.lua"), installed(kFile)}).split('\n')) {
        if (const QByteArrayList words = line.split(' '); words.size() == 2)
            values[words[0]] = codec->toUnicode(QByteArray::fromHex(words[1]));
    }
    return values;
}

std::unique_ptr<CConfig> loaded()
{
    auto config = std::make_unique<CConfig>();
    config->init();
    return config;
}

bson::BSONObj company(const QString& name)
{
    return BSON("company" << name.toStdString());
}

TEST(CustomerFile, ReadersTakeWholeValues)
{
    const auto read = [](const QByteArray& fields) {
        writeFile(kFile, "t = {\n" + fields + "\n}");
        auto config = std::make_unique<CConfig>();
        config->m_strCompany = "unset";
        config->m_nUpdateInterval = -1;
        config->loadZqServiceSwitch();
        config->loadUpdateInterval();
        config->loadTheme();
        return config;
    };

    for (const char* value : {" = false,", "=false,", " =  false,", " = false ,", "\t=\nfalse", " = false--, true\n;"})
        EXPECT_FALSE(read("g_bswitchZqservice" + QByteArray(value) + "\n")->m_bSwitchZqService) << value;
    for (const char* value : {"true", "False", "0", "nil", "'false'", ""})
        EXPECT_TRUE(read("g_bswitchZqservice = " + QByteArray(value) + ',')->m_bSwitchZqService) << value;

    const std::pair<const char*, int> intervals[] = {{"60", 60}, {"'60'", 60}, {"-5", -5}, {"abc", 0}, {"", 28800}};
    for (const auto& [value, expected] : intervals)
        EXPECT_EQ(read("g_update_interval = " + QByteArray(value) + ',')->m_nUpdateInterval, expected) << value;

    const std::pair<QByteArray, QString> companies[] = {
        {R"(g_company = "Alpha Beta, Ltd",)", "Alpha Beta, Ltd"},
        {R"(g_company = 'it\'s\t\228\184\173\065\
')",
         "it's\t中A\n"},
        {"g_company = [==[\n]] -- ]==]", "]] -- "},
        {R"(["g_company"] = "keyed")", "keyed"},
        {"g_company = bare", "bare"},
        {"g_company = 'first', sub = { g_company = 'inner' }, g_company = 'last'", "last"},
        {gbk(R"(g_company = "上海乗\")"), "上海乗"},
        {"-- g_company = 'a'\n--[[\ng_company = 'b']] x = \"g_company = 'c'\", g_company2 = 'd', y = g_company == 'e'",
         "unset"},
    };
    for (const auto& [fields, expected] : companies)
        EXPECT_EQ(read(fields)->m_strCompany, expected);

    for (const char* fields : {"", "g_theme = '',", "g_theme = nil,"})
        EXPECT_EQ(read(fields)->getTheme(), "new") << fields;
}

TEST(CustomerFile, OrdinaryValuesGiveTheseExactBytes)
{
    writeFile(kFile, "-- 配置\n"
                     "customer = {\n"
                     "    g_update_url = \"u\",\n"
                     "    g_company = \"old\",\n"
                     "    g_defaultPorts = {\n"
                     "        proxy = \"1\",\n"
                     "    },\n"
                     "    client = {\n"
                     "        app = {},\n"
                     "    },\n"
                     "}\n");
    CConfig config;
    config.m_addresses["ordinary"] = {"上海:a:1", "%2:b:2"};
    config.m_proxyAddresses = {"p"};
    config.m_proxySetting = {2, "127.0.0.1", 1080, "tom", ""};
    config.m_bIPSpeedPriority = true;
    config.m_bUseLevelTwoDataPriority = true;

    for (int round = 0; round < 2; ++round) { // inserts, then replaces
        config.setAddrs();
        config.setTheme("dark");
        config.modifyProxyConfig("7300");
        config.modifyServiceConfig("a:1");
        config.resetCompany(company("青岚"));

        EXPECT_EQ(readFile(kFile), gbk("-- 配置\n"
                                       "customer = {\n"
                                       "    g_update_url = \"u\",\n"
                                       "    g_theme = \"dark\",\n"
                                       "    g_bswitchZqservice = false,\n"
                                       "    g_bIPSpeedPriority = true,\n"
                                       "    g_bQuoterSpeedPriority = false,\n"
                                       "    m_bUseLevelTwoDataPriority = true,\n"
                                       "    g_company = \"青岚\",\n"
                                       "    g_zqservice_address = \"a:1\",\n"
                                       "g_defaultPorts = {\n"
                                       "        proxy = \"7300\",\n"
                                       "        proxy_backup = \"7300\",\n"
                                       "        zqquoter = \"7300\",\n"
                                       "    },\n"
                                       "    client = {\n"
                                       "        app = {},\n"
                                       "        zqproxy = {\n"
                                       "            type = \"2\",\n"
                                       "            ip = \"127.0.0.1\",\n"
                                       "            port = \"1080\",\n"
                                       "            username = \"tom\",\n"
                                       "            password = \"\",\n"
                                       "        },\n"
                                       "        zqaddress = {\n"
                                       "            server = \"上海:a:1,%2:b:2\",\n"
                                       "            proxy = \"p\",\n"
                                       "            gmserver = \"\",\n"
                                       "        },\n"
                                       "    },\n"
                                       "}\n"));
    }
}

TEST(CustomerFile, HostileValuesComeBackInLuaAndInTheNextStart)
{
    const QStringList values = {R"(x", y=os.exit(3), z=")",
                                R"(CORP\tom)",
                                "back\\",
                                "two\r\nlines\n[zqproxy]\nport = 1",
                                " blanks  ",
                                "a:1,b:2",
                                "Acme, Ltd",
                                "}, ]] --[[",
                                "zqproxy1",
                                "g_theme = \"x\",}",
                                "%1 %2",
                                "\x01"
                                "23",
                                "平台",
                                "专业",
                                "乗",
                                "乗\"",
                                "😀",
                                "JOSÉ",
                                "Иван",
                                "乗Иван",
                                "张三",
                                "涓枃",
                                "plain"};
    const QByteArray sample = readFile(kFile);
    QByteArray ascii = sample;
    ascii.resize(std::remove_if(ascii.begin(), ascii.end(), [](char c) { return c & 0x80; }) - ascii.begin());
    const QByteArray forcedGbk = gbk(QString(sample).replace("customer = {", "customer = { g_gbk2utf8 = true,"));

    for (const QByteArray& file : {sample, ascii, forcedGbk}) {
        writeFile(kFile, file);
        QMap<QString, QString> expected = valuesInLua();
        for (const QString& value : values) { // each is written over the one before
            SCOPED_TRACE(value.toStdString());
            const auto config = loaded();
            config->m_addresses["ordinary"] = value.split(',').toVector();
            config->m_proxySetting = {1, value.toStdString(), 2, value.toStdString(), "秘密 secret"};
            config->setAddrs();
            config->setTheme(value);
            config->modifyProxyConfig(value);
            config->modifyServiceConfig(value);
            config->resetCompany(company(value));

            const QMap<QString, QString> actual = valuesInLua();
            for (const char* path :
                 {"g_theme", "g_company", "g_zqservice_address", "g_defaultPorts.proxy", "g_defaultPorts.proxy_backup",
                  "g_defaultPorts.zqquoter", "client.zqaddress.server", "client.zqproxy.ip", "client.zqproxy.username"})
                expected[QString("customer.") + path] = value;
            expected["customer.m_bUseLevelTwoDataPriority"] = "false";
            expected["customer.client.zqproxy.type"] = "1";
            expected["customer.client.zqproxy.port"] = "2";
            expected["customer.client.zqproxy.password"] = actual["customer.client.zqproxy.password"];
            EXPECT_EQ(actual.toStdMap(), expected.toStdMap());
            EXPECT_FALSE(readFile(kFile).contains("secret"));

            const auto next = loaded();
            EXPECT_EQ(next->getTheme(), value);
            EXPECT_EQ(next->m_strCompany, value);
            EXPECT_EQ(next->m_addresses, config->m_addresses);
            EXPECT_EQ(next->m_proxySetting.m_strProxyIp, value.toStdString());
            EXPECT_EQ(next->m_proxySetting.m_strProxyUsername, value.toStdString());
            EXPECT_EQ(next->m_proxySetting.m_strProxyPassword, "秘密 secret");
        }
    }
}

TEST(CustomerFile, OddFilesGetTheNewValuesAndKeepAllOthers)
{
    const QByteArray files[] = {
        "t = {}",
        "t={g_update_url='u',g_theme='a',g_bIPSpeedPriority=false,g_defaultPorts={proxy=1},zqproxy={ip='x'}}",
        "t = { a = {}; b = {} ; g_update_url = 'u' --[[ last, no comma }]] }",
        "t = { a = {}, b = { c = 1 } }\nu = { 1, 2 }",
        "-- zqproxy = { }, g_theme = \"c\",\nt = { note = 'zqaddress = {}, g_update_url, }', zqproxy1 = { ip = 'kept' } }",
        "t = { g_theme = 'a', sub = { g_theme = 'kept' }, g_theme = 'b', g_bIPSpeedPriority = 1 > 2 or not true, }",
        "t = { g_theme = ('a,b'):upper() .. string.rep('}', 2), zqproxy = { ip = '},', extra = { 1, 2 }, 'third' }, z = 1 }",
        "t = { f = function(a, b) local g_theme = 1 if a then return {} end end, ['g_theme'] = [[a\nb]], g_defaultPorts = { http = 80 } }",
        "g_update_url = 'u'\ng_theme = 'a' g_defaultPorts = {}\nzqaddress = {} zqproxy = {} other = 1",
        "#!/usr/bin/lua\r\nt = {\r\n    g_update_url = 'u', -- 说明\r\n}\r\n",
        "local hosts = { 'a' } t = { sub = { g_theme = 'kept' }, g_theme = 'a', g_defaultPorts = { zqproxy = 7400, zqaddress = true } }",
        "local defaults = { g_theme = 'kept' } t = { g_theme = 'a', copy = defaults.g_theme }",
        "t = { g_theme = 'a' } t.g_update_url = 'u' t['g_defaultPorts'] = {} t.g_theme = 'b' t.x, t.g_theme2 = 1, 2",
        "t = { g_update_url = 'u', note = [[乕[x] ]] }",
        "t = { g_update_url = 'u', --[[ 乚] ]] note = '平台', }",
        gbk("t = { g_update_url = 'u', note = '上海', }"),
    };
    const QMap<QString, QString> written = {
        {"g_theme", "dark"},
        {"g_bswitchZqservice", "false"},
        {"g_bIPSpeedPriority", "true"},
        {"g_bQuoterSpeedPriority", "false"},
        {"m_bUseLevelTwoDataPriority", "false"},
        {"g_zqservice_address", "s"},
        {"g_defaultPorts.proxy", "9"},
        {"g_defaultPorts.proxy_backup", "9"},
        {"g_defaultPorts.zqquoter", "9"},
        {"zqaddress.server", "a"},
        {"zqaddress.proxy", ""},
        {"zqaddress.gmserver", ""},
        {"zqproxy.type", "0"},
        {"zqproxy.ip", ""},
        {"zqproxy.port", "0"},
        {"zqproxy.username", ""},
        {"zqproxy.password", ""},
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        writeFile(kFile, file);
        QMap<QString, QString> expected = valuesInLua();
        for (const QString& path : written.keys())
            expected[(file.startsWith("g_") ? "" : "t.") + path] = written[path];

        CConfig config;
        config.m_addresses["ordinary"] = {"a"};
        config.m_bIPSpeedPriority = true;
        config.setAddrs();
        config.setTheme("dark");
        config.modifyProxyConfig("9");
        config.modifyServiceConfig("s");

        EXPECT_EQ(valuesInLua().toStdMap(), expected.toStdMap());
        CConfig next;
        next.loadTheme();
        next.loadIPSpeedPriority();
        EXPECT_EQ(next.getTheme(), "dark");
        EXPECT_TRUE(next.m_bIPSpeedPriority);
    }
}

TEST(CustomerFile, AChangeOfEncodingLeavesOtherValuesAsTheClientSeesThem)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"g_gbk2utf8 = true, client_zqservice = { sslCaPath = '../证' .. '书' }", "乗", "../证书"},
        {"client_zqservice = { sslCaPath = '../路' } --[[证书]]", "青岚乗 é", "../路"}, // alone, 路 is UTF-8's dot
    };
    for (const auto& [fields, newCompany, path] : cases) {
        writeFile(kFile, gbk(QString("customer = { g_company = 'a', %1 }").arg(fields)));
        loaded()->resetCompany(company(newCompany));
        EXPECT_EQ(loaded()->m_strSslCaPath, path);
        EXPECT_EQ(loaded()->m_strCompany, newCompany);
    }
}

TEST(CustomerFile, DoubtfulAndUndecodableBytesNeitherSpoilNewValuesNorChange)
{
    struct CCase
    {
        QByteArray fields;
        QString company;
        QByteArray keptBytes = {}; ///< empty for a file in one encoding
        std::string proxyUser = {};
    };
    const QByteArray gbkComment = gbk("-- 本机设置");
    const CCase cases[] = {
        // valid in both encodings
        {"g_company = 'A·B'", "A·B"},
        {"g_company = 'a' -- ©", "a"},
        {"g_company = 'Иван'", "Иван"},
        {gbk("g_company = '证券'"), "证券"},
        {gbk("g_company = '皓博'"), "皓博"},
        // valid in neither
        {"g_company = 'a' -- \xA9", "a", "-- \xA9\n"},
        {"g_company = '青岚' -- \xA9 \xFF", "青岚", "-- \xA9 \xFF\n"},
        {"--[[\xA9]] g_company = 'Öl', bad = '\x81'", "Öl", "--[[\xA9]]"},
        {gbk("g_company = '青岚', ") + "bad = '\x81'", "青岚", "'\x81'"},
        {gbk("g_company = '青岚'") + " -- 新备注", "青岚", "-- 新备注\n"},
        {gbk("g_company = '肖昊昇', note = '青岚'") + " -- 备注，勿改", "肖昊昇", "-- 备注，勿改\n"},
        // these would pass for GBK, and change
        {gbk("g_company = '青岚'") + " -- 上海", "青岚", "-- 上海\n"},
        {"g_company = '青岚' -- \xA9Zeta", "青岚", "-- \xA9Zeta\n"},
        // UTF-8 strings outvote a GBK comment
        {"g_company = 'Öl' " + gbkComment, "Öl", gbkComment},
        {"g_company = 'Иван' " + gbkComment, "Иван", gbkComment},
        {"g_company = '南京·实业' " + gbkComment, "南京·实业", gbkComment},
        {"g_company = '©东方' " + gbkComment, "©东方", gbkComment},
        {"g_company = '©上海' " + gbkComment, "©上海", gbkComment},
        {"g_company = '😀' " + gbkComment, "😀", gbkComment},
        {"g_company = [[中]] " + gbkComment, "中", gbkComment},
        // a new value may read like one of these strings
        {"g_company = 'a', g_update_user = \"Jos\xE9\"", "a", "Jos\xE9"},
        {gbk("g_gbk2utf8 = true, g_company = '青岚', ") + "g_update_user = \"平台\"", "青岚", "平台"},
        // sound GBK
        {gbk("g_company = '瀚板博', note = '青岚'"), "瀚板博"},
        {gbk(R"(g_company = [[上海乗\商]])"), R"(上海乗\商)"},
        // GBK names that are valid UTF-8 and have a character outside GB 2312
        {gbk("g_company = '肖昊昇' ") + gbkComment, "肖昊昇"},
        {gbk("g_company = '卢璐珺' ") + gbkComment, "卢璐珺"},
        {gbk("g_company = '濮珺' ") + gbkComment, "濮珺"}, // in UTF-8 an everyday ideograph and a B
        {gbk("g_company = '肖詠' ") + gbkComment, "肖詠"}, // in UTF-8 two letters
        {gbk("g_company = '卢璐珺', note = '青岚' ") + gbkComment, "卢璐珺"},
        {gbk("g_company = 'a', client = { zqproxy = { username = '卢璐珺' } } ") + gbkComment, "a", {}, "卢璐珺"},
        {gbk("g_company = '青岚', client = { zqproxy = { username = '肖昊昇' } }"), "青岚", {}, "肖昊昇"},
    };
    for (const CCase& each : cases) {
        for (const std::string value : {"plain", "买买提·江", "Müller Öl", "José", "ģ", "平台", "深色😀"}) {
            SCOPED_TRACE(testing::PrintToString(each.fields) + value);
            writeFile(kFile, "customer = { " + each.fields + "\n}");
            const auto config = loaded();
            EXPECT_EQ(config->m_strCompany, each.company);
            EXPECT_EQ(config->m_proxySetting.m_strProxyUsername, each.proxyUser);
            config->m_proxySetting = {1, "", 2, value, "secret"};
            config->setAddrs();
            config->setTheme(QString::fromStdString(value));

            const auto next = loaded();
            EXPECT_THAT(next->m_proxySetting, FieldsAre(1, "", 2, value, "secret"));
            EXPECT_EQ(next->getTheme().toStdString(), value);
            EXPECT_EQ(next->m_strCompany, each.company);
            if (each.keptBytes.isEmpty())
                EXPECT_EQ(valuesInLua()["customer.g_company"], each.company);
            else
                EXPECT_TRUE(readFile(kFile).contains(each.keptBytes));
        }
    }
}

TEST(CustomerFile, EveryCopyWithTheSameValueIsChanged)
{
    for (const QByteArray condition : {"true", "false"}) {
        writeFile(kFile, "if " + condition + R"( then
            t = { g_theme = "a", zqaddress = { server = "old", extra = 1 }, sub = { g_theme = "b" } }
        else
            t = { g_theme = 'a', zqaddress = {
                server = "old", -- the same, laid out otherwise
                extra = 1 }, sub = { g_theme = "b" } }
        end)");
        CConfig config;
        config.m_addresses["ordinary"] = {"new"};
        config.setAddrs();
        config.setTheme("dark");

        EXPECT_THAT(valuesInLua().toStdMap(),
                    testing::IsSupersetOf({Pair("t.g_theme", "dark"), Pair("t.zqaddress.server", "new"),
                                           Pair("t.zqaddress.extra", "1"), Pair("t.sub.g_theme", "b")}));
    }
}

TEST(CustomerFile, AProxyPasswordThatDoesNotOpenStaysUntilItsUserIsChanged)
{
    auto config = loaded();
    config->m_proxySetting = {1, "", 2, "张三", "secret"};
    config->setAddrs();

    blockPasswordKey();
    const CLogCapture log;
    config = loaded();
    EXPECT_EQ(config->m_proxySetting.m_strProxyPassword, "");
    config->m_proxySetting.m_nProxyPort = 3;
    config->setAddrs();
    qunsetenv("XDG_DATA_HOME"); // the key is back
    EXPECT_THAT(loaded()->m_proxySetting, FieldsAre(1, "", 3, "张三", "secret"));
    EXPECT_THAT(log.lines("WARN"), ElementsAre(HasSubstr("does not open")));

    config->m_proxySetting.m_strProxyUsername = "李四";
    config->setAddrs();
    EXPECT_EQ(valuesInLua().value("customer.client.zqproxy.password", "missing"), "");
}

TEST(CustomerFile, EachSwitchHasItsOwnKey)
{
    const auto switches = {&CConfig::m_bSwitchZqService, &CConfig::m_bIPSpeedPriority,
                           &CConfig::m_bQuoterSpeedPriority};
    for (const auto on : switches) {
        const auto config = loaded();
        for (const auto each : switches)
            *config.*each = each == on;
        config->m_bUseLevelTwoDataPriority = true;
        config->setAddrs();

        const auto next = loaded();
        for (const auto each : switches)
            EXPECT_EQ(*next.*each, each == on);
        EXPECT_FALSE(next->m_bUseLevelTwoDataPriority) << "stored, but never loaded";
    }
}

TEST(CustomerFile, AFileThatCannotTakeTheValuesStaysUntouched)
{
    for (const QByteArray file : {"", "x = 1", "t = { zqaddress = { server = 'a', g_theme = 'a', g_company = 'a',",
                                  "t = { g_company = \"a, g_theme = 'a' }", "t = { g_theme", "= } } ) end ="}) {
        writeFile(kFile, file);
        CConfig config;
        config.loadUpdateInterval();
        config.setAddrs();
        config.setTheme("dark");
        config.modifyProxyConfig("9");
        config.modifyServiceConfig("s");
        config.resetCompany(company("new"));
        EXPECT_EQ(readFile(kFile), file);
    }

    removePath(kFile);
    CConfig config;
    config.init();
    EXPECT_EQ(config.getTheme(), "");
    config.setTheme("dark");
    config.resetCompany(company("new"));
    EXPECT_EQ(config.getTheme() + config.m_strCompany, "darknew");
    EXPECT_THAT(entriesOf("config_local"), IsEmpty());
}

TEST(CustomerFile, IsNotWrittenWithoutNeedOrMeans)
{
    const QByteArray before = readFile(kFile); // UTF-8, so any write would show
    const auto config = loaded();
    const CLogCapture log;

    config->setTheme("light");
    config->resetCompany(BSON("company" << 5));
    config->resetCompany(company("青岚资产管理"));
    EXPECT_THAT(log.lines(), ElementsAre("INFO reset company from 青岚资产管理 to 青岚资产管理"));
    {
        const CFullDisk disk(100);
        config->setTheme("dark");
    }
    blockPasswordKey();
    config->m_proxySetting.m_strProxyPassword = "secret";
    config->setAddrs();

    EXPECT_EQ(readFile(kFile), before);
    EXPECT_THAT(log.lines("not saved"), ElementsAre(StartsWith("WARN")));
    EXPECT_THAT(log.lines("secret"), IsEmpty());
}

TEST(CustomerFile, TheRootsConfigurationChoosesTheServiceKey)
{
    KS::CEnv::instance()->init();
    KS::getConfig()->m_strGmCertificateAuthority = "authority";
    KS::getConfig()->m_nIsUseSSL = 1;

    CConfig().modifyServiceConfig("gm:1");

    EXPECT_EQ(valuesInLua()["customer.g_zqgmservice_address"], "gm:1");
    EXPECT_EQ(valuesInLua()["customer.g_zqservice_address"], "127.0.0.1:7001");
    KS::CEnv::release();
}

} // namespace
