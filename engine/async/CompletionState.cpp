/*
 * Joins a completion with one waiting task: Await stores the frame and its root, then Complete
 * resumes the task or Abandon gives it up. Either one takes waiter_ out by exchange, so the task
 * is released once.
 */
#include "engine/async/CompletionState.h"

#include <stdexcept>
#include <utility>

#include "engine/async/TaskRoot.h"

namespace ec {

void CompletionState::TakeTask() {
    if (taken_) throw std::logic_error("the task of a completion source can be taken once");
    taken_ = true;
}

void CompletionState::CheckNotCompleted() const {
    if (completed_) throw std::logic_error("completion source already completed");
}

void CompletionState::Await(coroutine_handle<> frame, TaskRoot& root) {
    root.MarkHeld();
    if (abandoned_) {
        root.Abandon();
        return;
    }
    frame_ = frame;
    waiter_ = &root;
}

void CompletionState::Complete(std::exception_ptr error) {
    CheckNotCompleted();
    // The outcome is stored before the resume, because the task runs on inside this call.
    completed_ = true;
    error_ = std::move(error);
    TaskRoot* waiter = std::exchange(waiter_, nullptr);
    // The resumed task may destroy the source and this state: nothing here is touched afterwards.
    if (waiter && waiter->TakeHeldResume()) frame_.resume();
}

void CompletionState::Abandon() {
    abandoned_ = true;
    if (TaskRoot* waiter = std::exchange(waiter_, nullptr)) waiter->Abandon();
}

}  // namespace ec
