#pragma once

#include <string_view>

namespace ec {

// What a clip shows at one moment. The animated object keeps its own transform and applies these
// on top of it, so code may still move or mirror the object (negative scale x stays negative).
// A pose is read at once: its sprite key lies in the clip, valid while the clip lives.
struct AnimationPose {
    std::string_view
        sprite;  // sprite content key; empty when the clip has no sprite frames (keep the current one)
    float positionX = 0;  // offset, world units
    float positionY = 0;
    float rotation = 0;  // offset, degrees
    float scaleX = 1;    // multiplier
    float scaleY = 1;
};

}  // namespace ec
