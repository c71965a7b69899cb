/*
 * Tests the persistent store, which queues writes and saves them in batches to an SQLite file.
 * Reads through the service must see queued writes, while query() looks at the file past the
 * service to tell what has really been saved. Child processes cover exits and kills; damaged files
 * and a full disk cover recovery. A damaged file is renamed with a number, never overwritten, and
 * a fresh one takes its place.
 */
#include "support/CChild.h"
#include "support/CFakeTime.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksplatform/log/CLogCenter.h>
#include <ksplatform/persist/CPersistService.h>

#include <sqlite3.h>

#include <iostream>

namespace {

const QString kFile = "userdata/data/db.db";

persist::CPersistService& store()
{
    return *persist::CPersistService::instance();
}

bool write(int key, int value)
{
    // The padding makes each record over 100 bytes long, so that a few thousand fill many pages of
    // the file.
    return store().asyncWriteData("db", std::to_string(key), BSON("n" << value << "pad" << std::string(100, 'x')),
                                  false);
}

/// -1 when nothing is stored.
int read(int key)
{
    const bson::BSONObj object = store().readData("db", std::to_string(key));
    return object.isEmpty() ? -1 : object["n"].numberInt();
}

/// Asks the file itself, past the service.
std::string query(const char* sql)
{
    sqlite3* connection = nullptr;
    sqlite3_open(QFile::encodeName(installed(kFile)), &connection);
    std::string value;
    // Called once per row, so the last row's first column remains. A statement that fails or finds
    // nothing leaves the string empty.
    const auto keep = [](void* target, int, char** row, char**) {
        *static_cast<std::string*>(target) = row[0];
        return 0;
    };
    sqlite3_exec(connection, sql, keep, &value, nullptr);
    sqlite3_close(connection);
    return value;
}

ROLE(writeUntilKilled)
{
    for (int i = 0; i < 5'000'000; ++i) {
        write(i, i);
        // Keys 0 to 500 are on disk when this line appears, which is why more than 500 must
        // survive the kill.
        if (i == 500 && store().flush())
            std::cout << "flushed" << std::endl;
        // Tells the parent that thousands of writes have followed the flush, so the kill comes
        // amid the work.
        if (i == 20'000)
            std::cout << "busy" << std::endl;
    }
    return 0;
}

ROLE(writeAndExit)
{
    // Exit handlers run in reverse order of registration, so this one has to be registered before
    // the first write starts the service.
    std::atexit([] { write(5000, 5000); }); // runs after the service's own exit handler
    for (int i = 0; i < 5000; ++i)
        write(i, i);
    return 0;
}

ROLE(exitOnAFullDisk)
{
    utils::CLogCenter::instance()->logToFile("/dev/stdout", log4cxx::Level::getInfo());
    // The database must be open before the disk fills, otherwise the write itself would be
    // refused.
    store().initDb("db", false);
    // Never deleted, so the limit still holds while the service tries again during exit.
    static const CFullDisk* disk = new CFullDisk(1);
    return disk && write(1, 1) && !store().flush() ? 0 : 1;
}

TEST(Store, ReadsAndDropsSeeEveryEarlierWrite)
{
    for (int i = 0; i < 100; ++i) {
        // Seven keys are overwritten in turn, so a read that missed the queue would return a value
        // from seven rounds before.
        ASSERT_TRUE(write(i % 7, i));
        ASSERT_EQ(read(i % 7), i);
    }
    store().asyncWriteData("other", "1", BSON("n" << 1), false);
    write(8, 8);
    store().dropAllData("db");
    // Queued after the drop, so this one must survive it, while key 8 from just before must not.
    write(9, 9);

    EXPECT_THAT((std::vector{read(1), read(8), read(9)}), ElementsAre(-1, -1, 9));
    EXPECT_FALSE(store().readData("other", "1").isEmpty());
}

TEST(Store, WritesQueuedAtExitOrMadeDuringItAreKept)
{
    ASSERT_EQ(CChild::playing("writeAndExit").finish(), 0);
    // 5000 records from the loop and one from the exit handler.
    EXPECT_EQ(query("SELECT count(*) FROM objects"), "5001");
}

TEST(Store, ABatchThatFailsAtExitIsLogged)
{
    CChild writer = CChild::playing("exitOnAFullDisk");
    EXPECT_EQ(writer.finish(), 0);
    // One failure comes from the flush, another from the attempt at exit.
    EXPECT_GE(writer.output().count("ERROR persist: cannot write"), 2);
}

TEST(Store, AKillLeavesAPrefixOfTheWrites)
{
    CChild writer = CChild::playing("writeUntilKilled");
    ASSERT_EQ(writer.readLine(), "flushed");
    ASSERT_EQ(writer.readLine(), "busy");
    writer.kill();

    int prefix = 0;
    // Stops at the first missing key. If 700 keys are found, the count below must be 700 too, so
    // no later write was kept without those before it.
    while (read(prefix) == prefix)
        ++prefix;
    EXPECT_GT(prefix, 500);
    EXPECT_EQ(query("SELECT count(*) FROM objects"), std::to_string(prefix));
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
}

TEST(Store, GarbageInPlaceOfTheFileIsSetAside)
{
    const QByteArray garbage(10'000, 'g');
    writeFile(kFile, garbage);
    // The number 1 is taken, so the new file must get 2 and leave this one alone.
    writeFile(kFile + ".damaged-1", "an earlier one");

    EXPECT_EQ(read(1), -1);
    EXPECT_TRUE(write(1, 1));
    EXPECT_TRUE(store().flush());

    EXPECT_EQ(query("SELECT count(*) FROM objects"), "1");
    EXPECT_EQ(readFile(kFile + ".damaged-1"), "an earlier one");
    EXPECT_EQ(readFile(kFile + ".damaged-2"), garbage);
}

TEST(Store, ReorganisingFindsDamageInsideTheFile)
{
    ASSERT_EQ(CChild::playing("writeAndExit").finish(), 0);
    // Moves everything from the write-ahead log into the main file, as only that one is copied
    // below.
    query("PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray sound = readFile(kFile);
    // The byte 0x15 is 21, SQLite's code for a text of 4 characters (13 + 2 * 4).
    const QByteArray indexEntry("\3\x15\0021234", 7); // the record's header, and its key
    ASSERT_EQ(sound.count(indexEntry), 1);

    // Both keep the file's length. The first overwrites 8192 bytes with garbage; the second only
    // turns key 1234 into 9234 in the index, which then disagrees with the table.
    const std::pair<QString, QByteArray> damaged[] = {
        {"pages", QByteArray(sound).replace(40'960, 8192, QByteArray(8192, 'g'))},
        {"index", QByteArray(sound).replace(sound.indexOf(indexEntry) + 3, 1, "9")},
    };
    for (const auto& [name, contents] : damaged) {
        const QString file = "userdata/data/" + name + ".db";
        writeFile(file, contents);

        store().reorgGdbm(name.toStdString());

        // A plain comparison keeps a failure from printing the whole binary file.
        EXPECT_TRUE(readFile(file + ".damaged-1") == contents) << name.toStdString();
        EXPECT_TRUE(store().asyncWriteData(name.toStdString(), "1", BSON("n" << 1), true));
    }
}

TEST(Store, AFileWithADamagedSchemaIsSetAside)
{
    // SQLite accepts an empty file as an empty database, so the next line can give it a table with
    // a wrong column name.
    writeFile(kFile, "");
    query("CREATE TABLE objects (key TEXT PRIMARY KEY, bsom BLOB NOT NULL)");
    EXPECT_TRUE(store().asyncWriteData("db", "1", BSON("n" << 1), true));
    EXPECT_TRUE(QFile::exists(installed(kFile + ".damaged-1")));
}

TEST(Store, ARowThatIsNoBsonReadsAsNothing)
{
    ASSERT_TRUE(store().initDb("db", false));
    // The first claims a length of 0x7fffffff in 6 bytes, and the second is empty. The third has
    // its correct length of 12, but the string inside claims 255 bytes.
    query("INSERT INTO objects VALUES ('1', x'ffffff7f0102'), ('2', x''), ('3', x'0c000000026e00ff00000000')");
    EXPECT_THAT((std::vector{read(1), read(2), read(3)}), Each(-1));
}

TEST(Store, AFailedBatchIsLoggedAndWrittenLater)
{
    static const CFakeTime time(100); // static: the writer's thread outlives the test
    const CLogCapture log;
    ASSERT_TRUE(store().initDb("db", false));
    {
        const CFullDisk disk(1);
        EXPECT_TRUE(write(1, 1));
        EXPECT_TRUE(write(1, 2));
        EXPECT_FALSE(store().flush());
        // The failed batch is not lost: the newest value is still answered from memory.
        EXPECT_EQ(read(1), 2);
    }
    EXPECT_THAT(log.lines("ERROR persist: cannot write"), Not(IsEmpty()));
    // Nobody calls flush() before this, so the writer has to try again by itself. Both writes
    // share a key, hence one row.
    EXPECT_TRUE(eventually([] { return query("SELECT count(*) FROM objects") == "1"; }));
    EXPECT_TRUE(store().flush());
}

TEST(Store, RefusesWritesWhileTheDatabaseDoesNotOpen)
{
    writeFile("userdata", "a file in the directory's place");
    EXPECT_FALSE(write(1, 1));
    EXPECT_EQ(read(1), -1);

    removePath("userdata");
    EXPECT_TRUE(write(2, 2));
    // The refused write was not kept for later, so key 1 stays absent after the database opens
    // again.
    EXPECT_THAT((std::vector{read(1), read(2)}), ElementsAre(-1, 2));
}

} // namespace
