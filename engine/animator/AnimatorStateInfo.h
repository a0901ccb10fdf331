#pragma once

#include <string>

namespace ec {

// Where an Animator is: its current state and how far that state has played.
struct AnimatorStateInfo {
    std::string name;  // empty when the animator has no controller
    // Clip loops played in the state: 0 at its start, 1 at the end of the first pass; keeps growing
    // past 1 for a one-shot clip holding its end.
    float normalizedTime = 0;

    bool IsName(const std::string& state) const { return !name.empty() && name == state; }
};

}  // namespace ec
