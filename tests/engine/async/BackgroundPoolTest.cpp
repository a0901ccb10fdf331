#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/async/BackgroundPool.h"
#include "engine/async/CancellationSource.h"
#include "engine/async/StartTask.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace ec::testing {
namespace {

// Must outlive both the coroutine and the work, which write to it through a pointer. An empty
// value means that no result was delivered.
struct Delivery {
    std::optional<int> value;
    std::string error;
    std::thread::id workThread;
    std::thread::id resumeThread;
    int destroyed = 0;
};

Task<void> Compute(BackgroundPool* pool, int input, Delivery* delivery) {
    FrameGuard guard(delivery->destroyed);
    try {
        Task<int> work = pool->Run([input, delivery] {
            delivery->workThread = std::this_thread::get_id();
            if (input < 0) throw std::runtime_error("bad input");
            return input * 3;
        });
        delivery->value = co_await work;
    } catch (const std::exception& e) {
        delivery->error = e.what();
    }
    delivery->resumeThread = std::this_thread::get_id();
}

// Pumps until the task resumed; the worker needs a moment.
void PumpUntilDelivered(BackgroundPool& pool, const Delivery& delivery) {
    // At most 2000 rounds of at least 1 ms each, so lost work fails the caller's check instead of
    // hanging the test.
    for (int i = 0; i < 2000 && delivery.destroyed == 0; ++i) {
        pool.Pump();
        if (delivery.destroyed == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class BackgroundPoolTest : public AsyncTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackgroundPoolTest, ResultsAndErrorsResumeTheAwaiterOnTheMainThreadAtPump) {
    BackgroundPool pool(GetParam());
    const std::thread::id mainThread = std::this_thread::get_id();
    for (int input : {4, -1}) {
        Delivery delivery;
        StartTask(Compute(&pool, input, &delivery));
        EXPECT_EQ(delivery.destroyed, 0) << "resumes only at a pump";
        // Checked in this mode alone, because a worker may be writing workThread at this very
        // moment.
        if (pool.IsThreadless()) {
            EXPECT_EQ(delivery.workThread, std::thread::id{}) << "runs only inside Pump";
        }
        PumpUntilDelivered(pool, delivery);
        ASSERT_EQ(delivery.destroyed, 1);
        EXPECT_EQ(delivery.resumeThread, mainThread);
        EXPECT_EQ(delivery.workThread == mainThread, pool.IsThreadless());
        // Input 4 gives 4 * 3 = 12 and -1 throws. Both use the same pool, so work that follows
        // could not run if an error broke it.
        if (input > 0) {
            EXPECT_EQ(delivery.value, 12);
        } else {
            EXPECT_EQ(delivery.error, "bad input");
        }
    }
}

TEST_P(BackgroundPoolTest, WaitForWorkReturnsOnceAPumpHasWorkToHandOverOrAtTheDeadline) {
    using Clock = std::chrono::steady_clock;
    BackgroundPool pool(GetParam());
    if (pool.IsThreadless()) {
        const Clock::time_point late = Clock::now() + std::chrono::seconds(30);
        pool.WaitForWork(late);
        EXPECT_LT(Clock::now(), late) << "threadless, nothing is waited for";
    } else {
        const Clock::time_point soon = Clock::now() + std::chrono::milliseconds(20);
        pool.WaitForWork(soon);
        EXPECT_GE(Clock::now(), soon) << "nothing under way: the deadline ends the wait";
    }

    Delivery delivery;
    StartTask(Compute(&pool, 2, &delivery));
    const Clock::time_point late = Clock::now() + std::chrono::seconds(30);
    pool.WaitForWork(late);
    EXPECT_LT(Clock::now(), late) << "the work ended the wait";
    pool.Pump();
    EXPECT_EQ(delivery.value, 6) << "the next pump hands it over";
}

TEST_P(BackgroundPoolTest, ACancelledAwaiterDropsItsResult) {
    BackgroundPool pool(GetParam());
    CancellationSource cancel;
    Delivery delivery;
    StartTask(Compute(&pool, 2, &delivery), cancel.Token());
    cancel.Cancel();
    // Running a phase destroys the cancelled coroutine without a pump, so its work can finish with
    // nobody left to take the result.
    scheduler.RunPhase(Phase::Update);
    EXPECT_EQ(delivery.destroyed, 1);
    pool.Shutdown();
    pool.Pump();
    EXPECT_FALSE(delivery.value);
}

TEST_P(BackgroundPoolTest, ShutdownAbandonsUndeliveredWork) {
    BackgroundPool pool(GetParam());
    Delivery delivery;
    StartTask(Compute(&pool, 2, &delivery));
    pool.Shutdown();
    pool.Pump();
    scheduler.RunPhase(Phase::Update);
    EXPECT_EQ(delivery.destroyed, 1);
    // Holds for either timing: even if a worker had computed 6 before Shutdown, it must not be
    // delivered.
    EXPECT_FALSE(delivery.value);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
}

TEST_P(BackgroundPoolTest, WorkAskedForAfterShutdownFails) {
    BackgroundPool pool(GetParam());
    pool.Shutdown();
    Delivery delivery;
    StartTask(Compute(&pool, 2, &delivery));
    // The error is there without a pump or a phase run, so the await fails inside StartTask.
    EXPECT_EQ(delivery.error, "background pool is shut down");
}

INSTANTIATE_TEST_SUITE_P(Modes, BackgroundPoolTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Threadless") : std::string("Threaded");
                         });

}  // namespace
}  // namespace ec::testing
