#pragma once

#include <string>
#include <variant>

namespace ec {

// The optional argument an animation event passes to its operation: none, int, float or text.
using AnimationEventArgument = std::variant<std::monostate, int, float, std::string>;

// At `time` seconds into its clip, call the operation named `operation` on the animated object.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    AnimationEventArgument argument;
};

}  // namespace ec
