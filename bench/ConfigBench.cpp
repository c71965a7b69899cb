/*
 * Measures how long ksenv takes to load its configuration, to checksum a large file and to read a
 * long list of quote servers. Each benchmark first writes its input into the installation, then
 * compare() times ksenv against plainer work on the same input or, in one case, against ksenv
 * itself on a tenth of the records. Writing the input is not timed. Afterwards require() checks
 * results, so that a load that skipped its work cannot pass for a fast one.
 */
#include "Compare.h"
#include "support/Sandbox.h"

#include <ksenv/ksenv.h>

#include <QFile>
#include <QProcess>

namespace {

const char* const kLists[] = {
    "getFuturePlatforms",
    "getStockPlatforms",
    "getCreditPlatforms",
    "getStockOptionPlatforms",
    "getHGTPlatforms",
    "getSgtPlatforms",
    "getNew3BoardPlatforms",
    "getGoldPlatforms",
    "getFutureOptionPlatforms",
    "getWaiPanPlatforms",
    "getWPIBPlatforms",
    "getFutureQuotePlatforms",
    "getStockQuotePlatforms",
    "getStockOptionQuotePlatforms",
    "getFutureOptionQuotePlatforms",
    "getHGTQuotePlatforms",
    "getSgtQuotePlatforms",
    "getNew3BoardQuotePlatforms",
    "getGoldQuotePlatforms",
    "getWaiPanQuoterPlatforms",
};

/// The sample config.lua with that many records in each list. Their text is ready-made, so Lua's share is small.
void writeConfig(int records)
{
    // Read once, before the first overwrite. Reading it on each call would pick up the lists that
    // earlier calls had appended.
    static const QByteArray sample = readFile("config/config.lua");
    QByteArrayList items;
    for (int id = 0; id < records; ++id)
        items
            << QString(
                   R"({"m_nId":%1,"m_nType":1,"m_strName":"青岚证券第%1交易中心","m_strAbbrName":"青岚%1","m_strLogo":"logo%1.png",)"
                   R"("m_strBrokerTag":"broker%1","m_strQuoterTag":"quoter%1","m_nQuoterType":%1})")
                   .arg(id)
                   .toUtf8();
    // The long bracket [=[ ... ]=] lets the JSON keep its quotes without escapes. Every list name
    // is then bound to this one function, after the sample's own text, so these definitions win.
    QByteArray lua = sample + "local function platforms() return [=[{\"content\":[" + items.join(',') + "]}]=] end\n";
    for (const char* list : kLists)
        lua += list + QByteArray(" = platforms\n");
    writeFile("config/config.lua", lua);
}

// Takes a new CConfig each time, because init() does nothing on one that is loaded. The ids run
// from 0 without repeats, so a table keyed by id must end up with exactly that many records.
double secondsToLoad(int records)
{
    writeConfig(records);
    KS::CConfig config;
    const double seconds = secondsOf([&] { config.init(); });
    require(config.versionValid() && config.m_waiPanQuotePlatforms.size() == records, "all platforms");
    return seconds;
}

// Baseline for the load: the same file, with the parsed objects thrown away. It writes no
// config.lua itself and relies on compare() running the subject first, which leaves the file with
// 1,000 records per list.
void callLuaAndParse()
{
    luabase::LuaConfig lua;
    lua.init("../config/config.lua");
    for (const char* application : {"clientGlobal", "clientVersion"})
        bson::fromjson(lua.getConfig("getConfigByAppName", application));
    for (const char* list : kLists)
        bson::fromjson(lua.getConfig(list));
    bson::fromjson(lua.getConfig("getFutureOrderLimits"));

    luabase::LuaConfig addresses;
    addresses.init("../config/config.lua");
    addresses.getConfig("getZqClientConfig");
}

COMPARISON(configOf20x1000Platforms, 15)
{
    compare(
        state, 2, [] { return secondsToLoad(1000); }, [] { return secondsOf(callLuaAndParse); });
    state.SetLabel("Lua calls and JSON parsing");
}

COMPARISON(configOfTenTimesAsMany, 7)
{
    // Time in step with the records would give a ratio near 10, so 12 leaves a fifth for other
    // costs. A step with quadratic cost would push it towards 100.
    compare(
        state, 12, [] { return secondsToLoad(10'000); }, [] { return secondsToLoad(1000); });
    state.SetLabel("20 x 1,000 platforms");
}

/// A line of /proc/self/status, such as "VmRSS".
double mebibytesOf(const char* name)
{
    // Takes the text between "name:" and the next "kB", then turns KiB into MiB: 262144 kB gives
    // 256. A name that is not there gives 0.
    return QString(readFile("/proc/self/status")).section(name + QString(':'), 1).section("kB", 0, 0).toDouble() / 1024;
}

COMPARISON(checksumOf256MiB, 5)
{
    writeFile("programs/big.dll", QByteArray("0123456789abcdef").repeated(16 << 20));
    writeFile("/proc/self/clear_refs", "5"); // forgets the peak so far
    // Taken after the file's content has been freed again, so that the later peak minus this
    // figure is what the checksum added. md5sum is a process of its own and does not count.
    const double memoryBefore = mebibytesOf("VmRSS");

    KS::CLocalBinFileMd5 checksums;
    QProcess md5sum;
    compare(
        state, 1.3, [&] { return secondsOf([&] { checksums.load(installed("programs")); }); },
        [&] {
            return secondsOf([&] {
                md5sum.start("md5sum", {installed("programs/big.dll")});
                md5sum.waitForFinished(-1);
            });
        });
    // md5sum prints 32 hex digits and then the file's name, so only the digits are compared.
    require(checksums.get().value("big.dll") == md5sum.readAll().left(32), "md5sum's checksum");
    state.SetLabel(QString("md5sum; peak memory +%1 MiB (mark 16)")
                       .arg(mebibytesOf("VmHWM") - memoryBefore, 0, 'f', 1)
                       .toStdString());
    removePath("programs");
}

COMPARISON(listOf10000Servers, 11)
{
    constexpr int count = 10'000;
    initDirectories();
    KS::CQuotersConfig written;
    for (int i = 0; i < count; ++i) {
        KS::CQuoterServerParam server;
        server.servername = QString("行情主站%1").arg(i);
        server.address = "127.0.0.1";
        server.port = i;
        server.account = "trader";
        server.password = "secret";
        server.markets = {"SH", "SZ"};
        written.getConfigRef().appendParam(server);
    }
    written.flush();

    const auto load = [] {
        KS::CQuotersConfig config;
        config.init();
        require(config.getConfigRef().getMap(vqservice::BROKER_TYPE_STOCK).size() == count, "all servers");
    };
    const auto parse = [] { require(QDomDocument().setContent(readFile("userdata/users/zqquoterconfig.xml")), "XML"); };

    // malloc puts off merging the many small blocks of a freed DOM until a larger one is asked for. Asking at
    // the end of each run makes each side pay for its own blocks, not for the other's.
    const auto withTidyHeap = [](const std::function<void()>& work) {
        // The work's own objects die inside work(), so the time covers freeing them as well as
        // building them.
        return secondsOf([&] {
            work();
            benchmark::DoNotOptimize(std::vector<char>(4096).data());
        });
    };
    compare(
        state, 2, [&] { return withTidyHeap(load); }, [&] { return withTidyHeap(parse); });
    state.SetLabel("DOM parse; every server has a password");
}

} // namespace
