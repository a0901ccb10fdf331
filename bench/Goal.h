#pragma once

#include <cstdio>

// A benchmark's goals. Each prints its "BENCH <name> <value> <unit> goal <= <target>" line; a
// missed goal (NaN included) is said on stderr and turns GoalsExitStatus() to 1, which main
// returns, so that a run missing any goal fails.
namespace bench {

inline bool& AnyGoalMissed() {
    static bool missed = false;
    return missed;
}

// Prints the line with `decimals` digits after the point; true when value <= target.
inline bool GoalAtMost(const char* name, double value, const char* unit, double target, int decimals = 3) {
    std::printf("BENCH %s %.*f %s goal <= %g\n", name, decimals, value, unit, target);
    std::fflush(stdout);
    const bool met = value <= target;
    if (!met) {
        std::fprintf(stderr, "goal missed: %s is %.*f %s, the goal is <= %g\n", name, decimals, value, unit,
                     target);
        AnyGoalMissed() = true;
    }
    return met;
}

inline int GoalsExitStatus() { return AnyGoalMissed() ? 1 : 0; }

}  // namespace bench
