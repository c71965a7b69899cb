#pragma once

#include <ksplatform/time/Clock.h>

#include <boost/asio/deadline_timer.hpp>

namespace KS {

/// Sets the timer, and cancels the wait that is pending on it, if any.
inline void expireAfter(boost::asio::deadline_timer& timer, double seconds)
{
    timer.expires_from_now(boost::posix_time::microseconds(utils::waitDuration(seconds).count()));
}

} // namespace KS
