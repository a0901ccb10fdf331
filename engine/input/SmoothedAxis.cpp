/*
 * Moves a value towards its target by at most rate times time per step.
 */
#include "engine/input/SmoothedAxis.h"

#include <algorithm>
#include <cmath>

namespace ec {

SmoothedAxis::SmoothedAxis(float sensitivity, float gravity, bool snap)
    : sensitivity_(sensitivity), gravity_(gravity), snap_(snap) {}

void SmoothedAxis::Step(float target, float seconds) {
    if (snap_ && target * value_ < 0) value_ = 0;
    // From 0.5 towards 1 at sensitivity 3, 0.1 seconds gives 0.8.
    const bool rising = target * value_ >= 0 && std::fabs(target) > std::fabs(value_);
    const float step = (rising ? sensitivity_ : gravity_) * std::max(seconds, 0.0f);
    // min and max stop the value at the target.
    value_ = target > value_ ? std::min(value_ + step, target) : std::max(value_ - step, target);
}

}  // namespace ec
