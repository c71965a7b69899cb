/*
 * Checks that a stored password opens only with the same user name and key file, and that the key
 * is created, kept and restored without losing earlier passwords. encryptPassword() makes the key
 * when there is none, while decryptPassword() only reads it. Where a key remembered in memory
 * could hide a fault, a child process repeats the step with nothing but the file.
 */
#include "support/CChild.h"
#include "support/Support.h"

#include <ksplatform/passwords/Passwords.h>

#include <QFile>

#include <future>
#include <iostream>

namespace {

using utils::decryptPassword;
using utils::encryptPassword;

ROLE(encrypt)
{
    std::cout << encryptPassword("tom", argv[3]) << std::endl;
    return 0;
}

ROLE(decrypt)
{
    std::cout << decryptPassword("tom", argv[3]) << std::endl;
    return 0;
}

std::string inAnotherRun(const QString& role, const std::string& text)
{
    return CChild::playing(role, {QString::fromStdString(text)}).readLine().toStdString();
}

TEST(Passwords, OpenOnlyWithTheirUserNameAndKey)
{
    const std::string password = "密码 \"x\"\n";
    const std::string stored = encryptPassword("张三", password);

    EXPECT_THAT(stored, testing::MatchesRegex("ksenv1:[A-Za-z0-9_-]+"));
    // Encrypting the same input twice must give different texts.
    EXPECT_NE(stored, encryptPassword("张三", password));
    EXPECT_EQ(decryptPassword("张三", stored), password);
    EXPECT_EQ(decryptPassword("李四", stored), "");
    // The mask leaves out Qt's digit for the current user, which repeats other rights, and shows
    // that group and others have none.
    EXPECT_EQ(QFile::permissions(passwordKeyFile()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

    // Moving the data directory makes the key file disappear, as if the value had been carried to
    // another account.
    qputenv("XDG_DATA_HOME", QFile::encodeName(installed("other")));
    EXPECT_EQ(decryptPassword("张三", stored), "");
    EXPECT_FALSE(QFile::exists(installed("other"))) << "reading makes no key";
    encryptPassword("张三", password);
    EXPECT_THAT(entriesOf("other/ksenv"), ElementsAre("password.key"));
    EXPECT_EQ(decryptPassword("张三", stored), "");
}

TEST(Passwords, ATamperedValueGivesAnEmptyPassword)
{
    const std::string stored = encryptPassword("tom", "secret");
    // The loop starts behind the prefix, at index 7, because a value without the prefix counts as
    // clear text and comes back as it is. The first shortened value is the bare prefix.
    for (size_t i = std::string("ksenv1:").size(); i < stored.size(); ++i) {
        std::string changed = stored;
        // Swapping to B where an A stands makes sure that the character really changes.
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        EXPECT_EQ(decryptPassword("tom", changed), "") << i;
        EXPECT_EQ(decryptPassword("tom", stored.substr(0, i)), "") << i;
    }
}

TEST(Passwords, EmptyAndClearValuesNeedNoKey)
{
    blockPasswordKey();
    EXPECT_EQ(encryptPassword("tom", ""), "");
    EXPECT_EQ(decryptPassword("tom", ""), "");
    EXPECT_EQ(decryptPassword("tom", "in clear"), "in clear");
    EXPECT_THROW(encryptPassword("tom", "secret"), utils::CPasswordError);
}

TEST(Passwords, ADamagedKeyIsNotReplaced)
{
    writeFile(passwordKeyFile(), "short");
    EXPECT_THROW(encryptPassword("tom", "secret"), utils::CPasswordError);
    // A new key would make all passwords stored with the old one unreadable, so the damaged file
    // stays.
    EXPECT_EQ(readFile(passwordKeyFile()), "short");
}

TEST(Passwords, AKeyThatVanishesDuringTheRunIsPutBack)
{
    const std::string earlier = inAnotherRun("encrypt", "old");
    decryptPassword("tom", ""); // all that a client without a proxy password reads at its start
    removePath(QFileInfo(passwordKeyFile()).path());

    // Encrypting on another thread shows that the key read above is remembered for the process,
    // not per thread.
    const std::string later = std::async(std::launch::async, [] { return encryptPassword("tom", "new"); }).get();

    EXPECT_EQ(inAnotherRun("decrypt", earlier), "old");
    EXPECT_EQ(inAnotherRun("decrypt", later), "new");
}

TEST(Passwords, FirstUsersAtOnceAgreeOnOneKey)
{
    std::vector<std::future<std::string>> stored(8);
    for (auto& one : stored)
        one = std::async(std::launch::async, [] { return encryptPassword("tom", "secret"); });
    // All eight finish before the first value is opened, so a key overwritten by a late thread
    // would be noticed.
    for (auto& one : stored)
        one.wait();
    for (auto& one : stored)
        EXPECT_EQ(decryptPassword("tom", one.get()), "secret");
}

} // namespace
