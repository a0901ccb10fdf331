#pragma once

#include <exception>

#include "engine/async/Coroutine.h"

namespace ec {

class TaskRoot;

// The untyped half of a TaskCompletionSource's shared state: completion, a stored exception and
// the one task waiting for it. Main thread only.
class CompletionState {
public:
    bool IsCompleted() const { return completed_; }

    // Marks the source's task as handed out; throws std::logic_error the second time.
    void TakeTask();

    // The waiting task suspends here. If the source is already gone it is abandoned.
    void Await(coroutine_handle<> frame, TaskRoot& root);

    // Marks it completed (throws std::logic_error if it already was) and resumes the waiting task
    // inside this call.
    void Complete(std::exception_ptr error);

    // The source went away: a waiting task is abandoned (its frames are destroyed, it never resumes).
    void Abandon();

    void RethrowError() const {
        if (error_) std::rethrow_exception(error_);
    }

    // Throws std::logic_error when already completed.
    void CheckNotCompleted() const;

protected:
    CompletionState() = default;
    ~CompletionState() = default;

private:
    coroutine_handle<> frame_;
    TaskRoot* waiter_ = nullptr;
    std::exception_ptr error_;
    bool completed_ = false;
    bool abandoned_ = false;
    bool taken_ = false;
};

}  // namespace ec
