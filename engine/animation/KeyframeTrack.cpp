/*
 * Samples a keyed value at a given time: it clamps outside the keys, otherwise finds the
 * surrounding pair by binary search and blends linearly.
 */
#include "engine/animation/KeyframeTrack.h"

#include <algorithm>

namespace ec {

float KeyframeTrack::Evaluate(float time, float neutral) const {
    if (keys_.empty()) return neutral;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; it has a predecessor because time > front().time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Strictly rising key times keep the divisor above zero. Keys (1, 10) and (3, 20) at time 1.5
    // give f = 0.25 and the value 12.5.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

}  // namespace ec
