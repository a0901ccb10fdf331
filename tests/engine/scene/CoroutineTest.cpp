/*
 * Checks how long a coroutine lives compared with the component that started it. The tests start
 * an endless counter or a timed wait, change the state of the object or component, step frames,
 * and read a shared value to see how far the coroutine got. Deactivating or destroying ends a
 * component's coroutines, while disabling just the component does not. Work tied to the destroy
 * token survives deactivation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/scene/objects/World.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

// Counts once at the start and once per Update phase after that, so n frames give n + 1. It has no
// end of its own and stops when its task is cancelled. The counter is shared because test and
// coroutine both hold it.
Task<void> Tick(std::shared_ptr<int> ticks) {
    for (;;) {
        ++*ticks;
        co_await NextPhase(Phase::Update);
    }
}

class Coroutines : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestComponents(); }
    // The order of these members matters: each of the next three is initialised from one above it.
    EngineHarness harness{FixtureContent()};
    World& world = harness.world();
    GameObject& holder = world.CreateObject("Holder");
    Quiet& quiet = holder.AddComponent<Quiet>();
};

TEST_F(Coroutines, StopQuietlyWhenTheObjectIsDeactivatedAndStartFreshAfterwards) {
    auto ticks = std::make_shared<int>(0);
    quiet.StartCoroutine(Tick(ticks));
    EXPECT_EQ(*ticks, 1) << "runs at once up to its first wait";
    harness.StepFrames(3);
    // One tick from the start plus one for each of the three frames.
    EXPECT_EQ(*ticks, 4);

    holder.SetActive(false);
    harness.StepFrames(3);
    EXPECT_EQ(*ticks, 4);
    EXPECT_EQ(harness.engine().scheduler().LiveTaskCount(), 0);

    holder.SetActive(true);
    harness.StepFrames(2);
    EXPECT_EQ(*ticks, 4) << "a stopped coroutine does not come back";
    auto again = std::make_shared<int>(0);
    quiet.StartCoroutine(Tick(again));
    harness.StepFrames(2);
    EXPECT_EQ(*again, 3) << "a fresh lifetime after reactivation";
    EXPECT_TRUE(harness.log().Lines().empty());
}

TEST_F(Coroutines, StopWhenTheComponentIsDestroyed) {
    auto ticks = std::make_shared<int>(0);
    quiet.StartCoroutine(Tick(ticks));
    Object::Destroy(&quiet);
    harness.StepFrames(3);
    // One tick at the start and one in the frame that ends with the destruction; the other two
    // frames add nothing.
    EXPECT_EQ(*ticks, 2) << "the frame of the Destroy call still runs";
    EXPECT_EQ(harness.engine().scheduler().LiveTaskCount(), 0);
}

TEST_F(Coroutines, KeepRunningWhileOnlyTheComponentIsDisabled) {
    auto ticks = std::make_shared<int>(0);
    quiet.StartCoroutine(Tick(ticks));
    quiet.SetEnabled(false);
    harness.StepFrames(2);
    EXPECT_EQ(*ticks, 3);
}

TEST_F(Coroutines, CannotStartOnAnInactiveObject) {
    holder.SetActive(false);
    EXPECT_THROW(quiet.StartCoroutine(Tick(std::make_shared<int>(0))), std::runtime_error);
    EXPECT_TRUE(quiet.LifetimeToken().IsCancelled());
}

Task<void> WaitThenMark(int milliseconds, std::shared_ptr<bool> done) {
    co_await Delay(milliseconds);
    *done = true;
}

TEST_F(Coroutines, DestroyTokenOutlivesDeactivation) {
    auto done = std::make_shared<bool>(false);
    // Started on the scheduler with an explicit token, because StartCoroutine would tie the task
    // to the lifetime that SetActive(false) ends.
    harness.engine().scheduler().Start(WaitThenMark(50, done), quiet.DestroyToken());
    holder.SetActive(false);
    harness.StepFrames(5);
    EXPECT_TRUE(*done);

    auto abandoned = std::make_shared<bool>(false);
    harness.engine().scheduler().Start(WaitThenMark(50, abandoned), quiet.DestroyToken());
    Object::DestroyNow(&holder);
    harness.StepFrames(5);
    EXPECT_FALSE(*abandoned);
}

}  // namespace
}  // namespace ec::test
