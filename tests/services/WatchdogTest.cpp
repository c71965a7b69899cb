#include "support/CChild.h"
#include "support/CEvents.h"
#include "support/CFakeTime.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/CProcessDaemon.h>
#include <ksplatform/process/Processes.h>

#include <thread>

namespace {

using KS::CProcessDaemon;

const std::string kKillLine = "INFO VIzeduzIzorur kill VeredeVozuv";
const QString kLockFile = "bin/daemonFile.lock";

bool isAlive(const std::string& path)
{
    std::string message;
    return utils::isProcessAliveFull(path, message);
}

bool hasLockFile()
{
    return QFile::exists(installed(kLockFile));
}

/// Notes every pause, and shortens it to a few milliseconds.
class CPauses : public CFakeTime
{
public:
    double realSecondsFor(double pause) override
    {
        m_events.add(std::to_string(static_cast<int>(pause)));
        return m_onPause(pause);
    }

    double steadySeconds() override
    {
        m_onClock();
        return CFakeTime::steadySeconds();
    }

    CEvents m_events;
    std::function<void()> m_onClock = [] {};
    std::function<double(double)> m_onPause = [](double pause) { return pause == 1 ? 0.1 : 0.005; };
};

class Watchdog : public testing::Test
{
protected:
    ~Watchdog() override
    {
        EXPECT_TRUE(eventually([] { return childProcesses().isEmpty(); })) << "a process or a zombie is left";
    }

    int starts() const { return readFile(QString::fromStdString(m_path) + ".starts").count('\n'); }

    bool isWatching()
    {
        const long polls = m_pauses.m_events.count("3");
        return eventually([&] { return m_pauses.m_events.count("3") >= polls + 2; });
    }

    void startByHand(const std::string& path)
    {
        ASSERT_NE(utils::startProcess(path, ""), 0u);
        ASSERT_TRUE(eventually([&] { return !readFile(QString::fromStdString(path) + ".starts").isEmpty(); }));
    }

