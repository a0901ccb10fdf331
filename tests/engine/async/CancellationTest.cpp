/*
 * Checks when a cancelled task stops and when its coroutine frames go away. Small coroutines count
 * resumptions and, through a FrameGuard local, destroyed frames in ints that belong to the test.
 * The tests start them with a source's token, cancel at a chosen moment, step the fixture's
 * scheduler by phase or by frame, and compare the counts. Frames write to those ints as they die,
 * so a test that leaves endless tasks alive shuts the scheduler down before its locals go out of
 * scope.
 */
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/async/CancellationSource.h"
#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/async/StartTask.h"
#include "engine/base/Log.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace ec::testing {
namespace {

using CancellationTest = AsyncTest;

// The guard is built before the wait, so a frame destroyed while suspended still counts. resumed
// rises only if control gets past the wait.
Task<void> GuardedChild(int* destroyed, int* resumed, bool useDelay) {
    FrameGuard guard(*destroyed);
    if (useDelay)
        co_await Delay(60000, TimeKind::Unscaled);
    else
        co_await NextPhase(Phase::Update);
    ++*resumed;
}

Task<void> GuardedParent(int* destroyed, int* resumed, bool useDelay) {
    FrameGuard guard(*destroyed);
    Task<void> child = GuardedChild(destroyed, resumed, useDelay);
    co_await child;
    ++*resumed;
}

// Runs once for a phase wait and once for a delay. The awaited child is a local of the parent's
// frame, so freeing the parent takes the child with it and destroyed goes from 0 to 2.
TEST_F(CancellationTest, CancelledTasksNeverResumeAndLoseAllTheirFramesAtTheNextRun) {
    for (bool useDelay : {false, true}) {
        LogCapture log;
        CancellationSource source;
        int destroyed = 0;
        int resumed = 0;
        StartTask(GuardedParent(&destroyed, &resumed, useDelay), source.Token());
        source.Cancel();
        EXPECT_EQ(destroyed, 0) << "cancelling only flags the task";
        // The child in the first round waits for Update, yet a run of PhysicsStep is enough to
        // free it: the frames need not wait for their own phase.
        scheduler.RunPhase(Phase::PhysicsStep);
        EXPECT_EQ(destroyed, 2) << "parent and awaited child";
        // A waiter still left in a queue would get its chance to resume here and push resumed
        // above 0.
        for (int frame = 0; frame < 3; ++frame) Frame(60.0);
        EXPECT_EQ(resumed, 0);
        EXPECT_EQ(scheduler.LiveTaskCount(), 0);
        EXPECT_TRUE(log.Lines().empty());
    }
}

Task<void> CancelOther(CancellationSource* other, int* turns) {
    co_await NextPhase(Phase::Update);
    ++*turns;
    other->Cancel();
}

// Never returns, so its frame ends only by being destroyed, and turns equals the number of Update
// waits it came back from.
Task<void> Loop(int* turns, int* destroyed) {
    FrameGuard guard(*destroyed);
    for (;;) {
        co_await NextPhase(Phase::Update);
        ++*turns;
    }
}

TEST_F(CancellationTest, CancellingDuringAPhaseRunStopsTasksLaterInThatRun) {
    CancellationSource victimSource;
    int cancellerTurns = 0;
    int victimTurns = 0;
    int destroyed = 0;
    // Start order matters: the canceller joins the Update queue first, so its Cancel() takes
    // effect before the victim's turn in the same run. The other way round, victimTurns would
    // reach 1.
    StartTask(CancelOther(&victimSource, &cancellerTurns));
    StartTask(Loop(&victimTurns, &destroyed), victimSource.Token());
    Frame();
    EXPECT_EQ(cancellerTurns, 1);
    EXPECT_EQ(victimTurns, 0) << "queued behind the canceller in the same run";
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
}

// Waits afresh after each push, so a waiter that comes due every frame adds its id once per frame
// and order shows the resume sequence.
Task<void> LoopOn(int milliseconds, TimeKind kind, std::vector<int>* order, int id, int* destroyed) {
    FrameGuard guard(*destroyed);
    for (;;) {
        co_await Delay(milliseconds, kind);
        order->push_back(id);
    }
}

TEST_F(CancellationTest, CancellingSomeQueuedTasksLeavesTheOthersWaitingInOrder) {
    struct Waiter {
        int milliseconds;
        TimeKind kind;
        bool cancel;
    };
    const Waiter waiters[] = {
        {0, TimeKind::Scaled, false},   {0, TimeKind::Scaled, true},     {20, TimeKind::Scaled, true},
        {20, TimeKind::Scaled, false},  {20, TimeKind::Unscaled, false}, {20, TimeKind::Unscaled, true},
        {0, TimeKind::Unscaled, false},
    };
    // Sized construction gives each waiter a source of its own. Filling the vector with copies of
    // one source would share a single state, and one Cancel() would stop all seven.
    std::vector<CancellationSource> sources(std::size(waiters));
    std::vector<int> order;
    int destroyed = 0;
    for (int id = 0; id < static_cast<int>(std::size(waiters)); ++id)
        StartTask(LoopOn(waiters[id].milliseconds, waiters[id].kind, &order, id, &destroyed),
                  sources[id].Token());
    Frame();
    // The zero delays 0, 1 and 6 come first in start order, then the 20 ms waiters 2 to 5, scaled
    // before unscaled.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 6, 2, 3, 4, 5}));
    for (int id = 0; id < static_cast<int>(std::size(waiters)); ++id)
        if (waiters[id].cancel) sources[id].Cancel();
    order.clear();
    Frame();
    Frame();
    // With 1, 2 and 5 cancelled, the first frame's sequence 0, 1, 6, 2, 3, 4, 5 shrinks to 0, 6,
    // 3, 4, repeated for two frames.
    EXPECT_EQ(order, (std::vector<int>{0, 6, 3, 4, 0, 6, 3, 4}));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scheduler.LiveTaskCount(), 4);
    // The four surviving loops hold pointers to order and destroyed, so they must end while these
    // exist. That brings the count from 3 to 7.
    scheduler.Shutdown();
    EXPECT_EQ(destroyed, 7);
}

