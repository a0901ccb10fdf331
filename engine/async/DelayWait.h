#pragma once

#include "engine/async/Coroutine.h"
#include "engine/async/EngineAwaitable.h"
#include "engine/async/Phase.h"
#include "engine/async/Scheduler.h"
#include "engine/async/TimeKind.h"

namespace ec {

// Resumes the awaiting task in the first run of a phase whose clock (scaled or unscaled) has
// reached now + the delay. A delay of zero or less waits for the next run of the phase.
class DelayWait : public EngineAwaitable {
public:
    DelayWait(int milliseconds, TimeKind kind, Phase phase)
        : seconds_(milliseconds > 0 ? milliseconds / 1000.0 : 0.0), kind_(kind), phase_(phase) {}

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(coroutine_handle<Promise> frame) const {
        frame.promise().GetScheduler()->QueueDelay(phase_, kind_, seconds_, frame, frame.promise().Outer());
    }
    void await_resume() const noexcept {}

private:
    double seconds_;
    TimeKind kind_;
    Phase phase_;
};

inline DelayWait Delay(int milliseconds, TimeKind kind = TimeKind::Scaled, Phase phase = Phase::Update) {
    return DelayWait(milliseconds, kind, phase);
}

}  // namespace ec
