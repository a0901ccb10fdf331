#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/Coroutine.h"
#include "engine/async/EngineAwaitable.h"

namespace ec {

class Scheduler;
class TaskRoot;

// The part of every Task promise that does not depend on the result type: the awaiting frame to
// transfer to at the end, the started task this frame belongs to, and a stored exception.
//
// An awaited task starts inside its awaiter's suspension. If it finishes there, the awaiter simply
// carries on, so loops of synchronous awaits never grow the stack even where the compiler does not
// turn symmetric transfer into a tail call (sanitizer builds, WebAssembly). A task that finishes
// later transfers to its awaiter symmetrically.
class TaskPromiseBase {
public:
    // Hands control back to the awaiter at the end; a started task's outermost frame instead
    // reports an unhandled error and frees itself.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        coroutine_handle<> await_suspend(coroutine_handle<Promise> frame) const noexcept {
            return frame.promise().OnFinished();
        }
        void await_resume() const noexcept {}
    };

    suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) const noexcept {
        static_assert(std::is_base_of_v<EngineAwaitable, std::remove_cvref_t<Awaitable>>,
                      "a Task awaits only Tasks and the engine's waits; wrap other completions in a "
                      "TaskCompletionSource");
        return std::forward<Awaitable>(awaitable);
    }

    // The outermost frame of the started task this frame runs in, that task's bookkeeping, and its
    // scheduler (kept in every frame: one load fewer per wait).
    TaskPromiseBase& Outer() const noexcept { return *outer_; }
    TaskRoot* Root() const noexcept { return outer_->root_; }
    Scheduler* GetScheduler() const noexcept { return scheduler_; }
    void AttachRoot(TaskRoot* root, Scheduler* scheduler) noexcept {
        outer_ = this;
        root_ = root;
        scheduler_ = scheduler;
    }
    void AttachAwaiter(coroutine_handle<> continuation, const TaskPromiseBase& awaiter) noexcept {
        continuation_ = continuation;
        outer_ = awaiter.outer_;
        scheduler_ = awaiter.scheduler_;
    }

    // On the outermost frame: a copy of the task's cancelled flag, so that a resume point reads the
    // frame it is about to resume anyway rather than another allocation.
    bool IsCancelled() const noexcept { return cancelled_; }
    void MarkCancelled() noexcept { cancelled_ = true; }
    void Rethrow() const {
        if (error_) std::rethrow_exception(error_);
    }

    // Runs this (awaited) frame up to its first suspension; false when it already finished, so the
    // awaiter continues without suspending.
    bool StartInline(coroutine_handle<> self) noexcept {
        startingInline_ = true;
        self.resume();
        startingInline_ = false;
        return !finishedInline_;
    }

    coroutine_handle<> OnFinished() noexcept {
        if (startingInline_) {
            finishedInline_ = true;
            return noop_coroutine();
        }
        if (continuation_) [[likely]]
            return continuation_;
        FinishRoot();
        return noop_coroutine();
    }

private:
    void FinishRoot() noexcept;

    coroutine_handle<> continuation_;
    TaskPromiseBase* outer_ = nullptr;
    TaskRoot* root_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::exception_ptr error_;
    bool cancelled_ = false;
    bool startingInline_ = false;
    bool finishedInline_ = false;
};

}  // namespace ec