    const std::string m_path = installCompanion("tools/行情 companion").toStdString();
    CPauses m_pauses;
    CLogCapture m_log;
};

TEST_F(Watchdog, StartsRestartsAndKillsOnlyItsOwnCompanion)
{
    CChild namesake(installCompanion("elsewhere/行情 companion"));
    CProcessDaemon daemon(m_path);
    daemon.start();
    daemon.start();
    ASSERT_TRUE(isWatching());
    ASSERT_TRUE(eventually([&] { return starts() == 1; }));
    EXPECT_TRUE(hasLockFile());

    utils::killProcessesFull(m_path);
    ASSERT_TRUE(eventually([&] { return starts() == 2; }));
    ASSERT_TRUE(isWatching());

    daemon.stop(false);
    EXPECT_FALSE(isAlive(m_path) || hasLockFile());
    EXPECT_TRUE(namesake.isRunning());
    const std::string restart =
        "INFO VIzeduzIzorur detect process not running, start VeredeVozuv, process path: " + m_path +
        ", msg: no such process";
    EXPECT_THAT(m_log.lines("detect"), ElementsAre(restart, restart));
    EXPECT_THAT(m_log.lines("already"), ElementsAre("INFO VIzeduzIzorur already running"));
    EXPECT_THAT(m_log.lines(" stop "), ElementsAre("INFO VIzeduzIzorur stop VeredeVozuv"));
    EXPECT_THAT(m_log.locations(kKillLine), AllOf(Not(IsEmpty()), Each("Daemon: killProcess")));
    EXPECT_EQ(m_pauses.m_events.count("6"), 2);
}

TEST_F(Watchdog, KeepsItsCompanionThroughAnUpdate)
{
    const QString watched = installed("tools/watched");
    const QString program = QString::fromStdString(m_path);
    const auto asAFile = [&] { installCompanion(watched); };
    const auto asALink = [&] { QFile::link(program, watched); };
    const auto asALauncher = [&] {
        writeFile(watched, "#!/bin/bash\nexec -a \"$0\" '" + program.toUtf8() + "'\n");
        QFile::setPermissions(watched, QFile::ReadOwner | QFile::ExeOwner);
    };
    const auto pointAt = [&](const QString& target) { removePath(watched), QFile::link(target, watched); };
    const std::tuple<const char*, std::function<void()>, std::function<void()>> cases[] = {
        {"moved aside", asAFile, [&] { QFile::rename(watched, watched + ".old"), asAFile(); }},
        {"repointed", asALink, [&] { pointAt(installCompanion("tools/newer")); }},
        {"dangling", asALink, [&] { pointAt("missing"); }},
        {"looping", asALink, [&] { pointAt("watched"); }},
        {"launcher", asALauncher, [] {}},
    };
    for (const auto& [name, install, update] : cases) {
        SCOPED_TRACE(name);
        m_pauses.advance(60);
        m_log.clear();
        install();
        CProcessDaemon daemon(watched.toStdString());
        daemon.start();
        ASSERT_TRUE(eventually([&] { return !readFile(watched + ".starts").isEmpty(); }));

        update();
        ASSERT_TRUE(isWatching());
        daemon.stop(false);

        EXPECT_THAT(m_log.lines("detect"), SizeIs(1));
        ASSERT_TRUE(eventually([] { return childProcesses().isEmpty(); }));
        removePath(watched);
        removePath(watched + ".starts");
    }
}

TEST_F(Watchdog, AdoptsARunningCompanionOnlyUnderTheLockFile)
{
    for (const bool locked : {true, false}) {
        removePath(QString::fromStdString(m_path) + ".starts");
        m_log.clear();
        if (locked)
            writeFile(kLockFile, "");
        startByHand(m_path);

        CProcessDaemon daemon(m_path);
        daemon.start();
        ASSERT_TRUE(isWatching());
        EXPECT_EQ(m_log.lines(kKillLine).empty(), locked);
        EXPECT_TRUE(eventually([&] { return starts() == (locked ? 1 : 2); }));
    }
    EXPECT_FALSE(isAlive(m_path) || hasLockFile()) << "the destructor ends the companion";
}

TEST_F(Watchdog, GivesUpAfterThreeStartsAtFirstAndFourInLaterMinutes)
{
    writeFile(QString::fromStdString(m_path) + ".dies", "");
    m_pauses.m_onPause = [this](double) {
        while (isAlive(m_path))
            std::this_thread::yield();
        return 0.0;
    };
    CProcessDaemon daemon(m_path);
    const auto startsUntilItGivesUp = [&](size_t attempts) {
        m_log.clear();
        const int before = starts();
        // start() is refused for as long as the watch before runs.
        while (daemon.start(), !m_log.lines("already").empty())
            m_log.clear();
        EXPECT_TRUE(eventually([&] { return m_log.lines("detect").size() == attempts && !hasLockFile(); }));
        return starts() - before;
    };

    EXPECT_EQ(startsUntilItGivesUp(4), 3);
    m_pauses.advance(59.5);
    EXPECT_EQ(startsUntilItGivesUp(1), 0);
    daemon.stop(false); // the clock must not move while the limiter is being asked
    m_pauses.advance(0.5);
    EXPECT_EQ(startsUntilItGivesUp(5), 4);
}

TEST_F(Watchdog, AWaitingStopKillsOnlyInTheFourthPass)
{
    std::vector<bool> aliveAfterPass;
    m_pauses.m_onPause = [&](double) {
        const bool expectedToLive = aliveAfterPass.size() < 3;
        if (expectedToLive)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        aliveAfterPass.push_back(expectedToLive ? isAlive(m_path) : !eventually([&] { return !isAlive(m_path); }));
        return 0.0;
    };
    startByHand(m_path);
    CProcessDaemon daemon(m_path);

    daemon.stop(true);
    EXPECT_THAT(aliveAfterPass, ElementsAre(true, true, true, false));

    writeFile(kLockFile, "");
    daemon.stop(true);
    EXPECT_THAT(m_log.lines(kKillLine), SizeIs(4));
    EXPECT_FALSE(hasLockFile());
}

TEST_F(Watchdog, GivesUpOnACompanionThatKeepsComingBack)
{
    m_pauses.m_onPause = [this](double) {
        utils::startProcess(m_path, "");
        return 0.0;
    };
    startByHand(m_path);
    writeFile(kLockFile, "");

    CProcessDaemon(m_path).stop(false);

    EXPECT_THAT(m_log.lines(kKillLine), SizeIs(5));
    EXPECT_THAT(m_log.lines("WARN"), SizeIs(1));
    EXPECT_TRUE(hasLockFile());
    utils::killProcessesFull(m_path);
}

TEST_F(Watchdog, TheClosingKillOfAResetHitsTheNewPath)
{
    const std::string other = installCompanion("tools/other").toStdString();
    startByHand(other);
    CProcessDaemon daemon(m_path);
    daemon.start();
    ASSERT_TRUE(isWatching());

    daemon.reset(other);
    ASSERT_TRUE(eventually([&] { return !isAlive(other); }));
    EXPECT_TRUE(isAlive(m_path));

    daemon.start();
    ASSERT_TRUE(isWatching());
    EXPECT_TRUE(isAlive(other));
    utils::killProcessesFull(m_path);
}

TEST_F(Watchdog, AStartThatAStopOvertakesDoesNotHappen)
{
    // The watch thread is held in the start limiter until stop() has removed the lock file, its last step.
    std::atomic<bool> held{false};
    m_pauses.m_onClock = [&] {
        held = true;
        while (hasLockFile())
            std::this_thread::yield();
    };
    writeFile(kLockFile, "");
    CProcessDaemon daemon(m_path);
    daemon.start();
    ASSERT_TRUE(eventually([&] { return held.load(); }));

    daemon.stop(false);

    EXPECT_THAT(m_pauses.m_events.all(), IsEmpty()) << "a start, and the kill after it, would each have paused";
    EXPECT_FALSE(hasLockFile());
}

TEST_F(Watchdog, NoPauseIsSatOutAndNothingFollowsAStop)
{
    m_pauses.m_onPause = [](double pause) { return pause == 1 ? 0.02 : 3600; };
    for (int round = 0; round < 30; ++round) {
        m_pauses.advance(60);
        CProcessDaemon daemon(m_path);
        daemon.start();
        std::this_thread::sleep_for(std::chrono::microseconds(round * round * 20));
        daemon.stop(false);
        ASSERT_FALSE(isAlive(m_path) || hasLockFile()) << round;
    }

    m_pauses.m_events.take();
    CProcessDaemon destroyedInItsPause(m_path);
    destroyedInItsPause.start();
    ASSERT_TRUE(eventually([&] { return m_pauses.m_events.count("6") == 1; }));
}

} // namespace
