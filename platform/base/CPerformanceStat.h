#pragma once

#include <ksplatform/base/CSingletonT.h>

namespace utils {

/// The root starts the client's performance statistics here. Nothing asks for any, so none are kept.
class KSPLATFORM_EXPORT CPerformanceStat
{
public:
    void init() {}
};

extern template class CSingletonT<CPerformanceStat>;

} // namespace utils
