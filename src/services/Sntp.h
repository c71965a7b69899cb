#pragma once

#include <boost/thread/xtime.hpp>

#include <array>
#include <cstdint>
#include <optional>

// The packets of SNTP (RFC 4330).

namespace KS::sntp {

inline constexpr int kPort = 123;
inline constexpr std::size_t kPacketSize = 48;

/// A client's request, sent at that many seconds after 1970.
std::array<std::uint8_t, kPacketSize> request(long long unixSeconds);

/// The moment at which a server sent this reply, between 1970 and 2106. Nothing for a datagram that is too short,
/// is no server's reply, or comes from a server that does not know the time itself.
std::optional<boost::xtime> transmitTime(const std::uint8_t* datagram, std::size_t size);

} // namespace KS::sntp
