#pragma once

#include <ksenv_export.h>

#include <boost/thread/recursive_mutex.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace KS {

/// A watchdog that keeps one companion executable running, from a thread of its own.
///
/// The file daemonFile.lock, beside the host's executable, marks a companion that a watchdog has started. A watch
/// that begins adopts a running companion if the file is there, and otherwise replaces it. A companion that keeps
/// dying ends the watch silently: all watchdogs of the process share three starts in the first minute and four in
/// each later one.
///
/// The host creates and owns the watchdog. Any thread may call it; nothing is thrown or returned.
class KSENV_EXPORT CProcessDaemon
{
public:
    /// Takes the companion's full path; starts nothing.
    explicit CProcessDaemon(const std::string& path);

    /// Ends a watch that is running, and with it the companion.
    ~CProcessDaemon();

    /// Begins to watch, once an earlier watch has finished. While a watch runs, this only logs.
    void start();

    /// Ends the watch and returns when the companion is gone, or has survived several kills. With `wait` it gets
    /// three seconds to end by itself, now and in every later kill until reset() or stop(false).
    void stop(bool wait);

    /// Ends the watch without waiting, and takes another path. The ending watch kills the program at the new path;
    /// the old one runs on.
    void reset(const std::string& path);

protected:
    void run();
    void startProcess();
    void killProcess();
    void createLock();
    void removeLock();
    bool checkLock();

private:
    using Lock = std::unique_lock<boost::recursive_mutex>;

    void endWatch();
    void joinWatch();
    bool isRunning();
    std::string processPath();

    /// Returns early, with false, when the watch is ended.
    bool pause(Lock& lock, double seconds);

    boost::recursive_mutex m_daemonMutex; ///< guards the flags and the paths
    bool m_bRunning = false;
    bool m_bWaitBeforeKill = false;
    std::string m_strProcessPath;
    std::string m_strOriginPath;

    std::condition_variable_any m_watchEnded;
    std::mutex m_threadMutex; ///< guards m_thread; taken before m_daemonMutex, and never by the watch thread
    std::thread m_thread;
};

} // namespace KS
