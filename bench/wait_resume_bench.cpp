// Resuming pending one-frame waits against calling stored callbacks that do the same work.
// A: 10,000 tasks each awaiting NextPhase(Update) in a loop, resumed by one RunPhase.
// B: 10,000 std::function callbacks, called once each.
// Interleaved rounds in one process, order swapped each round; the ratio is the median of the
// per-round ratios. An A/A control pits two equal schedulers against each other.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/async/PhaseWait.h"
#include "engine/async/Scheduler.h"
#include "engine/async/StartTask.h"
#include "bench/AllocationCounter.h"
#include "bench/Goal.h"
#include "bench/Interleaved.h"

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

struct CallbackSide {
    std::vector<long> counters = std::vector<long>(Waits, 0);
    std::vector<std::function<void()>> callbacks;

    CallbackSide() {
        callbacks.reserve(Waits);
        for (long& slot : counters) callbacks.emplace_back([&slot] { ++slot; });
    }
    double Run() {
        const Clock::time_point start = Clock::now();
        for (const std::function<void()>& callback : callbacks) callback();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};


bool AllEqual(const std::vector<long>& counters, long expected) {
    return std::all_of(counters.begin(), counters.end(), [expected](long c) { return c == expected; });
}

}  // namespace

int main() {
    // Scope order matters: schedulers end before the sides that own the counters they write.
    CallbackSide callbacks;
    WaitSide control;
    WaitSide waits;

    // Warm-up: queues reach their steady capacity.
    for (int i = 0; i < 5; ++i) {
        waits.Run();
        control.Run();
        callbacks.Run();
    }
    waits.allocationsInRuns = 0;
    control.allocationsInRuns = 0;
    std::vector<double> controlTimes;
    std::vector<double> controlTimesB;
    const double controlRatio = bench::Median(bench::InterleavedRatios(waits, control, Rounds, &controlTimes, &controlTimesB));

    std::vector<double> waitTimes;
    std::vector<double> callbackTimes;
    const double ratio = bench::Median(bench::InterleavedRatios(waits, callbacks, Rounds, &waitTimes, &callbackTimes));

    const long runs = 5 + 2 * Rounds;
    const bool sameWork = AllEqual(waits.counters, runs) && AllEqual(callbacks.counters, 5 + Rounds) &&
                          AllEqual(control.counters, 5 + Rounds);
    std::printf("wait_resume: %d pending waits, %d rounds\n", Waits, Rounds);
    std::printf("A/A control (two equal schedulers): median ratio %.3f\n", controlRatio);
    std::printf("resume all waits: median %.1f us; call all callbacks: median %.1f us\n", bench::Median(waitTimes),
                bench::Median(callbackTimes));
    std::printf("allocations while resuming, after warm-up: %ld\n",
                waits.allocationsInRuns + control.allocationsInRuns);
    std::printf("both sides did the same work: %s\n", sameWork ? "yes" : "NO");
    if (!sameWork) return 1;
    bench::GoalAtMost("wait_resume_ratio", ratio, "x", 3, 2);
    return bench::GoalsExitStatus();
}
