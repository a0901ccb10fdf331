#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/CompletionState.h"
#include "engine/async/Coroutine.h"
#include "engine/async/EngineAwaitable.h"
#include "engine/async/Task.h"
#include "engine/async/TaskRoot.h"

namespace ec {

// Completes a Task<T> from a main-thread callback (HTTP completion, page opened). GetTask() hands
// out the one task; SetResult / SetException complete it and resume its awaiter inside the call.
// Destroying the source before it completes abandons the awaiter: its frames are destroyed at the
// next phase run and it never resumes. Move-only; main thread only.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<State>()) {}
    ~TaskCompletionSource() {
        if (state_ && !state_->IsCompleted()) state_->Abandon();
    }
    TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
        if (this != &other) {
            if (state_ && !state_->IsCompleted()) state_->Abandon();
            state_ = std::move(other.state_);
        }
        return *this;
    }

    // Throws std::logic_error when called twice.
    Task<T> GetTask() {
        state_->TakeTask();
        return Wait(state_);
    }

    // Each throws std::logic_error when the source already completed.
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(std::type_identity_t<U> value) {
        state_->CheckNotCompleted();
        state_->value.emplace(std::move(value));
        state_->Complete(nullptr);
    }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() { state_->Complete(nullptr); }
    void SetException(std::exception_ptr error) { state_->Complete(std::move(error)); }

private:
    struct Empty {};
    struct State : CompletionState {
        std::optional<std::conditional_t<std::is_void_v<T>, Empty, T>> value;
    };

    class Awaiter : public EngineAwaitable {
    public:
        explicit Awaiter(State& state) : state_(state) {}
        bool await_ready() const noexcept { return state_.IsCompleted(); }
        template <class Promise>
        void await_suspend(coroutine_handle<Promise> frame) const {
            state_.Await(frame, *frame.promise().Root());
        }
        void await_resume() const noexcept {}

    private:
        State& state_;
    };

    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Awaiter(*state);
        state->RethrowError();
        if constexpr (!std::is_void_v<T>) co_return std::move(*state->value);
    }

    std::shared_ptr<State> state_;
};

}  // namespace ec
