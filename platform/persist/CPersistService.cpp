#include <ksplatform/persist/CPersistService.h>

#include <ksplatform/files/Paths.h>
#include <ksplatform/log/CLogCenter.h>
#include <ksplatform/persist/CStore_p.h>
#include <ksplatform/time/Clock.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace persist {
namespace {

constexpr double kRetrySeconds = 5.0;

} // namespace

/// Two locks, so that queueing never waits for the disk. m_storesMutex is taken first.
class CPersistService::CPrivate
{
public:
    /// Runs `operation` on the database's store, after handing it everything that is queued.
    template <class Operation>
    auto withStore(const std::string& database, Operation operation)
    {
        const std::lock_guard lock(m_storesMutex);
        if (hasQueued())
            commitQueued();
        return operation(store(database));
    }

    bool open(const std::string& database)
    {
        const std::lock_guard storesLock(m_storesMutex);
        if (!store(database).open())
            return false;

        const std::lock_guard queueLock(m_queueMutex);
        m_queues[database];
        if (!m_bExiting && !m_writer.joinable())
            m_writer = std::thread(&CPrivate::runWriter, this);
        return true;
    }

    bool enqueue(const std::string& database, CChange change)
    {
        std::unique_lock lock(m_queueMutex);
        if (m_queues.count(database) == 0) {
            lock.unlock();
            if (!open(database))
                return false;
            lock.lock();
        }

        m_queues[database].push_back(std::move(change));
        if (!std::exchange(m_bQueued, true))
            m_wake.notify_one();

        const bool hasWriter = !m_bExiting;
        lock.unlock();
        return hasWriter || flush();
    }

    bool flush()
    {
        const std::lock_guard lock(m_storesMutex);
        return commitQueued();
    }

    /// Ends the writer and drains the queue. Whoever writes later, a static destructor say, waits for the disk.
    void prepareForExit()
    {
        {
            const std::lock_guard lock(m_queueMutex);
            m_bExiting = true;
        }
        m_wake.notify_one();
        if (m_writer.joinable())
            m_writer.join();

        const std::lock_guard lock(m_storesMutex);
        commitQueued();
        for (auto& entry : m_stores)
            entry.second.close();
    }

private:
    CStore& store(const std::string& database)
    {
        const auto known = m_stores.find(database);
        if (known != m_stores.end())
            return known->second;
        const std::string path = utils::getInstallationDir() + "/userdata/data/" + database + ".db";
        return m_stores.try_emplace(database, path).first->second;
    }

    bool hasQueued()
    {
        const std::lock_guard lock(m_queueMutex);
        return m_bQueued;
    }

    bool commitQueued()
    {
        std::map<std::string, std::vector<CChange>> batches;
        {
            const std::lock_guard lock(m_queueMutex);
            for (auto& [database, queue] : m_queues)
                batches[database].swap(queue);
            m_bQueued = false;
        }

        bool committed = true;
        for (auto& [database, batch] : batches)
            committed &= store(database).commit(std::move(batch));

        const std::lock_guard lock(m_queueMutex);
        m_bFailed = !committed;
        if (m_bFailed)
            m_wake.notify_one();
        return committed;
    }

    void runWriter()
    {
        std::unique_lock lock(m_queueMutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_bExiting || m_bQueued || m_bFailed; });
            if (m_bFailed)
                m_wake.wait_for(lock, utils::waitDuration(kRetrySeconds), [this] { return m_bExiting || !m_bFailed; });
            if (m_bExiting)
                return;
            lock.unlock();
            flush();
            lock.lock();
        }
    }

    std::mutex m_storesMutex;
    std::map<std::string, CStore> m_stores;

    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::map<std::string, std::vector<CChange>> m_queues; ///< one for each database that has been open
    bool m_bQueued = false;
    bool m_bFailed = false;
    bool m_bExiting = false;
    std::thread m_writer;
};

CPersistService::CPersistService() : m_pPrivate(std::make_unique<CPrivate>())
{
    utils::CLogCenter::instance(); // its exit handler is to run after ours, which may have a failure to log
    std::atexit([] { instance()->m_pPrivate->prepareForExit(); });
}

CPersistService::~CPersistService() = default;

CPersistService* CPersistService::instance()
{
    static auto* service = new CPersistService;
    return service;
}

bool CPersistService::initDb(const std::string& database, bool startEmpty)
{
    return startEmpty ? dropAllData(database) : m_pPrivate->open(database);
}

void CPersistService::reorgGdbm(std::string database)
{
    m_pPrivate->withStore(database, [](CStore& store) { store.reorganise(); });
}

bson::BSONObj CPersistService::readData(const std::string& database, const std::string& key)
{
    return tryReadData(database, key).value_or(bson::BSONObj());
}

std::optional<bson::BSONObj> CPersistService::tryReadData(const std::string& database, const std::string& key)
{
    return m_pPrivate->withStore(database, [&](CStore& store) { return store.read(key); });
}

bool CPersistService::asyncWriteData(const std::string& database, const std::string& key, const bson::BSONObj& object,
                                     bool wait)
{
    return m_pPrivate->enqueue(database, {key, object.getOwned()}) && (!wait || flush());
}

bool CPersistService::dropAllData(const std::string& database)
{
    return m_pPrivate->enqueue(database, {});
}

bool CPersistService::flush()
{
    return m_pPrivate->flush();
}

} // namespace persist
