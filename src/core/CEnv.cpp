#include <ksenv/CEnv.h>

#include <ksplatform/base/CPerformanceStat.h>

#include <utility>

template class utils::CSingletonT<KS::CEnv>;

namespace KS {

void CEnv::init()
{
    if (std::exchange(m_bInit, true))
        return;

    utils::CSingletonT<utils::CPerformanceStat>::instance()->init();
}

} // namespace KS
