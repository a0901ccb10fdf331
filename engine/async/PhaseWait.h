#pragma once

#include "engine/async/Coroutine.h"
#include "engine/async/EngineAwaitable.h"
#include "engine/async/Phase.h"
#include "engine/async/Scheduler.h"

namespace ec {

// Resumes the awaiting task at the next run of a phase (never the run in progress).
class PhaseWait : public EngineAwaitable {
public:
    explicit PhaseWait(Phase phase) : phase_(phase) {}

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(coroutine_handle<Promise> frame) const {
        frame.promise().GetScheduler()->QueuePhase(phase_, frame, frame.promise().Outer());
    }
    void await_resume() const noexcept {}

private:
    Phase phase_;
};

// co_await NextPhase(Phase::EndOfUpdate) in a loop turns exactly once per frame.
inline PhaseWait NextPhase(Phase phase) { return PhaseWait(phase); }

}  // namespace ec
