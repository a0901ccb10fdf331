/*
 * Checks that ending the scheduler destroys suspended frames instead of resuming them, whatever
 * they wait on. Guarded wraps an inner wait and counts destroyed frames and resumptions in the
 * test's ints. The tests build their own Scheduler because its lifetime is the subject; StartTask
 * is not handed one, so the scheduler must exist before the first start.
 */
#include <memory>
#include <optional>

#include "engine/async/BackgroundPool.h"
#include "engine/async/CancellationSource.h"
#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/async/StartTask.h"
#include "engine/async/TaskCompletionSource.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace ec::testing {
namespace {

// Takes the inner task by value, so this frame owns it and its destruction frees the inner frame
// too. Only the outer frame carries a guard, hence one count per started task.
Task<void> Guarded(Task<void> inner, int* destroyed, int* resumed) {
    FrameGuard guard(*destroyed);
    co_await std::move(inner);
    ++*resumed;
}

Task<void> PhaseInner(Phase phase) { co_await NextPhase(phase); }
Task<void> DelayInner(TimeKind kind) { co_await Delay(5000, kind, Phase::EndOfUpdate); }
Task<void> PoolInner(BackgroundPool* pool) {
    Task<int> work = pool->Run([] { return 1; });
    co_await work;
}

// Suspends every kind of wait, some of them already cancelled, then ends the scheduler while a
// completion source and a pool outlive it (and, in the other order, die first).
TEST(ShutdownTest, EndingTheSchedulerDestroysEverySuspendedFrameWithoutResuming) {
    for (bool schedulerFirst : {true, false}) {
        int destroyed = 0;
        int resumed = 0;
        auto source = std::make_unique<TaskCompletionSource<>>();
        auto pool = std::make_unique<BackgroundPool>(1);
        auto scheduler = std::make_unique<Scheduler>();
        CancellationSource cancel;
        StartTask(Guarded(PhaseInner(Phase::Update), &destroyed, &resumed));
        StartTask(Guarded(PhaseInner(Phase::PhysicsStep), &destroyed, &resumed), cancel.Token());
        StartTask(Guarded(DelayInner(TimeKind::Scaled), &destroyed, &resumed));
        StartTask(Guarded(DelayInner(TimeKind::Unscaled), &destroyed, &resumed), cancel.Token());
        StartTask(Guarded(source->GetTask(), &destroyed, &resumed));
        StartTask(Guarded(PoolInner(pool.get()), &destroyed, &resumed));
        // Flags the second and fourth tasks. All six still count as live, because no phase has run
        // to remove the flagged ones.
        cancel.Cancel();
        EXPECT_EQ(scheduler->LiveTaskCount(), 6);
        if (schedulerFirst) {
            scheduler.reset();
            EXPECT_EQ(destroyed, 6);
            // The awaiter's frame is already gone, so completing the source must neither touch it
            // nor raise resumed.
            source->SetResult();
            pool.reset();
            source.reset();
        } else {
            // Here the source and the pool go while tasks still wait on them; destroyed must be 6
            // once the scheduler has ended as well.
            source.reset();
            pool.reset();
            scheduler.reset();
            EXPECT_EQ(destroyed, 6);
        }
        EXPECT_EQ(resumed, 0);
    }
}

Task<void> StartAnotherWhenDestroyed(int* destroyed) {
    struct StartsOnDestruction {
        int* destroyed;
        // Runs while the frame is being destroyed. The same int serves as both counters, so it
        // would change if the new task's body ran at all.
        ~StartsOnDestruction() { StartTask(Guarded(PhaseInner(Phase::Update), destroyed, destroyed)); }
    } starter{destroyed};
    co_await NextPhase(Phase::Update);
}

TEST(ShutdownTest, TasksStartedDuringShutdownAreDroppedUnstarted) {
    int destroyed = 0;
    {
        Scheduler scheduler;
        StartTask(StartAnotherWhenDestroyed(&destroyed));
    }
    EXPECT_EQ(destroyed, 0) << "the new task's body never ran";
}

}  // namespace
}  // namespace ec::testing
