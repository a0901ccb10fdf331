/*
 * Finishing, cancelling and abandoning a started task all meet here, and DestroyFrames is the one
 * place its coroutine frames are freed. Cancelling or abandoning only marks the task and passes it
 * to the scheduler's Reap while its frames live. The root can outlast those frames, until
 * ReleaseIfUnused finds nothing still using it.
 */
#include "engine/async/TaskRoot.h"

#include <exception>
#include <string>

#include "engine/async/Scheduler.h"
#include "engine/base/RunFailures.h"

namespace ec {
namespace {

std::string ErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

TaskRoot::TaskRoot(Scheduler& scheduler, coroutine_handle<> frame, TaskPromiseBase& outer,
                   CancellationToken token)
    : scheduler_(scheduler), frame_(frame), outer_(outer), token_(std::move(token)) {
    if (token_.State()) token_.State()->Register(*this);
}

void TaskRoot::MarkCancelled() {
    cancelled_ = true;
    // The outer promise lives inside the frame, so it must not be touched once the frame is gone.
    if (frameAlive_) outer_.MarkCancelled();
}

void TaskRoot::OnCancelled() {
    if (cancelled_) return;
    MarkCancelled();
    if (frameAlive_) scheduler_.Reap(*this);
}

void TaskRoot::Abandon() {
    held_ = false;
    MarkCancelled();
    if (frameAlive_)
        scheduler_.Reap(*this);
    else
        ReleaseIfUnused();
}

void TaskRoot::DropCancelled() {
    if (frameAlive_)
        DestroyFrame();
    else
        ReleaseIfUnused();
}

void TaskRoot::DestroyFrame() {
    MarkCancelled();
    DestroyFrames();
}

void TaskRoot::Finish(const std::exception_ptr& error) {
    // A cancelled task is abandoned quietly, whatever it did after the cancel.
    if (error && !cancelled_) RunFailures::Report("unhandled error in task: " + ErrorMessage(error));
    DestroyFrames();
}

void TaskRoot::DestroyFrames() {
    // Cleared first so that an Abandon arriving from a frame's destructor skips Reap; destroying_
    // then holds off the delete until destroy returns.
    frameAlive_ = false;
    if (token_.State()) token_.State()->Unregister(*this);
    scheduler_.Unlink(*this);
    // Destructors in the frames may reach this root again (a completion source it awaits).
    destroying_ = true;
    frame_.destroy();
    destroying_ = false;
    ReleaseIfUnused();
}

// May delete this object, so callers touch no member afterwards.
void TaskRoot::ReleaseIfUnused() {
    if (!frameAlive_ && !held_ && !inReap && !destroying_) delete this;
}

}  // namespace ec
