#pragma once

#include <ksplatform/bson/Bson.h>

#include <memory>
#include <optional>
#include <string>

namespace persist {

/// Keyed BSON objects, one SQLite file per database: userdata/data/<database>.db.
///
/// A thread of the service commits writes in the order of the calls, so a crash leaves a prefix of them. A batch
/// that fails is logged and tried again. What is queued at exit is written. Any thread may call; nothing throws.
class KSPLATFORM_EXPORT CPersistService
{
public:
    /// Never null and never destroyed, so the service outlives all who write to it.
    static CPersistService* instance();

    /// Opens the database, creating it if need be; `startEmpty` also drops its data. False when it does not open.
    bool initDb(const std::string& database, bool startEmpty);

    /// Checks the database for damage and gives unused space back.
    void reorgGdbm(std::string database);

    /// The object last written under the key, whether or not it has reached the disk; else an empty object.
    bson::BSONObj readData(const std::string& database, const std::string& key);

    /// The same, but gives nothing instead of an empty object when the database cannot be read.
    std::optional<bson::BSONObj> tryReadData(const std::string& database, const std::string& key);

    /// Queues a write. False when the database does not open; the write is then forgotten.
    /// With `wait` the call also flushes, and returns what flush() returns.
    bool asyncWriteData(const std::string& database, const std::string& key, const bson::BSONObj& object, bool wait);

    /// Removes every key, those of queued writes included. False when the database does not open.
    bool dropAllData(const std::string& database);

    /// Commits all that is queued. False when some of it could not be written yet.
    bool flush();

private:
    class CPrivate;

    CPersistService();
    ~CPersistService();

    std::unique_ptr<CPrivate> m_pPrivate;
};

} // namespace persist
