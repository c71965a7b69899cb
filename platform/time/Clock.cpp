/*
 * Serves times and pauses from the system clocks, or from a replacement source that all callers
 * share through one atomic pointer.
 */
#include <ksplatform/time/Clock.h>

#include <atomic>
#include <thread>

namespace utils {
namespace {

using Seconds = std::chrono::duration<double>;

std::atomic<ITimeSource*> g_pTimeSource{nullptr};

template <class Clock>
double secondsOn()
{
    return Seconds(Clock::now().time_since_epoch()).count();
}

} // namespace

double getTime()
{
    // Loaded once, so that a change by another thread cannot come between the null check and the
    // call.
    ITimeSource* source = g_pTimeSource;
    return source ? source->wallSeconds() : secondsOn<std::chrono::system_clock>();
}

double clock()
{
    ITimeSource* source = g_pTimeSource;
    return source ? source->steadySeconds() : secondsOn<std::chrono::steady_clock>();
}

void sleep(double seconds)
{
    std::this_thread::sleep_for(waitDuration(seconds));
}

std::chrono::microseconds waitDuration(double seconds)
{
    ITimeSource* source = g_pTimeSource;
    // Rounds to the nearest microsecond: 0.0000007 seconds become 1, not 0.
    return std::chrono::round<std::chrono::microseconds>(Seconds(source ? source->realSecondsFor(seconds) : seconds));
}

void setTimeSource(ITimeSource* source)
{
    g_pTimeSource = source;
}

} // namespace utils
