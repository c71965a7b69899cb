#pragma once

#include <ksenv_export.h>
#include <ksplatform/time/Dates.h>

#include <QObject>
#include <boost/thread/recursive_mutex.hpp>

class QTimer;

namespace KS {

// An int that is not set holds INT_MAX, a double DBL_MAX. Doubles compare with a tolerance of 1e-5; a NaN is
// neither invalid, nor zero, nor equal to anything.
KSENV_EXPORT double invalidDouble();
KSENV_EXPORT int invalidInt();
KSENV_EXPORT bool isInvalidDouble(double value);
KSENV_EXPORT bool isInvalidInt(int value);
KSENV_EXPORT bool isEqualDouble(const double& left, const double& right);
KSENV_EXPORT bool isZeroDouble(const double& value);

/// The client's clock, corrected to the trading server's time. Until start() it is the local clock.
///
/// Times are seconds on the scale of utils::getTime(). The root owns the clock. Any thread may read and start it;
/// it ticks in the event loop of the thread that created it.
class KSENV_EXPORT CTimeService : public QObject, public JW::ITimeDelegate
{
    Q_OBJECT

public:
    explicit CTimeService(QObject* parent = nullptr);
    ~CTimeService() override;

    /// Says what the server's time was when utils::getTime() gave `localTime`. `serverTime` counts unless it is
    /// invalid, then `serverSeconds`; when both are, the clock is the local one again. The latest call alone counts.
    void start(double localTime, int serverSeconds, double serverTime);

    /// Cut toward zero. A time beyond the type's range gives the nearest limit, and NaN gives 0.
    long long currentTime() const;
    double currentTimeDouble() const;
    QDateTime currentDateTime() const override;

Q_SIGNALS:
    /// The whole second has changed. Emitted by the tick, or by start() on its caller's thread; no lock is held.
    void sigTimeUpdate(int);

protected Q_SLOTS:
    void slotTimeout();

protected:
    friend class CMsgService;

    void calcTime();
    double getCurrentTimeDouble() const;

    /// The time of day as the number hhmmss.
    int getTimeString(const double& time);

private:
    mutable boost::recursive_mutex m_timeMutex;
    QTimer* m_pTimer = nullptr; ///< a Qt child
    double m_serverInitTime;
    double m_localInitTime;
    double m_cur; ///< the corrected time at the last tick
};

} // namespace KS
