#include "support/CChild.h"
#include "support/Support.h"

#include <ksplatform/files/SaveFile.h>

#include <QFileInfo>

#include <csignal>

namespace {

ROLE(dieWhileSaving)
{
    const CFullDisk disk(100'000);
    std::signal(SIGXFSZ, [](int) { std::_Exit(77); }); // in the middle of the write, with no chance to clean up
    return utils::saveFile(installed("files/a"), QByteArray(200'000, 'n'));
}

TEST(SaveFile, KeepsTheModeAndFollowsALink)
{
    writeFile("files/target", "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    QFile::setPermissions(installed("files/target"), mode);
    QFile::link("target", installed("files/link"));

    EXPECT_TRUE(utils::saveFile(installed("files/link"), "new"));

    EXPECT_EQ(readFile("files/target"), "new");
    EXPECT_EQ(QFile::permissions(installed("files/target")), mode);
    EXPECT_TRUE(QFileInfo(installed("files/link")).isSymLink());
    EXPECT_THAT(entriesOf("files"), ElementsAre("link", "target"));
}

TEST(SaveFile, CreatesNoDirectory)
{
    EXPECT_FALSE(utils::saveFile(installed("missing/a"), "new"));
    EXPECT_FALSE(QFileInfo::exists(installed("missing")));
}

TEST(SaveFile, AFullDiskOrAKillLeavesTheOldFile)
{
    writeFile("files/a", "old");
    for (const int size : {100, 100'000}) { // one that fits Qt's write buffer, one that does not
        const CFullDisk disk(10);
        EXPECT_FALSE(utils::saveFile(installed("files/a"), QByteArray(size, 'n')));
    }
    EXPECT_THAT(entriesOf("files"), ElementsAre("a"));

    EXPECT_EQ(CChild::playing("dieWhileSaving").finish(), 77);
    EXPECT_EQ(readFile("files/a"), "old");
}

} // namespace
