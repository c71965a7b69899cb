#include "services/Sntp.h"

#include <QtEndian>

namespace KS::sntp {
namespace {

constexpr std::uint32_t kSecondsFrom1900To1970 = 2'208'988'800;
constexpr std::uint8_t kVersion3Client = 0x1B;
constexpr int kServerMode = 4;
constexpr int kLeapUnsynchronised = 3;
constexpr int kTransmitSeconds = 40;
constexpr int kTransmitFraction = 44;

/// fraction × 10^6 / 2^32, without leaving 32 bits.
std::uint32_t microsecondsOf(std::uint32_t fraction)
{
    return (fraction >> 12) - 759 * (((fraction >> 10) + 32768) >> 16);
}

} // namespace

std::array<std::uint8_t, kPacketSize> request(long long unixSeconds)
{
    std::array<std::uint8_t, kPacketSize> packet{kVersion3Client};
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(unixSeconds) + kSecondsFrom1900To1970,
                                &packet[kTransmitSeconds]);
    return packet;
}

std::optional<boost::xtime> transmitTime(const std::uint8_t* datagram, std::size_t size)
{
    if (size < kPacketSize)
        return std::nullopt;

    const int leapIndicator = datagram[0] >> 6;
    const int mode = datagram[0] & 7;
    const int stratum = datagram[1];
    const auto seconds = qFromBigEndian<std::uint32_t>(datagram + kTransmitSeconds);
    const auto fraction = qFromBigEndian<std::uint32_t>(datagram + kTransmitFraction);
    if (mode != kServerMode || leapIndicator == kLeapUnsynchronised || stratum == 0 || (seconds == 0 && fraction == 0))
        return std::nullopt;

    // The subtraction wraps on purpose: that is what carries the timestamps of 2036 and later.
    return boost::xtime{seconds - kSecondsFrom1900To1970, 1000L * microsecondsOf(fraction)};
}

} // namespace KS::sntp
