#pragma once

#include <ksplatform/base/CSingletonT.h>

#include <optional>

namespace utils {

/// How long the client has been running. For the host's thread.
class KSPLATFORM_EXPORT CPerformanceStat
{
public:
    /// Starts the measurement anew.
    void init();

    /// Seconds since init(); 0 before it.
    double elapsedSeconds() const;

private:
    std::optional<double> m_startClock;
};

extern template class CSingletonT<CPerformanceStat>;

} // namespace utils
