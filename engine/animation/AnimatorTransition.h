#pragma once

#include <optional>
#include <vector>

namespace ec {

// One test on a parameter; `parameter` indexes the controller's parameters.
struct AnimatorCondition {
    enum class Mode { IsTrue, IsFalse, TriggerSet, Greater, Less, Equals, NotEquals };
    int parameter = 0;
    Mode mode = Mode::IsTrue;
    float number = 0;  // threshold of a float parameter
    int whole = 0;     // threshold of an int parameter
};

// A switch from one state (or from any state) to another, taken when all conditions hold and, with
// an exit time, once the state has played that fraction of its clip. Switches at once (no blending).
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalized time of the source state
    bool toSelf = false;            // for any-state transitions: may restart the state it leads to
};

}  // namespace ec
