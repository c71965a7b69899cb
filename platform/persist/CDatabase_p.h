#pragma once

#include <ksplatform/bson/Bson.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace persist {

/// Stores an object under a key or, without a key, removes every object.
struct CChange
{
    std::optional<std::string> key;
    bson::BSONObj object;
};

class CDatabaseError : public std::runtime_error
{
public:
    CDatabaseError(const std::string& message, bool damaged) : std::runtime_error(message), m_bDamaged(damaged) {}

    /// True when the file itself is bad, so that trying again cannot help.
    bool isDamage() const { return m_bDamaged; }

private:
    bool m_bDamaged;
};

/// One open SQLite file of keyed objects. Every failure is a CDatabaseError. For one thread at a time.
class CDatabase
{
public:
    /// Opens the file, creating it and its directory when they are missing.
    explicit CDatabase(const std::string& path);

    /// An empty object when nothing, or no valid BSON, is stored under the key.
    bson::BSONObj read(const std::string& key);

    /// Applies all of the changes or none, and returns once they are on the disk.
    void commit(const std::vector<CChange>& changes);

    /// Checks the file's structure, and shrinks the file when much of it is unused.
    void reorganise();

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void apply(const CChange& change);
    Statement prepare(const char* sql);
    void execute(const char* sql);
    std::string firstValueOf(const char* sql);
    int check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_pConnection;
    Statement m_pSelect;
    Statement m_pInsert;
};

} // namespace persist
