#pragma once

#include <chrono>
#include <cstdint>

namespace game {

// Calendar readings of a wall-clock instant, for the analytics identifiers.
class WallClock {
public:
    // 100-ns ticks since 1 January 1601, UTC.
    static std::int64_t UtcFileTime(std::chrono::system_clock::time_point instant);
    // Day of the year in the local calendar (time zone of the process), 1 to 366.
    static std::int32_t LocalDayOfYear(std::chrono::system_clock::time_point instant);
};

}  // namespace game
