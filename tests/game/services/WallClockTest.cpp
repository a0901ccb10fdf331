/*
 * Checks WallClock against fixed instants, so the results do not depend on when the tests run. The
 * day of the year also depends on the process time zone, which ScopedTimeZone sets for a scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/services/WallClock.h"

namespace game {

namespace {

using std::chrono::system_clock;

system_clock::time_point UnixSeconds(std::int64_t seconds) {
    return system_clock::time_point(std::chrono::seconds(seconds));
}

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // An empty optional means TZ was not set at all, which is restored by unsetting it, not by
        // an empty value.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(WallClock, FileTimeCountsTicksFrom1601) {
    EXPECT_EQ(WallClock::UtcFileTime(UnixSeconds(0)), 116'444'736'000'000'000);
    // A tick is 100 ns, so 1.5 s adds 15,000,000 ticks to the value for the Unix epoch.
    EXPECT_EQ(WallClock::UtcFileTime(UnixSeconds(1) + std::chrono::microseconds(500'000)),
              116'444'736'015'000'000);
}

TEST(WallClock, DayOfYearFollowsTheLocalCalendar) {
    const auto lastNoonOf2024 = UnixSeconds(1'735'646'400);  // 2024-12-31 12:00 UTC, a leap year
    {
        ScopedTimeZone utc("UTC0");
        EXPECT_EQ(WallClock::LocalDayOfYear(lastNoonOf2024), 366);
        // Days count from 1: 31 + 28 + 1 = 60 in a common year.
        EXPECT_EQ(WallClock::LocalDayOfYear(UnixSeconds(1'677'628'800)), 60);  // 2023-03-01 00:00 UTC
    }
    // POSIX zone offsets count westwards, so -14 means 14 hours ahead of UTC: noon on 31 December
    // is already 02:00 on 1 January.
    ScopedTimeZone farEast("XXX-14");
    EXPECT_EQ(WallClock::LocalDayOfYear(lastNoonOf2024), 1);
}

}  // namespace

}  // namespace game
