/*
 * Carries jobs from the main thread to workers and back through two queues guarded by one mutex.
 * Submit fills queued_, a worker runs the job unlocked and moves it to finished_, and Pump takes
 * that whole queue and resumes the awaiting tasks. Without threads, Pump takes queued_ and runs
 * the jobs itself.
 */
#include "engine/async/BackgroundPool.h"

#include <stdexcept>

namespace ec {

// A negative count is threadless too. Workers start in the body, once all the members they use are
// initialized.
BackgroundPool::BackgroundPool(int threadCount) : threadless_(threadCount <= 0) {
    for (int i = 0; i < threadCount; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

BackgroundPool::~BackgroundPool() { Shutdown(); }

void BackgroundPool::Submit(const std::shared_ptr<BackgroundJob>& job, coroutine_handle<> frame,
                            TaskRoot& waiter) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Thrown before the job or waiter is touched, so a refused task is not left marked as
        // held.
        if (stopping_) throw std::runtime_error("background pool is shut down");
        job->frame = frame;
        job->waiter = &waiter;
        waiter.MarkHeld();
        queued_.push_back(job);
    }
    wake_.notify_one();
}

void BackgroundPool::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Stopping wins over queued work: jobs not yet begun stay in queued_ for Shutdown to
        // abandon.
        if (stopping_) return;
        std::shared_ptr<BackgroundJob> job = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        job->Execute();
        lock.lock();
        // Failed jobs come here too, since Execute stores the exception instead of letting it end
        // the thread.
        finished_.push_back(std::move(job));
        finishedWake_.notify_all();
    }
}

void BackgroundPool::WaitForWork(std::chrono::steady_clock::time_point deadline) {
    if (threadless_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    finishedWake_.wait_until(lock, deadline, [this] { return stopping_ || !finished_.empty(); });
}

void BackgroundPool::Pump() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap leaves an empty queue behind, and the lock is released before any task resumes,
        // because a resumed task may call Submit, which takes the same mutex.
        delivering_.swap(threadless_ ? queued_ : finished_);
    }
    if (threadless_)
        for (const std::shared_ptr<BackgroundJob>& job : delivering_) job->Execute();
    // Resumed tasks may queue more work; it waits for the next Pump.
    for (const std::shared_ptr<BackgroundJob>& job : delivering_) Deliver(*job);
    delivering_.clear();
}

void BackgroundPool::Deliver(BackgroundJob& job) {
    TaskRoot* waiter = std::exchange(job.waiter, nullptr);
    if (waiter->TakeHeldResume()) job.frame.resume();
}

void BackgroundPool::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    finishedWake_.notify_all();
    // A job already running is finished first and lands in finished_. After the joins no worker is
    // left, so both queues are emptied without the lock.
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    AbandonAll(queued_);
    AbandonAll(finished_);
}

void BackgroundPool::AbandonAll(std::deque<std::shared_ptr<BackgroundJob>>& jobs) {
    for (const std::shared_ptr<BackgroundJob>& job : jobs)
        if (TaskRoot* waiter = std::exchange(job->waiter, nullptr)) waiter->Abandon();
    jobs.clear();
}

}  // namespace ec
