#pragma once

#include <ksplatform/persist/CDatabase_p.h>

#include <functional>

namespace persist {

/// A database that outlasts failures: it logs them, keeps the changes that it could not commit, and sets a
/// damaged file aside to go on with a new one. For one thread at a time.
class CStore
{
public:
    explicit CStore(std::string path) : m_strPath(std::move(path)) {}

    /// Whether the file is open, or could be opened now.
    bool open();

    /// Commits the changes kept from failed attempts and then these. On failure all of them are kept.
    bool commit(std::vector<CChange> changes);

    /// Sees the kept changes too. Nothing when the file cannot be read.
    std::optional<bson::BSONObj> read(const std::string& key);

    void reorganise();

    /// Folds the journal into the file. The next operation opens it again.
    void close() { m_database.reset(); }

private:
    bool attempt(const char* what, const std::function<void(CDatabase&)>& operation);
    bool setAside();

    std::string m_strPath;
    std::optional<CDatabase> m_database;
    std::vector<CChange> m_uncommitted;
};

} // namespace persist
