#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/BackgroundJob.h"
#include "engine/async/Coroutine.h"
#include "engine/async/EngineAwaitable.h"
#include "engine/async/Task.h"
#include "engine/async/TaskRoot.h"

namespace ec {

// Runs work off the main thread. Run(work) returns a task; when awaited, the work is queued, runs
// on a worker, and its result (or exception) resumes the awaiter on the main thread in the next
// Pump() (the engine pumps once per frame at the start of the update phase). With 0 threads the
// work itself runs inside Pump() on the main thread (browser build, repeatable headless runs).
// Shutdown (or destruction) joins the workers and abandons work not yet delivered: its awaiters
// never resume and their frames are destroyed at the next phase run.
class BackgroundPool {
public:
    explicit BackgroundPool(int threadCount);
    ~BackgroundPool();
    BackgroundPool(const BackgroundPool&) = delete;
    BackgroundPool& operator=(const BackgroundPool&) = delete;

    // The work must not touch main-thread state. Awaiting after Shutdown throws std::runtime_error.
    template <class Fn>
    Task<std::invoke_result_t<Fn&>> Run(Fn work);

    // Main thread: delivers finished work (threadless: runs the queued work first).
    void Pump();
    // Main thread: returns once there is work for Pump to deliver, or at the deadline, or at
    // Shutdown. Threadless it returns at once: Pump does the work itself, and a browser frame must
    // not block.
    void WaitForWork(std::chrono::steady_clock::time_point deadline);
    void Shutdown();

    bool IsThreadless() const { return threadless_; }

private:
    template <class R, class Fn>
    class Job final : public BackgroundJob {
    public:
        explicit Job(Fn work) : work_(std::move(work)) {}
        R TakeResult() {
            if (error) std::rethrow_exception(error);
            if constexpr (!std::is_void_v<R>) return std::move(*result_);
        }

    private:
        struct Empty {};
        void Work() override {
            if constexpr (std::is_void_v<R>)
                work_();
            else
                result_.emplace(work_());
        }
        Fn work_;
        std::optional<std::conditional_t<std::is_void_v<R>, Empty, R>> result_;
    };

    class JobWait : public EngineAwaitable {
    public:
        JobWait(BackgroundPool& pool, std::shared_ptr<BackgroundJob> job)
            : pool_(pool), job_(std::move(job)) {}
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(coroutine_handle<Promise> frame) const {
            pool_.Submit(job_, frame, *frame.promise().Root());
        }
        void await_resume() const noexcept {}

    private:
        BackgroundPool& pool_;
        std::shared_ptr<BackgroundJob> job_;
    };

    void Submit(const std::shared_ptr<BackgroundJob>& job, coroutine_handle<> frame, TaskRoot& waiter);
    void WorkerLoop();
    static void Deliver(BackgroundJob& job);
    static void AbandonAll(std::deque<std::shared_ptr<BackgroundJob>>& jobs);

    const bool threadless_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedWake_;
    std::deque<std::shared_ptr<BackgroundJob>> queued_;
    std::deque<std::shared_ptr<BackgroundJob>> finished_;
    std::deque<std::shared_ptr<BackgroundJob>> delivering_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

template <class Fn>
Task<std::invoke_result_t<Fn&>> BackgroundPool::Run(Fn work) {
    using R = std::invoke_result_t<Fn&>;
    auto job = std::make_shared<Job<R, Fn>>(std::move(work));
    co_await JobWait(*this, job);
    co_return job->TakeResult();
}

}  // namespace ec
