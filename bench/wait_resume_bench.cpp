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

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The replacements pair malloc with free; GCC cannot see that through inlined new/delete pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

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
        const long allocationsBefore = allocations.load(std::memory_order_relaxed);
        const Clock::time_point start = Clock::now();
        scheduler->RunPhase(ec::Phase::Update);
        const Clock::time_point end = Clock::now();
        allocationsInRuns += allocations.load(std::memory_order_relaxed) - allocationsBefore;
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class First, class Second>
std::vector<double> Ratios(First& a, Second& b, std::vector<double>* aTimes, std::vector<double>* bTimes) {
    std::vector<double> ratios;
    ratios.reserve(Rounds);
    aTimes->reserve(Rounds);
    bTimes->reserve(Rounds);
    for (int round = 0; round < Rounds; ++round) {
        double ta = 0.0;
        double tb = 0.0;
        if (round % 2 == 0) {
            ta = a.Run();
            tb = b.Run();
        } else {
            tb = b.Run();
            ta = a.Run();
        }
        aTimes->push_back(ta);
        bTimes->push_back(tb);
        ratios.push_back(ta / tb);
    }
    return ratios;
}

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
    const double controlRatio = Median(Ratios(waits, control, &controlTimes, &controlTimesB));

    std::vector<double> waitTimes;
    std::vector<double> callbackTimes;
    const double ratio = Median(Ratios(waits, callbacks, &waitTimes, &callbackTimes));

    const long runs = 5 + 2 * Rounds;
    const bool sameWork = AllEqual(waits.counters, runs) && AllEqual(callbacks.counters, 5 + Rounds) &&
                          AllEqual(control.counters, 5 + Rounds);
    std::printf("wait_resume: %d pending waits, %d rounds\n", Waits, Rounds);
    std::printf("A/A control (two equal schedulers): median ratio %.3f\n", controlRatio);
    std::printf("resume all waits: median %.1f us; call all callbacks: median %.1f us\n", Median(waitTimes),
                Median(callbackTimes));
    std::printf("allocations while resuming, after warm-up: %ld\n",
                waits.allocationsInRuns + control.allocationsInRuns);
    std::printf("both sides did the same work: %s\n", sameWork ? "yes" : "NO");
    if (!sameWork) return 1;
    std::printf("BENCH wait_resume_ratio %.2f x goal <= 3\n", ratio);
    return 0;
}
