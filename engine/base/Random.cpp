#include "engine/base/Random.h"

#include <mutex>
#include <random>

namespace ec {
namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

RandomState& State() {
    static RandomState state;
    return state;
}

std::uint32_t Next() {
    RandomState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return static_cast<std::uint32_t>(state.engine());
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    RandomState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draws past the last whole multiple of span are redrawn.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so the result is uniform and never reaches 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    return value < max || max <= min ? value : min;  // rounding can land on max for wide ranges
}

}  // namespace ec
