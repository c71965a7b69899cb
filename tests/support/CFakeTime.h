#pragma once

#include <ksplatform/time/Clock.h>

#include <atomic>

/// Clocks that stand still until the test moves them, and pauses that pass `speed` times faster than real ones.
/// Declare it before the objects whose threads ask for the time.
class CFakeTime : public utils::ITimeSource
{
public:
    /// 2024-03-05 09:30:05 in the sandbox's time zone.
    static constexpr double kStart = 1709602205;

    explicit CFakeTime(double speed = 1) : m_dSpeed(speed) { utils::setTimeSource(this); }
    ~CFakeTime() override { utils::setTimeSource(nullptr); }

    /// Moves both clocks on.
    void advance(double seconds)
    {
        m_dWall = m_dWall + seconds;
        m_dSteady = m_dSteady + seconds;
    }

    /// Sets the wall clock alone, as a user or a time daemon would.
    void setWallClock(double seconds) { m_dWall = seconds; }

    double wallSeconds() override { return m_dWall; }
    double steadySeconds() override { return m_dSteady; }
    double realSecondsFor(double pause) override { return pause / m_dSpeed; }

private:
    const double m_dSpeed;
    std::atomic<double> m_dWall{kStart};
    std::atomic<double> m_dSteady{1000};
};
