#include <ksplatform/persist/CDatabase_p.h>

#include <QScopeGuard>
#include <sqlite3.h>

#include <filesystem>

namespace persist {
namespace {

// How long to wait for another client of the same installation to finish its write.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

CDatabase::CDatabase(const std::string& path)
    : m_pConnection(nullptr, sqlite3_close), m_pSelect(nullptr, sqlite3_finalize), m_pInsert(nullptr, sqlite3_finalize)
{
    std::error_code ignored; // shows when the file is opened
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);

    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
    m_pConnection.reset(connection);
    check(opened);

    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
            "CREATE TABLE IF NOT EXISTS objects (key TEXT PRIMARY KEY, bson BLOB NOT NULL)");
    m_pSelect = prepare("SELECT bson FROM objects WHERE key = ?");
    m_pInsert = prepare("INSERT OR REPLACE INTO objects VALUES (?, ?)");
}

bson::BSONObj CDatabase::read(const std::string& key)
{
    sqlite3_stmt* select = m_pSelect.get();
    const auto reset = qScopeGuard([select] { sqlite3_reset(select); });
    check(sqlite3_bind_text64(select, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
    if (check(sqlite3_step(select)) != SQLITE_ROW)
        return {};

    const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 0));
    const int size = sqlite3_column_bytes(select, 0);
    if (!data || size > mongo::BSONObjMaxInternalSize || !mongo::validateBSON(data, size).isOK())
        return {};
    return bson::BSONObj(data).getOwned();
}

void CDatabase::commit(const std::vector<CChange>& changes)
{
    execute("BEGIN IMMEDIATE");
    auto rollback = qScopeGuard([this] { sqlite3_exec(m_pConnection.get(), "ROLLBACK", nullptr, nullptr, nullptr); });
    for (const CChange& change : changes)
        apply(change);
    execute("COMMIT");
    rollback.dismiss();
}

void CDatabase::reorganise()
{
    // quick_check would not compare the index with the table, and every read goes through the index.
    if (const std::string verdict = firstValueOf("PRAGMA integrity_check(1)"); verdict != "ok")
        throw CDatabaseError(verdict, true);
    if (firstValueOf("SELECT freelist_count * 4 > page_count FROM pragma_freelist_count, pragma_page_count") == "1")
        execute("VACUUM");
}

void CDatabase::apply(const CChange& change)
{
    if (!change.key)
        return execute("DELETE FROM objects");

    sqlite3_stmt* insert = m_pInsert.get();
    const auto reset = qScopeGuard([insert] { sqlite3_reset(insert); });
    check(sqlite3_bind_text64(insert, 1, change.key->data(), change.key->size(), SQLITE_STATIC, SQLITE_UTF8));
    check(sqlite3_bind_blob(insert, 2, change.object.objdata(), change.object.objsize(), SQLITE_STATIC));
    check(sqlite3_step(insert));
}

CDatabase::Statement CDatabase::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(m_pConnection.get(), sql, -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

void CDatabase::execute(const char* sql)
{
    check(sqlite3_exec(m_pConnection.get(), sql, nullptr, nullptr, nullptr));
}

std::string CDatabase::firstValueOf(const char* sql)
{
    const Statement statement = prepare(sql);
    check(sqlite3_step(statement.get()));
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int CDatabase::check(int result) const
{
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return result;

    // The constructor's statements never change, so an SQL error in one means a bad header or a bad schema.
    const bool isOpening = !m_pInsert;
    const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || (result == SQLITE_ERROR && isOpening);
    throw CDatabaseError(sqlite3_errmsg(m_pConnection.get()), damaged);
}

} // namespace persist
