#include "support/CChild.h"
#include "support/Support.h"

#include <ksplatform/process/Processes.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace {

bool isAlive(const QString& path)
{
    std::string message;
    return utils::isProcessAliveFull(path.toStdString(), message);
}

/// Needs a process namespace of its own, in which it can choose the next id.
ROLE(reuseAnId)
{
    const std::string program = installed("tools/companion").toStdString();
    const auto id = static_cast<pid_t>(utils::startProcess(program, ""));
    utils::killProcessesFull(program);
    while (::kill(id, 0) == 0)
        std::this_thread::yield();

    std::ofstream("/proc/sys/kernel/ns_last_pid") << id - 1;
    const pid_t stranger = ::fork();
    if (stranger == 0)
        std::_Exit(::pause());
    const bool isTakenForIt = isAlive(program.c_str());
    utils::killProcessesFull(program);

    int status = 0;
    ::kill(stranger, SIGTERM);
    ::waitpid(stranger, &status, 0);
    std::_Exit(stranger != id ? 2 : isTakenForIt || WTERMSIG(status) != SIGTERM);
}

TEST(Processes, AReusedIdIsAStranger)
{
    QStringList ownIds{"--pid", "--fork", "--mount-proc"};
    if (geteuid() != 0)
        ownIds << "--map-root-user";
    if (CChild("unshare", ownIds + QStringList{"true"}).finish() != 0) {
        ASSERT_FALSE(qEnvironmentVariableIsSet("CI")) << "no process namespace";
        GTEST_SKIP() << "this machine allows no process namespace, and the test needs to choose a process id";
    }
    installCompanion("tools/companion");
    const QStringList role{QCoreApplication::applicationFilePath(), "--role", "reuseAnId"};
    EXPECT_EQ(CChild("unshare", ownIds + role).finish(), 0);
}

TEST(Processes, StartWithoutShellOrDescriptorsAndLeaveNoZombie)
{
    const QString program = installCompanion("tools/a b;c");
    ASSERT_GE(::open("/dev/zero", O_RDONLY), 0); // would be inherited

    const unsigned id = utils::startProcess(program.toStdString(), R"(one "two words" $HOME;*)");

    ASSERT_NE(id, 0u);
    EXPECT_TRUE(isAlive(program));
    EXPECT_TRUE(eventually([&] { return readFile(program + ".starts") == "start|one|two words|$HOME;*\n"; }));
    EXPECT_TRUE(eventually([&] { return entriesOf(QString("/proc/%1/fd").arg(id)) == QStringList{"0", "1", "2"}; }));

    utils::killProcessesFull(program.toStdString());
    EXPECT_TRUE(eventually([] { return childProcesses().isEmpty(); }));
    EXPECT_FALSE(isAlive(program));
    EXPECT_EQ(utils::startProcess(installed("tools/missing").toStdString(), ""), 0u);
}

TEST(Processes, MatchByCanonicalPathEvenAfterAnUpdate)
{
    const QString program = installCompanion("tools/companion");
    const CChild running(program);
    QFile::link("tools", installed("link"));

    EXPECT_TRUE(isAlive(installed("link/companion")));
    EXPECT_TRUE(isAlive("../tools/./companion"));
    EXPECT_FALSE(isAlive(installCompanion("other/companion")));
    EXPECT_FALSE(isAlive(installed("tools/comp")));
    EXPECT_FALSE(isAlive(""));
    EXPECT_FALSE(isAlive(QCoreApplication::applicationFilePath()));

    removePath(program);
    writeFile(program, "a newer version");
    EXPECT_TRUE(isAlive(program));
}

} // namespace
