/*
 * Proves that frames with pending waits do no heap allocation once they have settled. The global
 * operator new is replaced by a counting one, 600 endless tasks are started, and warm-up frames
 * run before the counter is sampled around 100 measured frames. A turn count over the same span
 * shows that the tasks were really resuming.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/async/BackgroundPool.h"
#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/async/StartTask.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace {
// Atomic because operator new can be called from several threads at once; relaxed order is enough
// for a plain tally.
std::atomic<long> allocations{0};
}

// Counts every allocation of this test binary.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // operator new must return a non-null pointer even for size zero, whereas malloc(0) may return
    // null, so one byte is requested instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The replacements pair malloc with free; GCC cannot see that through inlined new/delete pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
// The compiler may call the sized form instead, so it has to release memory the same way.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace ec::testing {
namespace {

Task<void> EveryRun(Phase phase, long* turns) {
    for (;;) {
        co_await NextPhase(phase);
        ++*turns;
    }
}

Task<void> EveryDelay(int milliseconds, TimeKind kind, long* turns) {
    for (;;) {
        co_await Delay(milliseconds, kind);
        ++*turns;
    }
}

using SteadyFrameAllocationTest = AsyncTest;

TEST_F(SteadyFrameAllocationTest, FramesWithPendingWaitsAllocateNothing) {
    BackgroundPool pool(0);
    long turns = 0;
    const long atStart = allocations.load();
    for (int i = 0; i < 200; ++i) {
        StartTask(EveryRun(Phase::Update, &turns));
        StartTask(EveryRun(Phase::EndOfUpdate, &turns));
        // Delays range from 10 to 59 ms, so they fall due in different frames instead of all
        // together.
        StartTask(EveryDelay(10 + i % 50, i % 2 ? TimeKind::Scaled : TimeKind::Unscaled, &turns));
    }
    ASSERT_GT(allocations.load() - atStart, 600) << "the counter sees the frames being made";
    // Twenty 20 ms frames cover 400 ms, well beyond the longest delay, so the delay tasks have
    // requeued several times before counting starts.
    for (int frame = 0; frame < 20; ++frame) {
        pool.Pump();
        Frame();
    }
    const long before = allocations.load();
    const long turnsBefore = turns;
    for (int frame = 0; frame < 100; ++frame) {
        pool.Pump();
        Frame();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // The 400 phase waiters alone give 40000 turns in 100 frames. The strict comparison therefore
    // also needs turns from the delay tasks.
    EXPECT_GT(turns - turnsBefore, 100 * 400);
}

}  // namespace
}  // namespace ec::testing
