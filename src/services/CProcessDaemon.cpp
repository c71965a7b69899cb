#include <ksenv/CProcessDaemon.h>

#include "core/Log.h"

#include <ksplatform/files/Paths.h>
#include <ksplatform/process/Processes.h>
#include <ksplatform/time/Clock.h>

#include <boost/filesystem/operations.hpp>

#include <fstream>

namespace KS {
namespace {

constexpr char kLogSource[] = "Daemon";

constexpr double kPollSeconds = 3.0;
constexpr double kStartUpSeconds = 6.0;
constexpr double kKillPassSeconds = 1.0;
constexpr int kWaitingPasses = 3;
constexpr int kForcedKills = 5;
constexpr double kWindowSeconds = 60.0;
constexpr int kCountedStarts = 3;

/// Counts a start and says whether it may take place. The start that opens a later window is not counted.
bool mayStart()
{
    static std::mutex s_mutex;
    static double s_lastStartClock = utils::clock();
    static int s_startCount = 0;

    const std::lock_guard lock(s_mutex);
    if (const double now = utils::clock(); now - s_lastStartClock < kWindowSeconds) {
        ++s_startCount;
    } else {
        s_startCount = 0;
        s_lastStartClock = now;
    }
    return s_startCount <= kCountedStarts;
}

std::string lockFilePath()
{
    return utils::getAppDir() + "/daemonFile.lock";
}

} // namespace

CProcessDaemon::CProcessDaemon(const std::string& path) : m_strProcessPath(path), m_strOriginPath(path) {}

CProcessDaemon::~CProcessDaemon()
{
    endWatch();
    joinWatch();
}

void CProcessDaemon::start()
{
    const std::lock_guard threadLock(m_threadMutex);
    if (isRunning()) {
        KS_LOG_BARE_ASYNC(INFO, "VIzeduzIzorur already running");
        return;
    }

    joinWatch();
    const Lock lock(m_daemonMutex);
    m_thread = std::thread(&CProcessDaemon::run, this);
    m_bRunning = true;
}

void CProcessDaemon::stop(bool wait)
{
    KS_LOG_BARE_ASYNC(INFO, "VIzeduzIzorur stop VeredeVozuv");
    const std::lock_guard threadLock(m_threadMutex);
    {
        const Lock lock(m_daemonMutex);
        endWatch();
        m_bWaitBeforeKill = wait;
        killProcess();
    }

    // The thread's closing kill must not hit a companion that the host starts next.
    joinWatch();
}

void CProcessDaemon::reset(const std::string& path)
{
    const Lock lock(m_daemonMutex);
    endWatch();
    m_strProcessPath = m_strOriginPath = path;
    m_bWaitBeforeKill = false;
}

void CProcessDaemon::run()
{
    if (!checkLock())
        killProcess();

    while (isRunning()) {
        const std::string path = processPath();
        std::string message;
        if (utils::isProcessAliveFull(path, message)) {
            Lock lock(m_daemonMutex);
            pause(lock, kPollSeconds);
        } else if (isRunning()) { // else stop() has just killed it
            KS_LOG_BARE_ASYNC(
                INFO, "VIzeduzIzorur detect process not running, start VeredeVozuv, process path: %1%, msg: %2%", path,
                message);
            startProcess();
        }
    }
    killProcess();
}

void CProcessDaemon::startProcess()
{
    if (!mayStart()) {
        endWatch();
        removeLock();
        return;
    }

    // Under the lock, so that stop() either prevents the start or finds the process.
    Lock lock(m_daemonMutex);
    if (!m_bRunning)
        return;
    utils::startProcess(m_strProcessPath, "");
    if (pause(lock, kStartUpSeconds))
        createLock();
}

void CProcessDaemon::killProcess()
{
    Lock lock(m_daemonMutex);
    const int waitingPasses = m_bWaitBeforeKill ? kWaitingPasses : 0;
    lock.unlock();

    std::string message;
    for (int pass = 0; utils::isProcessAliveFull(processPath(), message); ++pass) {
        if (pass == waitingPasses + kForcedKills) {
            KS_LOG_BARE_ASYNC(WARN, "VIzeduzIzorur cannot kill VeredeVozuv, process path: %1%", processPath());
            return;
        }
        KS_LOG_BARE_ASYNC(INFO, "VIzeduzIzorur kill VeredeVozuv");
        if (pass >= waitingPasses)
            utils::killProcessesFull(processPath());
        utils::sleep(kKillPassSeconds);
    }
    removeLock();
}

void CProcessDaemon::createLock()
{
    std::ofstream(lockFilePath(), std::ios::app).close();
}

void CProcessDaemon::removeLock()
{
    boost::system::error_code ignored;
    boost::filesystem::remove(lockFilePath(), ignored);
}

bool CProcessDaemon::checkLock()
{
    boost::system::error_code ignored;
    return boost::filesystem::exists(lockFilePath(), ignored);
}

void CProcessDaemon::endWatch()
{
    const Lock lock(m_daemonMutex);
    m_bRunning = false;
    m_watchEnded.notify_all();
}

void CProcessDaemon::joinWatch()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CProcessDaemon::isRunning()
{
    const Lock lock(m_daemonMutex);
    return m_bRunning;
}

std::string CProcessDaemon::processPath()
{
    const Lock lock(m_daemonMutex);
    return m_strProcessPath;
}

bool CProcessDaemon::pause(Lock& lock, double seconds)
{
    return !m_watchEnded.wait_for(lock, utils::waitDuration(seconds), [this] { return !m_bRunning; });
}

} // namespace KS
