#pragma once

#include <string>

namespace ec {

// A state of a controller: the clip it plays and how fast.
struct AnimatorStateDef {
    std::string name;
    std::string clip;  // clip content key; empty for a state that shows nothing
    float speed = 1;   // clip seconds per second, >= 0
};

}  // namespace ec
