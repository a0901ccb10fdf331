#pragma once

#include <exception>

#include "engine/async/CancellationListener.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Coroutine.h"
#include "engine/async/TaskPromiseBase.h"

namespace ec {

class Scheduler;

// Bookkeeping for one task started with StartTask (engine internal): its outermost frame and the
// cancelled flag that every resume point reads. A suspended task has exactly one resume entry:
// in a scheduler queue (the scheduler drops it when it reaps the task) or held by a completion
// source or background job ("held"; the root outlives its frames until the holder lets go).
class TaskRoot final : public CancellationListener {
public:
    TaskRoot(Scheduler& scheduler, coroutine_handle<> frame, TaskPromiseBase& outer, CancellationToken token);
    TaskRoot(const TaskRoot&) = delete;
    TaskRoot& operator=(const TaskRoot&) = delete;

    bool IsFrameAlive() const { return frameAlive_; }

    // A completion source or background job takes the task's entry, and later consumes it (true:
    // resume the frame now; false: the task was cancelled and must not resume) or drops it without
    // resuming (Abandon: the task is cancelled, its frames destroyed at the next phase run).
    void MarkHeld() { held_ = true; }
    bool TakeHeldResume() {
        held_ = false;
        if (!cancelled_) [[likely]]
            return true;
        DropCancelled();
        return false;
    }
    void Abandon();

    // A cancelled task's resume entry is consumed: its frames are destroyed if still alive.
    void DropCancelled();

    // Destroys every frame of the task (it must be suspended) and marks it cancelled.
    void DestroyFrame();

    // The outermost frame reached its end; logs an error nobody awaited and frees the frames.
    void Finish(const std::exception_ptr& error);

    void OnCancelled() override;

    // Scheduler bookkeeping.
    bool inReap = false;
    TaskRoot* previousLive = nullptr;
    TaskRoot* nextLive = nullptr;
    void ReleaseIfUnused();

private:
    ~TaskRoot() = default;
    void MarkCancelled();
    void DestroyFrames();

    bool cancelled_ = false;
    bool frameAlive_ = true;
    bool held_ = false;
    bool destroying_ = false;
    Scheduler& scheduler_;
    coroutine_handle<> frame_;
    TaskPromiseBase& outer_;
    CancellationToken token_;
};

}  // namespace ec
