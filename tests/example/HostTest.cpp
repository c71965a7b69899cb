/*
 * Runs the example host as a separate process in an installed tree and judges it by exit code and
 * output. One test runs it twice to see state carried over; the other takes the installation apart
 * piece by piece.
 */
#include "support/Support.h"

#include <QProcess>

namespace {

/// The exit code and all the output of a run in the sandbox.
std::pair<int, std::string> runHost()
{
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    // Starting in the root directory shows that the host finds its files without help from the
    // working directory.
    host.setWorkingDirectory("/");
    host.start(installed("bin/ksenv-host"), QStringList());
    host.waitForFinished(-1);
    // A crash is reported as -1, apart from the exit codes 0 and 1 that the tests expect.
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, host.readAll().toStdString()};
}

TEST(ExampleHost, ASecondRunShowsTheFirstOnesMessagesAndSetting)
{
    installProgram(EXAMPLE_HOST, "bin/ksenv-host");
    installCompanion("bin/ksenv-companion");

    EXPECT_THAT(runHost(), Pair(0, AllOf(HasSubstr("light -> dark"), Not(HasSubstr("restored")),
                                         HasSubstr("server time"), HasSubstr("local time"), EndsWith(" gone\n"))));
    // In these patterns the plus repeats the space before it, so they look for the ids -3 and -4.
    EXPECT_THAT(runHost(),
                Pair(0, AllOf(HasSubstr("dark -> light"), testing::ContainsRegex("restored +-3 .* 可用资金不足"),
                              testing::ContainsRegex("recorded +-4"))));
    EXPECT_THAT(readFile("userdata/log/client.log").toStdString(),
                AllOf(HasSubstr("上海行情"), Not(HasSubstr("ERROR"))));
}

TEST(ExampleHost, ABrokenInstallationEndsItWithAPlainMessage)
{
    installProgram(EXAMPLE_HOST, "bin/ksenv-host");
    const std::pair<const char*, const char*> losses[] = {
        // each shows earlier in the run than the one before
        {"config_local", "cannot save"},
        {"algorithms", "there is no TWAP"},
        {"config/zqquoterconfig.xml", "there are no servers"},
        {"indexConfig", "there are no market names"},
        {"config/config.lua", "cannot load"},
    };
    // Nothing is put back between runs, so each new loss must be noticed before the earlier ones.
    for (const auto& [path, complaint] : losses) {
        removePath(path);
        EXPECT_THAT(runHost(), Pair(1, HasSubstr(std::string("ksenv-host: ") + complaint)));
    }
}

} // namespace
