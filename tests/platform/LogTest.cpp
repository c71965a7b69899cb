/*
 * Checks that queued log lines reach their files complete and in order, that a file is never
 * attached twice, and that errors in dispatched handlers end up in the log. The queue is tested in
 * a child process because the interesting moment is its exit, when lines may still be waiting.
 */
#include "support/CChild.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksplatform/log/CLogCenter.h>
#include <ksplatform/rpc/RPCEngine.h>

#include <future>

namespace {

constexpr int kLines = 5000;

// Never sets the locale, so log4cxx takes the system's encoding for ASCII.
ROLE(logAndExit)
{
    // The role's own arguments start at argv[3], after the program, the switch and the role name.
    utils::CLogCenter* centre = utils::CLogCenter::instance();
    if (!centre->logToFile(argv[3], log4cxx::Level::getInfo()))
        return 1;
    for (int i = 0; i < kLines; ++i)
        centre->asyncLog(log4cxx::Level::getWarn(), "委托 " + std::to_string(i));
    // Returns without any flush, so the lines still queued have to be written during exit.
    return 0;
}

TEST(LogCentre, QueuedLinesReachTheFileInOrderBeforeExit)
{
    ASSERT_EQ(CChild::playing("logAndExit", {installed("日志.log")}).finish(), 0);

    const QByteArrayList lines = readFile("日志.log").trimmed().split('\n');
    ASSERT_EQ(lines.size(), kLines);
    for (int i = 0; i < kLines; ++i)
        ASSERT_THAT(lines[i].toStdString(), EndsWith("WARN  委托 " + std::to_string(i)));
}

TEST(LogCentre, AFileNamedTwiceGetsEachLineOnce)
{
    utils::CLogCenter* centre = utils::CLogCenter::instance();
    ASSERT_TRUE(centre->logToFile(installed("a.log").toStdString(), log4cxx::Level::getWarn()));
    ASSERT_TRUE(centre->logToFile(installed("b.log").toStdString(), log4cxx::Level::getWarn()));
    // This names the first file by a relative path. It must not be attached again, and the lower
    // level must now hold for both files: the info line below also reaches b.log, which was opened
    // for warnings.
    ASSERT_TRUE(centre->logToFile("../a.log", log4cxx::Level::getInfo()));

    centre->log(log4cxx::Level::getInfo(), "line");

    EXPECT_EQ(readFile("a.log").count("line"), 1);
    EXPECT_EQ(readFile("b.log").count("line"), 1);
}

TEST(LogCentre, AFileThatDoesNotOpenLeavesLoggingOff)
{
    utils::CLogCenter* centre = utils::CLogCenter::instance();
    EXPECT_FALSE(centre->logToFile(installed("missing/a.log").toStdString(), log4cxx::Level::getInfo()));
    EXPECT_FALSE(centre->logEnabled());
}

TEST(RpcEngine, AThrowingHandlerIsLoggedAndLaterOnesRun)
{
    const CLogCapture log;
    const auto strand = utils::CSingletonT<net::RPCEngine>::instance()->getDispatchStrand();
    // A strand runs its handlers one after another, so once the second has fulfilled the promise,
    // the exception of the first has been dealt with.
    std::promise<void> ran;

    strand->post([] { throw std::runtime_error("out of luck"); });
    strand->post([&] { ran.set_value(); });

    ran.get_future().wait();
    EXPECT_THAT(log.lines("out of luck"), ElementsAre(StartsWith("ERROR")));
    utils::CSingletonT<net::RPCEngine>::release();
}

} // namespace
