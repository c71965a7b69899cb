/*
 * Checks the start of a client: its directories, the translation of device paths, and the search
 * for a copy that already runs. The last needs real processes, so this test program is installed
 * under other paths and started again in the role of client or windows. The parent talks to these
 * children line by line over their standard streams, and their answers are what the tests compare.
 */
#include "support/CChild.h"
#include "support/Support.h"

#include <ksenv/StartUp.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <iostream>

namespace {

/// Says whether it is the only copy, and runs until its input ends.
ROLE(client)
{
    const QCoreApplication application(argc, argv);
    // The parent waits for this line, so endl has to flush it at once.
    std::cout << (checkSameProcess() ? "alone" : "second") << std::endl;
    std::cin.get();
    return 0;
}

/// Shows two windows, and answers every line with their state.
ROLE(windows)
{
    QApplication application(argc, argv);
    initEncoding(application);
    QWidget main;
    QWidget tool;
    tool.show();
    main.show();

    // Watching descriptor 0 from the event loop lets window events be handled between two
    // commands.
    const QSocketNotifier input(0, QSocketNotifier::Read);
    // One getline per activation is enough because ask() waits for each answer before it sends the
    // next line; two lines sent together could leave one in the stream's buffer, unnoticed by the
    // notifier.
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line))
            std::_Exit(0);
        if (line == "minimise") {
            main.showMinimized();
            tool.showMinimized();
        }
        std::cout << main.isMinimized() + tool.isMinimized() << " minimised, "
                  << (QApplication::activeWindow() ? "active" : "inactive") << std::endl;
    });
    return QApplication::exec();
}

QString installClient(const QString& relativePath)
{
    return installProgram(QCoreApplication::applicationFilePath(), relativePath);
}

QString answerOfACopy(const QString& program)
{
    return CChild(program, {"--role", "client"}).readLine();
}

QString ask(CChild& child, const char* line)
{
    child.writeLine(line);
    return child.readLine();
}

TEST(StartUp, InitDirectoriesReportsWhetherAllAreThere)
{
    EXPECT_TRUE(initDirectories());
    EXPECT_THAT(entriesOf("userdata"), ElementsAre("data", "dumps", "log", "users"));
    writeFile("userdata/users/kept", "x");
    EXPECT_TRUE(initDirectories());
    EXPECT_EQ(readFile("userdata/users/kept"), "x");

    // The inner directory comes first, since blocking userdata itself removes everything below it.
    for (const char* blocked : {"userdata/dumps", "userdata"}) {
        removePath(blocked);
        writeFile(blocked, "a file in its place");
        EXPECT_FALSE(initDirectories()) << blocked;
    }
}

TEST(StartUp, DevicePathsBecomeDriveLetterPaths)
{
    // The size counts characters and must leave room for the terminator: C:\a needs 5, so 4 fails.
    // Volume 11 must not match the prefix of volume 1, and a bare volume without a following
    // backslash gives nothing.
    const struct
    {
        std::wstring path;
        DWORD size;
        QString result;
    } cases[] = {
        {LR"(\Device\HarddiskVolume1\交易\a.exe)", 32, R"(C:\交易\a.exe)"},
        {LR"(\DEVICE\harddiskvolume1\a)", 5, R"(C:\a)"},
        {LR"(\Device\HarddiskVolume1\a)", 4, ""},
        {LR"(\Device\HarddiskVolume11\a)", 26, ""},
        {LR"(\Device\HarddiskVolume1)", 23, ""},
        {L"", 0, ""},
    };
    for (const auto& [path, size, result] : cases) {
        std::wstring buffer = path;
        EXPECT_EQ(normalizeNTPath(buffer.data(), size), result);
        // The path is rewritten in place; c_str() stops the comparison at the new terminator. On
        // failure the buffer must be unchanged.
        EXPECT_EQ(buffer.c_str(), result.isEmpty() ? path : result.toStdWString());
    }
}

TEST(StartUp, ASecondCopyIsFoundWithoutADisplay)
{
    // Tries a path of more than 240 characters with one that takes two UTF-16 units.
    const QString program = installClient("bin/" + QString(120, 'x') + '/' + QString(120, 'y') + "/客户端😀");
    CChild first(program, {"--role", "client"});

    EXPECT_EQ(first.readLine(), "alone");
    EXPECT_EQ(answerOfACopy(program), "second");
    // The same file name in another directory is a different program: the whole path decides.
    EXPECT_EQ(answerOfACopy(installClient("elsewhere/客户端😀")), "alone");
    first.kill();
    EXPECT_EQ(answerOfACopy(program), "alone");
}

TEST(StartUp, ASecondCopyRestoresAndActivatesTheFirstOnesWindows)
{
    CChild xServer("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
    const QString display = xServer.readLine();
    ASSERT_FALSE(display.isEmpty());
    // These must be set before the window manager and the clients start, as they find the display
    // through them.
    qputenv("DISPLAY", ':' + display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    CChild windowManager("openbox", {"--sm-disable", "--startup", "echo ready"});
    ASSERT_TRUE(eventually([&] { return windowManager.readLine() == "ready"; }));

    const QString program = installClient("bin/客户端");
    CChild first(program, {"--role", "windows"});
    const auto becomes = [&](const char* state) { return eventually([&] { return ask(first, "state") == state; }); };
    // The window manager works asynchronously, so the command is repeated until both windows
    // report the new state.
    const auto minimise = [&] { return eventually([&] { return ask(first, "minimise") == "2 minimised, inactive"; }); };
    ASSERT_TRUE(becomes("0 minimised, active"));
    ASSERT_TRUE(minimise());

    EXPECT_EQ(answerOfACopy(installClient("elsewhere/客户端")), "alone");
    EXPECT_EQ(ask(first, "state"), "2 minimised, inactive");

    EXPECT_EQ(answerOfACopy(program), "second");
    EXPECT_TRUE(becomes("0 minimised, active"));

    ASSERT_TRUE(minimise());
    // The upper-case path must still find the windows, so letter case is ignored.
    makeTopWindowByPath(program.toUpper());
    EXPECT_TRUE(becomes("0 minimised, active"));
}

} // namespace
