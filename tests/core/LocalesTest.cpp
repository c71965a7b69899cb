#include "support/CChild.h"
#include "support/Support.h"

#include <ksenv/ksenv.h>

#include <clocale>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

using namespace KS;

/// Prints how the host itself writes a half, then all that the library has read and written. Any of its numbers and
/// letters could come out otherwise in some locale.
ROLE(runInALocale)
{
    const QCoreApplication application(argc, argv); // gives the C library the environment's locale
    std::locale::global(std::locale(""));
    removePath("userdata");
    initDirectories();
    utils::CLogCenter::instance()->logToFile("../userdata/log/a.log", log4cxx::Level::getInfo());

    CEnv::instance()->init();
    CEnv::instance()->initQuote();
    getQuotersConfig()->flush();
    getConfig()->m_proxySetting.m_nProxyPort = 10800;
    getConfig()->setAddrs();
    luabase::LuaConfig lua;
    lua.init("../probe.lua");
    vqservice::CMessage message;
    message.bsonValueFromObj(bson::fromjson("{m_nId: 123456, m_dTime: 1234.5}"), true, nullptr);
    std::ostringstream records;
    message.toStream(records);
    message.toLogStream(records);
    const std::string fromLua = lua.getConfig("probe");
    const std::string array = bson::fromjson("{a:[1,2,3]}")["a"].Obj().toString(true);

    std::printf("%.1f\n", 0.5);
    std::cout << getConfig()->versionValid() << ' ' << fromLua << ' ' << array << ' '
              << getMarketNameConfig()->getDataMap().value("X").toStdString() << '\n'
              << records.str() << '\n'
              << readFile("config_local/customer.lua").constData()
              << readFile("userdata/users/zqquoterconfig.xml").constData();
    CEnv::release();

    const QRegularExpression timeOrAddress(R"(\d{4}-\d\d-\d\d [\d:]{8}\.\d{3}|\[0x[0-9a-f]+\])");
    std::cout << QString(readFile("userdata/log/a.log")).remove(timeOrAddress).toStdString() << std::flush;
    std::_Exit(0); // past the leak checker: for std::locale(""), the C library copies LOCPATH and never frees that
}

void useLocale(const QString& name)
{
    QDir(installed()).mkdir("locales");
    outputOf("localedef", {"-i", name, "-f", "UTF-8", installed("locales/" + name + ".UTF-8")});
    qputenv("LOCPATH", QFile::encodeName(installed("locales")));
    qputenv("LC_ALL", name.toLatin1() + ".UTF-8");
}

TEST(Locales, ChangeNothingThatIsReadOrWrittenAndStayTheHosts)
{
    writeFile("probe.lua",
              "local half = 0.5 function probe() return half .. ' ' .. tonumber('1.5') .. ('i'):upper() end");
    writeFile("indexConfig/config.lua", "MarketNameConfig = { { market = 'X', cnname = tostring(2.5) } }");
    writeFile("config/config.lua", readFile("config/config.lua").replace(R"("301")", R"("301,10000")"));
    qputenv("QT_HASH_SEED", "0"); // fixes the order of the XML attributes
    const auto run = [](const QString& half) {
        CChild client = CChild::playing("runInALocale");
        EXPECT_EQ(client.finish(), 0);
        EXPECT_EQ(client.readLine(), half);
        return client.output().toStdString();
    };

    qputenv("LC_ALL", "C.UTF-8");
    const std::string usual = run("0.5");
    EXPECT_THAT(usual, AllOf(StartsWith("1 0.5 1.5I [ 1, 2, 3 ] 2.5\n"), HasSubstr(R"("m_dTime" : 1234.5 })"),
                             HasSubstr("m_noPartAssertMerge: 10000."), Not(HasSubstr("ERROR"))));
    for (const char* name : {"de_DE", "tr_TR"}) {
        useLocale(name);
        EXPECT_EQ(run("0,5"), usual) << name;
    }
}

/// Has another thread write a half while Lua waits for it in the middle of a call.
ROLE(formatBesideLua)
{
    std::setlocale(LC_ALL, "");
    std::thread other([] {
        std::ofstream pipe("pipe"); // opens once Lua has opened the other end
        pipe << std::to_string(0.5);
    });
    luabase::LuaConfig lua;
    lua.init("../probe.lua");
    std::cout << lua.getConfig("probe") << std::endl;
    other.join();
    return 0;
}

TEST(Locales, OtherThreadsKeepTheirsWhileLuaRuns)
{
    writeFile("probe.lua", "function probe() return io.open('pipe'):read('*a') .. ' ' .. 0.5 end");
    outputOf("mkfifo", {"pipe"});
    useLocale("de_DE");
    EXPECT_EQ(CChild::playing("formatBesideLua").readLine(), "0,500000 0.5");
}

} // namespace
