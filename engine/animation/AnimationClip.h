#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/KeyframeTrack.h"

namespace ec {

struct SpriteFrame {
    float time = 0;      // seconds into the clip
    std::string sprite;  // sprite content key
};

// A ".anim" content file: sprite frames, transform keyframe tracks and events over `Length()`
// seconds, looping or played once. Immutable once read, so one clip serves every animator using it.
class AnimationClip {
public:
    // Reads a clip from its JSON text; errors name `source` and the JSON place.
    static AnimationClip Parse(const std::string& text, const std::string& source);
    // The asset-store entry point (safe off the main thread).
    static std::shared_ptr<const AnimationClip> Decode(const std::string& key, const std::string& text);

    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    const std::vector<SpriteFrame>& SpriteFrames() const { return frames_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // The clip time `playTime` seconds after the clip started: wraps when looping, holds the end otherwise.
    float LocalTime(double playTime) const;
    // The pose at clip time `time` (clamped to the clip): the last sprite frame at or before it (the
    // first frame before that one starts), each track interpolated.
    AnimationPose Sample(float time) const;
    // Appends, in play order, every event whose play time lies in (from, to] ([from, to] when
    // `fromInclusive`); a looping clip's events come again each loop. At most kMaxLoopsPerCollect
    // loops are reported (the latest ones): a longer step is a stall, not a reason for a burst of calls.
    void CollectEvents(double from, double to, bool fromInclusive, std::vector<AnimationEvent>& out) const;

    static constexpr long long kMaxLoopsPerCollect = 64;

private:
    AnimationClip() = default;

    float length_ = 1;
    bool loop_ = false;
    std::vector<SpriteFrame> frames_;
    KeyframeTrack positionX_, positionY_, rotation_, scaleX_, scaleY_;
    std::vector<AnimationEvent> events_;  // by rising time, file order among equal times
};

}  // namespace ec
