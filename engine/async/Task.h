#pragma once

#include <utility>

#include "engine/async/Coroutine.h"
#include "engine/async/EngineAwaitable.h"
#include "engine/async/TaskPromiseBase.h"
#include "engine/async/TaskResult.h"

namespace ec {

class Scheduler;

// A lazy coroutine task. Nothing runs until it is awaited (co_await starts it and resumes the
// awaiter with its result or rethrows its exception) or handed to StartTask. Move-only; destroying
// a Task destroys its frame. Await a task once.
template <class T = void>
class [[nodiscard]] Task : public EngineAwaitable {
public:
    class promise_type : public TaskPromiseBase, public TaskResult<T> {
    public:
        Task get_return_object() noexcept {
            return Task(coroutine_handle<promise_type>::from_promise(*this));
        }
        T TakeResult() {
            Rethrow();
            return this->TakeValue();
        }
    };

    class Awaiter {
    public:
        explicit Awaiter(coroutine_handle<promise_type> child) : child_(child) {}
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        bool await_suspend(coroutine_handle<Promise> parent) const noexcept {
            child_.promise().AttachAwaiter(parent, parent.promise());
            return child_.promise().StartInline(child_);
        }
        T await_resume() const { return child_.promise().TakeResult(); }

    private:
        coroutine_handle<promise_type> child_;
    };

    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    Awaiter operator co_await() const& noexcept { return Awaiter(frame_); }
    Awaiter operator co_await() const&& noexcept { return Awaiter(frame_); }

private:
    friend class Scheduler;
    explicit Task(coroutine_handle<promise_type> frame) : frame_(frame) {}
    coroutine_handle<promise_type> Release() noexcept { return std::exchange(frame_, {}); }
    void Reset() noexcept {
        if (frame_) frame_.destroy();
        frame_ = {};
    }

    coroutine_handle<promise_type> frame_;
};

}  // namespace ec
