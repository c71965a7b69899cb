#include <ksplatform/base/CPerformanceStat.h>

template class utils::CSingletonT<utils::CPerformanceStat>;
