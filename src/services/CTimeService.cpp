#include <ksenv/CTimeService.h>

#include "core/Log.h"

#include <ksplatform/base/Numbers.h>
#include <ksplatform/time/Clock.h>

#include <QTimer>

#include <cfloat>
#include <climits>
#include <mutex>
#include <utility>

namespace KS {
namespace {

constexpr char kLogSource[] = "CTimeService";
constexpr int kTickMs = 200;
constexpr double kTolerance = 1e-5;

long long wholeSeconds(double time)
{
    return utils::truncateTo<long long>(time);
}

} // namespace

double invalidDouble()
{
    return DBL_MAX;
}

int invalidInt()
{
    return INT_MAX;
}

bool isInvalidDouble(double value)
{
    return isEqualDouble(value, invalidDouble());
}

bool isInvalidInt(int value)
{
    return value == invalidInt();
}

bool isEqualDouble(const double& left, const double& right)
{
    return isZeroDouble(left - right);
}

bool isZeroDouble(const double& value)
{
    return std::abs(value) <= kTolerance;
}

CTimeService::CTimeService(QObject* parent)
    : QObject(parent), m_serverInitTime(utils::getTime()), m_localInitTime(m_serverInitTime), m_cur(m_serverInitTime)
{
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CTimeService::slotTimeout);
    m_pTimer->start(kTickMs);
}

CTimeService::~CTimeService() = default;

void CTimeService::start(double localTime, int serverSeconds, double serverTime)
{
    {
        const std::lock_guard lock(m_timeMutex);
        const bool hasDouble = !isInvalidDouble(serverTime);
        m_localInitTime = localTime;
        if (hasDouble || !isInvalidInt(serverSeconds)) {
            m_serverInitTime = hasDouble ? serverTime : serverSeconds;
            KS_LOG(INFO, "server time init (%1%) : local_init_time = %2%, server_init_time = %3%, diff = %4%",
                   hasDouble ? "double" : "int", getTimeString(m_localInitTime), getTimeString(m_serverInitTime),
                   m_serverInitTime - m_localInitTime);
        } else {
            m_serverInitTime = localTime;
            KS_LOG(WARN, "server time init (server invalid) : local_init_time = %1%, server_init_time = %2%",
                   getTimeString(m_localInitTime), getTimeString(m_serverInitTime));
        }
    }

    // Without the lock: a slot may call the message centre, which takes its own mutex before this one.
    calcTime();
}

long long CTimeService::currentTime() const
{
    return wholeSeconds(getCurrentTimeDouble());
}

double CTimeService::currentTimeDouble() const
{
    return getCurrentTimeDouble();
}

QDateTime CTimeService::currentDateTime() const
{
    return JW::secondToQDateTime(currentTime());
}

void CTimeService::slotTimeout()
{
    calcTime();
}

void CTimeService::calcTime()
{
    const double now = utils::getTime();
    std::unique_lock lock(m_timeMutex);
    const double current = now - m_localInitTime + m_serverInitTime;
    const double old = std::exchange(m_cur, current);
    KS_LOG(DEBUG, "old = %1%, cur = %2%, init = %3%, m_cur = %4%", getTimeString(old), getTimeString(now),
           getTimeString(m_localInitTime), getTimeString(current));
    lock.unlock();

    if (wholeSeconds(current) != wholeSeconds(old))
        Q_EMIT sigTimeUpdate(utils::truncateTo<int>(current));
}

double CTimeService::getCurrentTimeDouble() const
{
    const std::lock_guard lock(m_timeMutex);
    return utils::getTime() - m_localInitTime + m_serverInitTime;
}

int CTimeService::getTimeString(const double& time)
{
    int date = 0;
    int timeOfDay = 0;
    utils::secondsToTime(wholeSeconds(time), date, timeOfDay);
    return timeOfDay;
}

} // namespace KS
