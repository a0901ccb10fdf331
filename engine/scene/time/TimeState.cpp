#include "engine/scene/time/TimeState.h"

#include <algorithm>
#include <stdexcept>

namespace ec {
namespace {

// Frame times are sums of decimal fractions; a step owed up to this rounding still runs.
constexpr double StepTolerance = 1e-9;

}  // namespace

void TimeState::SetTimeScale(float scale) {
    if (!(scale >= 0)) throw std::invalid_argument("time scale must be 0 or more");
    timeScale_ = scale;
}

void TimeState::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0)) throw std::invalid_argument("fixedDeltaTime must be more than 0");
    fixedDeltaTime_ = seconds;
}

void TimeState::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0)) throw std::invalid_argument("maximumDeltaTime must be more than 0");
    maximumDeltaTime_ = seconds;
}

void TimeState::BeginFrame(double seconds) {
    unscaledDeltaTime_ = std::clamp(seconds, 0.0, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
    // A fast time scale must not turn one frame into an unbounded run of physics steps.
    owedPhysics_ += std::min(deltaTime_, maximumDeltaTime_);
}

bool TimeState::BeginPhysicsStep() {
    if (owedPhysics_ + StepTolerance < fixedDeltaTime_) return false;
    owedPhysics_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    inPhysicsStep_ = true;
    return true;
}

}  // namespace ec
