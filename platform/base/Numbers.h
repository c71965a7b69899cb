#pragma once

#include <cmath>
#include <limits>

namespace utils {

/// `value` cut toward zero. Unlike a cast this is defined for every double: what does not fit gives the nearest
/// limit, and NaN gives 0.
template <class Integer>
Integer truncateTo(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<Integer>(value);
}

} // namespace utils
