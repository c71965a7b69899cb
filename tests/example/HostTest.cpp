#include "support/Support.h"

#include <QProcess>

namespace {

/// The exit code and all the output of a run in the sandbox.
std::pair<int, std::string> runHost()
{
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.setWorkingDirectory("/");
    host.start(installed("bin/ksenv-host"), QStringList());
    host.waitForFinished(-1);
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, host.readAll().toStdString()};
}

TEST(ExampleHost, ASecondRunShowsTheFirstOnesMessagesAndSetting)
{
    installProgram(EXAMPLE_HOST, "bin/ksenv-host");
    installCompanion("bin/ksenv-companion");

    EXPECT_THAT(runHost(), Pair(0, AllOf(HasSubstr("light -> dark"), Not(HasSubstr("restored")),
                                         HasSubstr("server time"), HasSubstr("local time"), EndsWith(" gone\n"))));
    EXPECT_THAT(runHost(),
                Pair(0, AllOf(HasSubstr("dark -> light"), testing::ContainsRegex("restored +-3 .* 可用资金不足"),
                              testing::ContainsRegex("recorded +-4"))));
    EXPECT_THAT(readFile("userdata/log/client.log").toStdString(),
                AllOf(HasSubstr("上海行情"), Not(HasSubstr("ERROR"))));
}

TEST(ExampleHost, ABrokenInstallationEndsItWithAPlainMessage)
{
    installProgram(EXAMPLE_HOST, "bin/ksenv-host");
    removePath("config/zqquoterconfig.xml");
    EXPECT_THAT(runHost(), Pair(1, HasSubstr("ksenv-host: there are no servers")));
    writeFile("config/config.lua", "x = = 1");
    EXPECT_THAT(runHost(),
                Pair(1, HasSubstr("ksenv-host: cannot load " + installed("config/config.lua").toStdString())));
}

} // namespace
