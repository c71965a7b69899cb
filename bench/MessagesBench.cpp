/*
 * Measures the message centre: recording messages, saving them to the store and restoring them.
 * The baselines do the bare minimum by hand, either a lock, a list and a signal, or SQLite with
 * the same rows. All centres share one store, and each CCentre empties it on construction, so the
 * order in which centres are made decides what the store holds. CBareSqlite fills the store
 * through a centre and copies its rows out, which gives both sides the same data.
 */
#include "Compare.h"
#include "support/Sandbox.h"

#include <ksenv/ksenv.h>
#include <ksplatform/persist/CPersistService.h>

#include <QFile>
#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int kMessages = 100'000;
const std::string kDatabase = "ZqTradeData";
const QString kContent = "委托 600000 买入 1000 股，价格 10.25，已全部成交";
const QString kTitle = "成交回报";

persist::CPersistService& store()
{
    return *persist::CPersistService::instance();
}

/// A centre on an emptied store, with the root's clock and one listener.
struct CCentre : KS::CMsgService
{
    using CMsgService::save;

    CCentre()
    {
        KS::CEnv::instance()->init();
        // Has to come before init(), which would otherwise restore the messages that an earlier
        // benchmark left behind. The flush() afterwards gets pending writes out of the way before
        // anything is timed.
        store().dropAllData(kDatabase);
        init();
        store().flush();
        m_sigNewMsg.connect([](const MessagePtr& message) { benchmark::DoNotOptimize(message.get()); });
    }

    void record(int count)
    {
        for (int i = 0; i < count; ++i)
            showMsg(kContent, KS::MSG_TYPE_DEAL, vqservice::MSG_LEVEL_INFO, true, false, kTitle, true);
    }

    /// Spares the destructor a save that nothing measures.
    void discard() { slotNewTradingDate("", "99999999"); }
};

// The least that recording can cost: one allocation, a lock that nobody else wants, two
// conversions to UTF-8, an append and a signal. The signal is sent after the lock is released.
double secondsOfBareRecording()
{
    boost::recursive_mutex mutex;
    std::list<KS::CMsgService::MessagePtr> messages;
    boost::signals2::signal<void(const KS::CMsgService::MessagePtr&)> signal;
    signal.connect([](const auto& message) { benchmark::DoNotOptimize(message.get()); });
    return secondsOf([&] {
        for (int i = 0; i < kMessages; ++i) {
            const auto message = boost::make_shared<vqservice::CMessage>();
            {
                const std::lock_guard lock(mutex);
                message->m_strContent = kContent.toStdString();
                message->m_strTitle = kTitle.toStdString();
                messages.push_back(message);
            }
            signal(message);
        }
    });
}

// Only the last `count` messages are timed; the `earlier` ones just fill the centre. The size is
// checked before discard().
double secondsToRecord(int earlier, int count)
{
    CCentre centre;
    centre.record(earlier);
    const double seconds = secondsOf([&] { centre.record(count); });
    require(centre.getMessageSize() == earlier + count, "every message recorded");
    centre.discard();
    return seconds;
}

COMPARISON(record100000Messages, 15)
{
    compare(
        state, 3, [] { return secondsToRecord(0, kMessages); }, secondsOfBareRecording);
    state.SetLabel("lock, record, conversions, append, signal");
}

COMPARISON(recordAfterAMillion, 101)
{
    // Both stay alive, so that both take their memory from the same heap. They do the same work, so the ratio
    // falls on either side of 1 by chance and has no mark.
    CCentre full;
    full.record(1'000'000);
    // A list never moves its elements, so the centres of earlier rounds stay where they are while
    // new ones are added.
    std::list<CCentre> small;
    compare(
        state, std::nullopt, [&] { return secondsOf([&] { full.record(1000); }); },
        [&] {
            // A new centre each round, so the timed thousand always follows exactly one thousand.
            // The full one grows instead, from 1,000,000 to 1,101,000 over the 101 rounds.
            small.emplace_back().record(1000);
            return secondsOf([&] { small.back().record(1000); });
        });
    state.SetLabel("1,000 more after a thousand");
    full.discard();
    for (CCentre& centre : small)
        centre.discard();
}

