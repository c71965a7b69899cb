#include <ksplatform/base/CPerformanceStat.h>

#include <ksplatform/time/Clock.h>

namespace utils {

template class CSingletonT<CPerformanceStat>;

void CPerformanceStat::init()
{
    m_startClock = clock();
}

double CPerformanceStat::elapsedSeconds() const
{
    return m_startClock ? clock() - *m_startClock : 0.0;
}

} // namespace utils
