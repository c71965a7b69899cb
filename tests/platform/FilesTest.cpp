/*
 * Checks that saving replaces a file completely or not at all, and keeps its mode, owner, group
 * and any link that leads to it. Failures are provoked with CFullDisk, which limits how much can
 * be written, and with child processes that die in mid-write or give up root's rights. Listing the
 * directory afterwards reveals temporary files left behind.
 */
#include "support/CChild.h"
#include "support/Support.h"

#include <ksenv/Directories.h>
#include <ksplatform/files/SaveFile.h>

#include <QFileInfo>

#include <grp.h>
#include <unistd.h>

#include <csignal>

namespace {

ROLE(dieWhileSaving)
{
    const CFullDisk disk(100'000);
    // The system sends this signal when a write passes the file size limit, here 100,000 of
    // 200,000 bytes. The code 77 tells the parent that the process died there and not elsewhere.
    std::signal(SIGXFSZ, [](int) { std::_Exit(77); }); // in the middle of the write, with no chance to clean up
    return utils::saveFile(installed("files/a"), QByteArray(200'000, 'n'));
}

constexpr uint kOwner = 4001;
constexpr uint kGroup = 4002;
constexpr uint kColleague = 4003;

ROLE(saveAsAColleague)
{
    // The order matters: setuid() comes last because setgroups() needs the rights it gives up.
    if (chdir(QFile::encodeName(installed("files"))) != 0 || setgroups(1, &kGroup) != 0 || setuid(kColleague) != 0)
        return 2;
    std::_Exit(utils::saveFile("a", "newer") ? 0 : 1); // the leak checker cannot work without root's rights
}

TEST(SaveFile, KeepsTheModeAndFollowsALink)
{
    writeFile("files/target", "old");
    // Qt reports the rights of the owner and of the current user separately, so both are set for
    // the later comparison to hold.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    QFile::setPermissions(installed("files/target"), mode);
    QFile::link("target", installed("files/link"));

    EXPECT_TRUE(utils::saveFile(installed("files/link"), "new"));

    EXPECT_EQ(readFile("files/target"), "new");
    EXPECT_EQ(QFile::permissions(installed("files/target")), mode);
    EXPECT_TRUE(QFileInfo(installed("files/link")).isSymLink());
    EXPECT_THAT(entriesOf("files"), ElementsAre("link", "target"));
}

TEST(SaveFile, KeepsOwnerAndGroupAsFarAsAllowed)
{
    const QString ini = "userdata/users/Setting.ini";
    for (const QString& path : {QString("files/a"), ini}) {
        writeFile(path, "");
        if (chown(QFile::encodeName(installed(path)), kOwner, kGroup) != 0)
            GTEST_SKIP() << "only root can give a file to another user";
    }
    const auto ownersOf = [](const QString& path) {
        const QFileInfo file(installed(path));
        // The files start empty, so the pair of zeros exposes a save that wrote nothing.
        return file.size() > 0 ? std::pair(file.ownerId(), file.groupId()) : std::pair(0u, 0u);
    };

    EXPECT_TRUE(utils::saveFile(installed("files/a"), "new"));
    KS::setOpenFileDir("/a/b.txt");
    EXPECT_THAT((std::vector{ownersOf("files/a"), ownersOf(ini)}), Each(Pair(kOwner, kGroup)));

    writeFile("files/roots", "secret");
    // The callback replaces the file by a link to one of root's, and the owner must then not be
    // passed on through that link.
    utils::keepingOwner(installed(ini),
                        [&] { removePath(ini), QFile::link(installed("files/roots"), installed(ini)); });
    EXPECT_EQ(QFileInfo(installed("files/roots")).ownerId(), 0u) << "a link swapped in must not be followed";

    // Opens the directories to the colleague, who has to reach them and create files there.
    for (const char* path : {"..", "files", "files/a"})
        QFile::setPermissions(installed(path), QFile::Permissions(0x7777));
    EXPECT_EQ(CChild::playing("saveAsAColleague").finish(), 0);
    // An ordinary user cannot give a file away, so the colleague becomes its owner; the group
    // survives because the colleague belongs to it.
    EXPECT_THAT(ownersOf("files/a"), Pair(kColleague, kGroup));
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
    // Neither failed save may leave a temporary file.
    EXPECT_THAT(entriesOf("files"), ElementsAre("a"));

    EXPECT_EQ(CChild::playing("dieWhileSaving").finish(), 77);
    EXPECT_EQ(readFile("files/a"), "old");
}

} // namespace