/// SQLite alone, with the store's settings, table and rows.
class CBareSqlite
{
public:
    CBareSqlite()
    {
        CCentre centre;
        centre.record(kMessages);
        centre.save();
        for (int i = 0; i < kMessages; ++i) {
            const std::string key = "msg_" + std::to_string(i);
            m_rows.emplace_back(key, store().readData(kDatabase, key));
        }

        // Two benchmarks build this class in one run, and CREATE TABLE would fail on the file that
        // the first one left.
        removePath("bare.db");
        sqlite3_open(QFile::encodeName(installed("bare.db")), &m_pConnection);
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                "CREATE TABLE objects (key TEXT PRIMARY KEY, bson BLOB NOT NULL)");
    }

    // sqlite3_close() refuses while statements are open, so it relies on forEachRow() finalizing
    // its own.
    ~CBareSqlite() { sqlite3_close(m_pConnection); }

    /// In one transaction.
    double secondsToWrite()
    {
        // Not timed. VACUUM shrinks the file, so that each timed write has to grow it again.
        execute("DELETE FROM objects; VACUUM");
        return secondsOf([this] {
            execute("BEGIN");
            forEachRow("INSERT OR REPLACE INTO objects VALUES (?, ?)",
                       [](sqlite3_stmt* insert, const bson::BSONObj& object) {
                           // SQLITE_STATIC makes SQLite use the bytes in place. That holds because
                           // m_rows keeps them until the statement is finalized.
                           sqlite3_bind_blob(insert, 2, object.objdata(), object.objsize(), SQLITE_STATIC);
                           require(sqlite3_step(insert) == SQLITE_DONE, "an inserted row");
                       });
            // Inside the timed part, since with synchronous = FULL this is where the log is synced
            // to disk.
            execute("COMMIT");
        });
    }

    /// Key by key, as the store is read.
    double secondsToRead()
    {
        return secondsOf([this] {
            forEachRow("SELECT bson FROM objects WHERE key = ?", [](sqlite3_stmt* select, const bson::BSONObj&) {
                // Asking for the blob makes SQLite fetch the value and not just find the row.
                require(sqlite3_step(select) == SQLITE_ROW && sqlite3_column_blob(select, 0), "a row");
            });
        });
    }

private:
    void execute(const char* sql)
    {
        require(sqlite3_exec(m_pConnection, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }

    // Prepares the statement once and runs it for every row. The key is always parameter 1; `step`
    // binds the others and executes. Without the reset, the next bind would be refused.
    void forEachRow(const char* sql, void (*step)(sqlite3_stmt*, const bson::BSONObj&))
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_pConnection, sql, -1, &statement, nullptr);
        for (const auto& [key, object] : m_rows) {
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            step(statement, object);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }

    std::vector<std::pair<std::string, bson::BSONObj>> m_rows;
    sqlite3* m_pConnection = nullptr;
};

COMPARISON(save100000Messages, 9)
{
    CBareSqlite bare;
    const auto save = [] {
        CCentre centre;
        store().reorgGdbm(kDatabase); // like the baseline, into a file that has to grow
        centre.record(kMessages);
        // flush() is timed along with save(), as COMMIT is in the baseline, so that both sides pay
        // for reaching the disk.
        return secondsOf([&] {
            centre.save();
            require(store().flush(), "a committed save");
        });
    };
    compare(state, 2, save, [&] { return bare.secondsToWrite(); });
    state.SetLabel("SQLite, one transaction");
}

COMPARISON(restore100000Messages, 9)
{
    CBareSqlite bare; // leaves the messages in the store
    // The constructor leaves the bare table empty, so this fills it for secondsToRead(); the time
    // is ignored.
    bare.secondsToWrite();
    const auto restore = [] {
        // Not a CCentre, whose constructor would empty the store before there was anything to
        // restore.
        KS::CMsgService centre;
        const double seconds = secondsOf([&] { centre.init(); });
        require(centre.getMessageSize() == kMessages, "every message restored");
        return seconds;
    };
    compare(state, 2, restore, [&] { return bare.secondsToRead(); });
    state.SetLabel("SQLite, key by key");
}

} // namespace
