#include "support/CFakeTime.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/CTimeService.h>

#include <cfloat>
#include <cmath>
#include <future>

namespace {

using KS::CTimeService;

constexpr double kNow = CFakeTime::kStart;
constexpr int kNowSeconds = static_cast<int>(kNow);

TEST(Clock, StartPrefersTheDoubleThenTheIntThenTheLocalClock)
{
    CFakeTime time;
    const CLogCapture log;
    CTimeService clock;
    EXPECT_EQ(clock.currentTimeDouble(), kNow);
    time.advance(2);

    clock.start(kNow, 1000, kNow + 60.5);
    EXPECT_EQ(clock.currentTimeDouble(), kNow + 62.5);
    EXPECT_EQ(static_cast<JW::ITimeDelegate&>(clock).currentDateTime(), QDateTime({2024, 3, 5}, {9, 31, 7}));
    clock.start(kNow, kNowSeconds - 5, DBL_MAX);
    EXPECT_EQ(clock.currentTime(), kNowSeconds - 3);
    clock.start(kNow, INT_MAX, DBL_MAX);
    EXPECT_EQ(clock.currentTimeDouble(), kNow + 2);

    const auto line = [&](const char* level, const std::string& rest) {
        return taggedLine(level, &clock, "KS::CTimeService::start", "server time init " + rest);
    };
    EXPECT_THAT(log.lines(),
                ElementsAre(line("INFO", "(double) : local_init_time = 93005, server_init_time = 93105, diff = 60.5"),
                            line("INFO", "(int) : local_init_time = 93005, server_init_time = 93000, diff = -5"),
                            line("WARN", "(server invalid) : local_init_time = 93005, server_init_time = 93005")));
}

TEST(Clock, EveryDoubleGivesADefinedTime)
{
    const CFakeTime time;
    const CLogCapture log(log4cxx::Level::getDebug());
    CTimeService clock;
    const std::pair<double, long long> cases[] = {
        {1.9, 1},
        {-1.5, -1},
        {NAN, 0},
        {std::nextafter(DBL_MAX, 0), LLONG_MAX},
        {-INFINITY, LLONG_MIN},
        {4102444800.0, 4102444800},
    };
    for (const auto& [serverTime, expected] : cases) {
        clock.start(kNow, 7, serverTime);
        EXPECT_EQ(clock.currentTime(), expected);
        EXPECT_EQ(clock.currentDateTime().isValid(), expected != LLONG_MAX && expected != LLONG_MIN);
    }
    EXPECT_EQ(clock.currentDateTime().date(), QDate(2100, 1, 1));
}

TEST(Clock, SignalsEachNewSecondOnceAndAJumpOnce)
{
    CFakeTime time;
    const CLogCapture log(log4cxx::Level::getDebug());
    CTimeService clock;
    std::vector<int> seconds;
    QObject::connect(&clock, &CTimeService::sigTimeUpdate,
                     [&](int second) { seconds.push_back(second - kNowSeconds); });

    time.advance(1.25);
    ASSERT_TRUE(eventually([&] { return log.lines("calcTime").size() >= 3; }));
    clock.start(kNow, 0, kNow + 0.5);
    clock.start(kNow, 0, kNow + 10);
    clock.start(kNow, 0, kNow - 10);

    EXPECT_THAT(seconds, ElementsAre(1, 11, -9));
    EXPECT_EQ(log.lines().front(), taggedLine("DEBUG", &clock, "KS::CTimeService::calcTime",
                                              "old = 93005, cur = 93006, init = 93005, m_cur = 93006"));
}

TEST(Clock, StartEmitsWithoutItsLock)
{
    CTimeService clock;
    std::future<long long> otherThread;
    QObject::connect(&clock, &CTimeService::sigTimeUpdate, [&] {
        otherThread = std::async(std::launch::async, [&] { return clock.currentTime(); });
        EXPECT_EQ(otherThread.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    });
    clock.start(utils::getTime(), 1000, DBL_MAX);
    EXPECT_TRUE(otherThread.valid());
}

} // namespace
