// Resuming pending one-frame waits: the engine's scheduler against the same work written with plain
// C++20 coroutines and no engine.
// A: 10,000 engine tasks, each awaiting NextPhase(Update) in a loop, resumed by one RunPhase.
// B: 10,000 plain coroutines (one frame each, a minimal task type of this file), each looping on a
//    one-frame wait whose awaiter re-arms it in a pending queue of coroutine handles; one run swaps
//    the pending queue into a running one and resumes each handle. That is what a careful programmer
//    writes for "resume these every frame" without an engine: the same frames, the same suspension
//    and re-queueing each frame, no cancellation, no phases, no clocks. The engine's extra work is
//    what the ratio measures: its cancelled check and the outermost frame it carries with each entry.
// Interleaved rounds in one process, order swapped each round; the ratio is the median of the
// per-round ratios. An A/A control pits two equal schedulers against each other.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/async/Coroutine.h"
#include "engine/async/PhaseWait.h"
#include "engine/async/Scheduler.h"
#include "engine/async/StartTask.h"

namespace {

constexpr int Waits = 10000;
constexpr int Rounds = 301;

using Clock = std::chrono::steady_clock;

ec::Task<void> EveryUpdate(long* slot) {
    for (;;) {
        co_await ec::NextPhase(ec::Phase::Update);
        ++*slot;
    }
}

struct WaitSide {
    std::vector<long> counters = std::vector<long>(Waits, 0);
    std::unique_ptr<ec::Scheduler> scheduler = std::make_unique<ec::Scheduler>();
    long allocationsInRuns = 0;

    WaitSide() {
        for (long& slot : counters) ec::StartTask(EveryUpdate(&slot));
    }
    double Run() {
        const long allocationsBefore = bench::Allocations();
        const Clock::time_point start = Clock::now();
        scheduler->RunPhase(ec::Phase::Update);
        const Clock::time_point end = Clock::now();
        allocationsInRuns += bench::Allocations() - allocationsBefore;
        return std::chrono::duration<double, std::micro>(end - start).count();
    }
};

// The handles waiting for the next run, and those being resumed in this one (a wait made while a
// run is in progress belongs to the next run).
struct FrameQueue {
    std::vector<ec::coroutine_handle<>> pending;
    std::vector<ec::coroutine_handle<>> running;

    void Run() {
        running.swap(pending);
        for (ec::coroutine_handle<> frame : running) frame.resume();
        running.clear();
    }
};

// A started-once coroutine that never finishes by itself; its owner destroys the frame.
struct LoopTask {
    struct promise_type {
        LoopTask get_return_object() { return {ec::coroutine_handle<promise_type>::from_promise(*this)}; }
        ec::suspend_always initial_suspend() noexcept { return {}; }
        ec::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    ec::coroutine_handle<promise_type> frame;
};

struct NextFrame {
    FrameQueue& queue;
    bool await_ready() const noexcept { return false; }
    void await_suspend(ec::coroutine_handle<> frame) const { queue.pending.push_back(frame); }
    void await_resume() const noexcept {}
};

LoopTask EveryFrame(FrameQueue& queue, long* slot) {
    for (;;) {
        co_await NextFrame{queue};
        ++*slot;
    }
}

struct CoroutineSide {
    std::vector<long> counters = std::vector<long>(Waits, 0);
    FrameQueue queue;
    std::vector<ec::coroutine_handle<>> frames;

    CoroutineSide() {
        frames.reserve(Waits);
        for (long& slot : counters) {
            LoopTask task = EveryFrame(queue, &slot);
            frames.push_back(task.frame);
            task.frame.resume();
        }
    }
    ~CoroutineSide() {
        for (ec::coroutine_handle<> frame : frames) frame.destroy();
    }
    CoroutineSide(const CoroutineSide&) = delete;
    CoroutineSide& operator=(const CoroutineSide&) = delete;

    double Run() {
        const Clock::time_point start = Clock::now();
        queue.Run();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};

bool AllEqual(const std::vector<long>& counters, long expected) {
    return std::all_of(counters.begin(), counters.end(), [expected](long c) { return c == expected; });
}

}  // namespace

int main() {
    // Scope order matters: schedulers end before the sides that own the counters they write.
    CoroutineSide coroutines;
    WaitSide control;
    WaitSide waits;

    // Warm-up: queues reach their steady capacity.
    for (int i = 0; i < 5; ++i) {
        waits.Run();
        control.Run();
        coroutines.Run();
    }
    waits.allocationsInRuns = 0;
    control.allocationsInRuns = 0;
    std::vector<double> controlTimes;
    std::vector<double> controlTimesB;
    const double controlRatio =
        bench::Median(bench::InterleavedRatios(waits, control, Rounds, &controlTimes, &controlTimesB));

    std::vector<double> waitTimes;
    std::vector<double> coroutineTimes;
    const double ratio =
        bench::Median(bench::InterleavedRatios(waits, coroutines, Rounds, &waitTimes, &coroutineTimes));

    const long runs = 5 + 2 * Rounds;
    const bool sameWork = AllEqual(waits.counters, runs) && AllEqual(coroutines.counters, 5 + Rounds) &&
                          AllEqual(control.counters, 5 + Rounds);
    std::printf("wait_resume: %d pending waits, %d rounds\n", Waits, Rounds);
    std::printf("A/A control (two equal schedulers): median ratio %.3f\n", controlRatio);
    std::printf("resume all engine waits: median %.1f us; resume all plain coroutines: median %.1f us\n",
                bench::Median(waitTimes), bench::Median(coroutineTimes));
    std::printf("allocations while resuming, after warm-up: %ld\n",
                waits.allocationsInRuns + control.allocationsInRuns);
    std::printf("both sides did the same work: %s\n", sameWork ? "yes" : "NO");
    if (!sameWork) return 1;
    bench::GoalAtMost("wait_resume_ratio", ratio, "x", 3, 2);
    return bench::GoalsExitStatus();
}
