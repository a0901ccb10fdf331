#pragma once

#include <cstdint>

namespace ec {

// The one generator behind every random draw of a run, so that `--seed N` makes a run repeatable.
// Draws are computed here from a Mersenne Twister (whose output the C++ standard fixes) rather than
// with the standard distributions, which differ between standard libraries. Safe from any thread.
class Random {
public:
    // Restarts the sequence; the same seed gives the same draws on every platform.
    static void Seed(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max).
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();
};

}  // namespace ec
