#pragma once

#include <utility>
#include <vector>

namespace ec {

struct Keyframe {
    float time = 0;  // seconds into the clip
    float value = 0;
};

// One animated value: linear between keys, the first key's value before it, the last key's after it.
class KeyframeTrack {
public:
    KeyframeTrack() = default;
    // `keys` must have strictly rising times (the clip reader checks this).
    explicit KeyframeTrack(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

    bool Empty() const { return keys_.empty(); }
    // The value at `time`; `neutral` when the track has no keys.
    float Evaluate(float time, float neutral) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace ec