// Cancel() returns to the body as usual; the task is stopped at the co_await, not at the call.
Task<void> CancelSelfThenWait(CancellationSource* own, int* resumed) {
    own->Cancel();
    co_await NextPhase(Phase::Update);
    ++*resumed;
}

Task<void> CancelSelfThenThrow(CancellationSource* own) {
    own->Cancel();
    throw std::runtime_error("after cancel");
    // Never reached, but its presence makes the function a coroutine. Without it the throw would
    // happen while StartTask's argument is evaluated, before there is a task.
    co_return;
}

// Each task has its own source, so neither cancels the other. The exception thrown after the
// cancel must leave no log line, unlike one from a task that was not cancelled.
TEST_F(CancellationTest, ATaskCancellingItsOwnTokenStopsAtItsNextWaitQuietly) {
    LogCapture log;
    CancellationSource first;
    CancellationSource second;
    int resumed = 0;
    StartTask(CancelSelfThenWait(&first, &resumed), first.Token());
    StartTask(CancelSelfThenThrow(&second), second.Token());
    Frame();
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

// The guard lives in the body, so destroyed stays 0 when the body never begins, even though the
// frame itself is gone.
TEST_F(CancellationTest, AnAlreadyCancelledTokenKeepsTheTaskFromStarting) {
    CancellationSource source;
    source.Cancel();
    int turns = 0;
    int destroyed = 0;
    StartTask(Loop(&turns, &destroyed), source.Token());
    EXPECT_EQ(destroyed, 0) << "the body never ran";
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
}

TEST_F(CancellationTest, LinkedSourcesFollowTheirParentButNotTheOtherWay) {
    CancellationSource parent;
    CancellationSource child(parent.Token());
    CancellationSource grandchild(child.Token());
    CancellationSource sibling(parent.Token());
    // Cancellation runs down the links only: parent and child stay live, and so does grandchild,
    // which still gets its one turn below.
    sibling.Cancel();
    EXPECT_FALSE(parent.IsCancelled());
    EXPECT_FALSE(child.IsCancelled());

    int turns = 0;
    int destroyed = 0;
    StartTask(Loop(&turns, &destroyed), grandchild.Token());
    Frame();
    // Reaches grandchild through two links. The loop had one turn in the frame before, and the
    // next frame destroys it, so turns stays at 1.
    parent.Cancel();
    EXPECT_TRUE(grandchild.Token().IsCancelled());
    Frame();
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(destroyed, 1);

    CancellationSource late(parent.Token());
    EXPECT_TRUE(late.IsCancelled()) << "linked to an already cancelled parent";
}

TEST_F(CancellationTest, ADefaultTokenNeverCancelsAndCopiesShareOneState) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCancelled());
    EXPECT_FALSE(none.IsCancelled());

    CancellationSource source;
    CancellationSource copy = source;
    // The move and the use after it are the case under test: moving copies.
    CancellationSource moved = std::move(copy);  // NOLINT(performance-move-const-arg)
    // source, copy and moved are three handles to one state, so cancelling through the last shows
    // in the other two.
    moved.Cancel();
    EXPECT_TRUE(source.IsCancelled());
    EXPECT_TRUE(copy.IsCancelled()) << "a moved-from source still works";  // NOLINT(bugprone-use-after-move)
}

Task<void> ThrowAfterWait() {
    co_await NextPhase(Phase::Update);
    throw std::runtime_error("egg cracked");
}

Task<void> ThrowAtOnce() {
    throw std::logic_error("no nest");
    co_return;
}

// ThrowAtOnce fails inside StartTask, so its message is there on return; ThrowAfterWait fails in
// the first frame and must not be reported again in the second. The loop started before them takes
// a turn in both frames and stays the one live task.
TEST_F(CancellationTest, AnErrorNobodyAwaitsIsLoggedAndOtherTasksRunOn) {
    LogCapture log;
    int turns = 0;
    int destroyed = 0;
    StartTask(Loop(&turns, &destroyed));
    StartTask(ThrowAtOnce());
    EXPECT_TRUE(log.Contains("unhandled error in task: no nest"));
    StartTask(ThrowAfterWait());
    Frame();
    Frame();
    EXPECT_EQ(log.Count("unhandled error in task: egg cracked"), 1);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(scheduler.LiveTaskCount(), 1);
    scheduler.Shutdown();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace ec::testing
