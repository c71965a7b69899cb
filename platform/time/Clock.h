#pragma once

#include <ksplatform_export.h>

#include <chrono>

// Clocks and pauses. Everything here may be called from any thread.

namespace utils {

/// Seconds since 1970-01-01 UTC, with their fraction.
KSPLATFORM_EXPORT double getTime();

/// Seconds on a clock that never goes back; only differences mean something.
KSPLATFORM_EXPORT double clock();

/// Blocks the calling thread.
KSPLATFORM_EXPORT void sleep(double seconds);

/// What to hand a timer or a timed wait that is to last `seconds`.
KSPLATFORM_EXPORT std::chrono::microseconds waitDuration(double seconds);

/// Where the functions above get their answers. Tests replace it to stop the clocks or to shorten pauses.
class KSPLATFORM_EXPORT ITimeSource
{
public:
    virtual ~ITimeSource() = default;
    virtual double wallSeconds() = 0;
    virtual double steadySeconds() = 0;
    virtual double realSecondsFor(double pause) = 0;
};

/// Replaces the system's clocks; null brings them back. The source is not owned and must outlive its use.
KSPLATFORM_EXPORT void setTimeSource(ITimeSource* source);

} // namespace utils
