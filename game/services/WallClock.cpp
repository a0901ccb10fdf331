#include "game/services/WallClock.h"

#include <ctime>
#include <stdexcept>

namespace game {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Seconds from 1601-01-01 to 1970-01-01, both UTC.
constexpr std::int64_t kFileTimeEpochOffsetSeconds = 11'644'473'600;

}  // namespace

std::int64_t WallClock::UtcFileTime(std::chrono::system_clock::time_point instant) {
    // Flooring sends a part tick to the earlier tick, also before 1970.
    const Ticks sinceUnixEpoch = std::chrono::floor<Ticks>(instant.time_since_epoch());
    return sinceUnixEpoch.count() + kFileTimeEpochOffsetSeconds * 10'000'000;
}

std::int32_t WallClock::LocalDayOfYear(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        throw std::runtime_error("the local calendar date of the clock is unknown");
    }
    // tm_yday counts from 0, so 31 December of a leap year gives 365 + 1 = 366.
    return local.tm_yday + 1;
}

}  // namespace game
