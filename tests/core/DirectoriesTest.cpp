#include "support/CChild.h"
#include "support/Support.h"

#include <ksenv/Directories.h>

#include <QDir>

#include <unistd.h>

namespace {

using namespace KS;

/// A jail shows what would be created in the file system's root. Without the right to one, nothing can be.
ROLE(createTreeInAJail)
{
    if (chroot(QFile::encodeName(installed("jail"))) != 0 && geteuid() == 0)
        return 1;
    createMiniQuotePath();
    std::_Exit(0); // the leak checker cannot work in here
}

TEST(Directories, HangOnTheExecutableAndCreateNothing)
{
    const QStringList before = entriesOf(".");
    ASSERT_TRUE(QDir::setCurrent("/"));
    const std::pair<QString, QString> cases[] = {
        {getAppBinDir(), "/bin"},
        {getRootDir(), ""},
        {getWin32BinDir(), "/bin.win32"},
        {getConfigDir(), "/config"},
        {getTranslationsDir(), "/translations"},
        {getAgreementDir(), "/agreement"},
        {getPluginDir(), "/plugins"},
        {getResourceDir(), "/resource"},
        {getAlgorithmConfigDir(), "/algorithms"},
        {getExtendDataDir(), "/data/EP"},
        {getExternalDataDir(), "/datadir"},
        {getIndexConfigDir(), "/indexConfig"},
        {getPythonDir(), "/python"},
        {getThirdResourcesDir(), "/thirdResources"},
        {getUpdateDir(), "/updater"},
        {getDefaultDbfMonitorDir(), "/export_data"},
        {getMiniQuoteLogDir(), "/miniQuote/userdata_mini/log"},
        {getUserLogDir(), "/userdata/log"},
        {getUserDir(""), "/userdata/users/"},
        {getUserDir(R"(a\b/../c)"), R"(/userdata/users/a\b/../c)"},
        {getLogDir("张三"), "/userdata/users/张三/orderFileBackUp"},
        {getComposeDbfBackupDir("u1"), "/userdata/users/u1/composeDbfFileBackUp"},
        {QString::fromStdString(getPythonPath()), "/bin/../miniQuote/bin.x64/pythonw.exe"},
        {transUTF8DirToGbk(installed("数据😀")), "/数据😀"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(path, installed() + expected);
    EXPECT_EQ(getOpenFileDir(), "");
    EXPECT_EQ(entriesOf("."), before);

    EXPECT_TRUE(setWorkDir());
    EXPECT_EQ(QDir::currentPath(), installed("bin"));
}

TEST(Directories, TheBatchOrderDirectoryIsCreated)
{
    EXPECT_EQ(getDefaultBatchOrderDir(), installed("batchOrder"));
    EXPECT_TRUE(QDir(installed("batchOrder")).exists());
}

TEST(Directories, TheFolderOfTheLastOpenedFileIsStored)
{
    setOpenFileDir("/a/委托/c.txt");
    EXPECT_EQ(getOpenFileDir(), "/a/委托");
    EXPECT_THAT(readFile("userdata/users/Setting.ini").toStdString(), StartsWith("[General]\nLastFilePath=/a/"));
}

TEST(MiniQuote, TheIniMovesTheProgramOnlyWhenItNamesAPath)
{
    const QString usual = installed("miniQuote/bin.x64/miniquote.exe");
    EXPECT_FALSE(hasMiniQuoteConfig());
    for (const char* ini : {static_cast<const char*>(nullptr), "other=1\n", "miniQuotePath=\n"}) {
        if (ini)
            writeFile("config/miniQuotePath.ini", ini);
        EXPECT_TRUE(initMiniQuotePath(false));
        EXPECT_EQ(getMiniQuotePath(), usual);
        EXPECT_EQ(getMiniUserDataPath(), installed("miniQuote/userdata_mini")) << "although no directory exists";
    }

    writeFile("config/miniQuotePath.ini", "miniQuotePath=迷你/bin/q.exe\n");
    writeFile("迷你/bin/q.exe", "");
    EXPECT_TRUE(hasMiniQuoteConfig());
    EXPECT_TRUE(initMiniQuotePath(true));
    EXPECT_EQ(getMiniQuotePath(), installed("迷你/bin/q.exe"));
    EXPECT_EQ(getMiniUserDataPath(), installed("迷你/userdata_mini"));

    const std::pair<const char*, const char*> withCommas[] = {
        {"miniQuotePath=a,b/q.exe", "a,b/q.exe"},
        {R"(miniQuotePath = 青岚, Ltd\\a ,b\\q.exe ; one, two)", "青岚, Ltd/a ,b/q.exe"},
        {"[General]\nminiQuotePath=a, b/q.exe", "a, b/q.exe"},
        {R"(miniQuotePath="a, b;/q.exe")", "a, b;/q.exe"},
    };
    for (const auto& [ini, path] : withCommas) {
        writeFile("config/miniQuotePath.ini", ini);
        initMiniQuotePath(false);
        EXPECT_EQ(getMiniQuotePath(), installed(path));
    }
}

TEST(MiniQuote, MustExistNeedsAFile)
{
    ASSERT_TRUE(initMiniQuotePath(false));
    writeFile("config/miniQuotePath.ini", "miniQuotePath=config\n");

    EXPECT_FALSE(initMiniQuotePath(true));
    EXPECT_EQ(getMiniQuotePath(), "");
    EXPECT_EQ(getMiniUserDataPath(), installed("miniQuote/userdata_mini"));
}

TEST(MiniQuote, TheUserDataTreeIsCreatedOnlyOnceItsPlaceIsKnown)
{
    QDir(installed()).mkdir("jail");
    ASSERT_EQ(CChild::playing("createTreeInAJail").finish(), 0);
    EXPECT_THAT(entriesOf("jail"), IsEmpty());

    writeFile("miniQuote/userdata_mini/data", "a file that is left alone");
    initMiniQuotePath(false);
    createMiniQuotePath();
    EXPECT_THAT(entriesOf("miniQuote/userdata_mini"), ElementsAre("data", "dumps", "log", "users"));
    EXPECT_EQ(readFile("miniQuote/userdata_mini/data"), "a file that is left alone");
}

} // namespace
