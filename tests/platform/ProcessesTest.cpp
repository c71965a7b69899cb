#include "support/CChild.h"
#include "support/Support.h"

#include <ksplatform/process/Processes.h>

#include <QCoreApplication>

#include <fcntl.h>

namespace {

bool isAlive(const QString& path)
{
    std::string message;
    return utils::isProcessAliveFull(path.toStdString(), message);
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
