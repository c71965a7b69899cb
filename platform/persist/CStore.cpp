#include <ksplatform/persist/CStore_p.h>

#include <ksplatform/log/CLogCenter.h>

#include <algorithm>
#include <filesystem>

namespace persist {
namespace {

void logError(const std::string& text)
{
    const utils::CLogCenter* centre = utils::CLogCenter::instance();
    if (centre->logEnabled())
        centre->log(log4cxx::Level::getError(), "persist: " + text);
}

} // namespace

bool CStore::open()
{
    return attempt("open", [](CDatabase&) {});
}

bool CStore::commit(std::vector<CChange> changes)
{
    std::move(changes.begin(), changes.end(), std::back_inserter(m_uncommitted));
    if (!m_uncommitted.empty() && attempt("write", [this](CDatabase& database) { database.commit(m_uncommitted); }))
        m_uncommitted = {};
    return m_uncommitted.empty();
}

std::optional<bson::BSONObj> CStore::read(const std::string& key)
{
    const auto decides = [&](const CChange& change) { return !change.key || *change.key == key; };
    const auto latest = std::find_if(m_uncommitted.rbegin(), m_uncommitted.rend(), decides);
    if (latest != m_uncommitted.rend())
        return latest->object;

    std::optional<bson::BSONObj> object;
    attempt("read", [&](CDatabase& database) { object = database.read(key); });
    return object;
}

void CStore::reorganise()
{
    attempt("reorganise", &CDatabase::reorganise);
}

bool CStore::attempt(const char* what, const std::function<void(CDatabase&)>& operation)
{
    for (bool isNewFile = false;; isNewFile = true) {
        try {
            if (!m_database)
                m_database.emplace(m_strPath);
            operation(*m_database);
            return true;
        } catch (const CDatabaseError& error) {
            logError(std::string("cannot ") + what + ' ' + m_strPath + ": " + error.what());
            if (!error.isDamage() || isNewFile || !setAside())
                return false;
        }
    }
}

bool CStore::setAside()
{
    namespace fs = std::filesystem;
    m_database.reset();

    std::error_code error;
    std::string target;
    for (int number = 1; target.empty() || fs::exists(target, error); ++number)
        target = m_strPath + ".damaged-" + std::to_string(number);

    // The journal files go along, or they would be played into the new database.
    for (const char* suffix : {"-wal", "-shm", ""})
        fs::rename(m_strPath + suffix, target + suffix, error);
    logError(error ? "cannot set " + m_strPath + " aside: " + error.message() : "damaged file kept as " + target);
    return !error;
}

} // namespace persist
