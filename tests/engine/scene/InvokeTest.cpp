/*
 * Checks calls that a component schedules by operation name to run after a delay. Time moves just
 * when a test steps the harness, so due times can be worked out in frames of 0.1 seconds. Delays
 * follow scaled game time, go on while the object is inactive, and end with destruction or
 * cancelling. The Gadget records the calls it receives, and most checks compare that record before
 * and after the due time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/async/DelayWait.h"
#include "engine/async/StartTask.h"
#include "engine/scene/objects/World.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

class ScheduledCalls : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestComponents(); }
    // The second argument makes each frame 0.1 seconds long, and the frame counts in all these
    // tests rely on it.
    EngineHarness harness{FixtureContent(), 0.1};
    World& world = harness.world();
    Gadget& gadget = world.CreateObject("G").AddComponent<Gadget>();
};

TEST_F(ScheduledCalls, RunOnceAfterTheDelay) {
    gadget.Invoke("Bump", 0.25f);
    EXPECT_TRUE(gadget.IsInvoking());
    EXPECT_TRUE(gadget.IsInvoking("Bump"));
    EXPECT_FALSE(gadget.IsInvoking("Add"));
    // Two frames reach 0.2 seconds, short of the 0.25 that was asked for. The third frame reaches
    // 0.3, and there the call runs.
    harness.StepSeconds(0.2);
    EXPECT_TRUE(gadget.calls.empty());
    harness.StepFrames(1);
    EXPECT_EQ(gadget.calls, (Lines{"Bump"}));
    EXPECT_FALSE(gadget.IsInvoking());
    harness.StepSeconds(0.5);
    EXPECT_EQ(gadget.calls.size(), 1u);
}

Task<void> WaitUnscaled(int milliseconds, std::shared_ptr<bool> done) {
    co_await Delay(milliseconds, TimeKind::Unscaled);
    *done = true;
}

TEST_F(ScheduledCalls, FreezeAtTimeScaleZeroWhileAnUnscaledDelayRunsOn) {
    gadget.Invoke("Bump", 0.2f);
    auto delayDone = std::make_shared<bool>(false);
    StartTask(WaitUnscaled(200, delayDone));
    harness.engine().time().SetTimeScale(0);
    // Ten frames are one second of unscaled time, well past the 200 milliseconds of the delay,
    // while scaled time stands still.
    harness.StepFrames(10);
    EXPECT_TRUE(*delayDone);
    EXPECT_TRUE(gadget.calls.empty());
    EXPECT_TRUE(gadget.IsInvoking());

    harness.engine().time().SetTimeScale(1);
    // The wait of 0.2 seconds begins to count now, so two frames are enough.
    harness.StepFrames(2);
    EXPECT_EQ(gadget.calls, (Lines{"Bump"}));
}

// Unlike coroutines, scheduled calls are not stopped by deactivating the object, so Bump still
// arrives. The destroyed Probe must not get its Ping.
TEST_F(ScheduledCalls, KeepRunningOnInactiveObjectsAndStopWithDestruction) {
    Journal::Clear();
    Probe& other = world.CreateObject("Other").AddComponent<Probe>();
    gadget.Invoke("Bump", 0.1f);
    other.Invoke("Ping", 0.1f);
    gadget.gameObject().SetActive(false);
    Object::DestroyNow(&other.gameObject());
    harness.StepFrames(3);
    EXPECT_EQ(gadget.calls, (Lines{"Bump"}));
    const Lines seen = Journal::Of("Other");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Other.Ping"), 0);
}

TEST_F(ScheduledCalls, CancelByNameOrAll) {
    gadget.Invoke("Bump", 0.1f);
    gadget.Invoke("Fail", 0.1f);
    gadget.CancelInvoke("Fail");
    EXPECT_TRUE(gadget.IsInvoking("Bump"));
    EXPECT_FALSE(gadget.IsInvoking("Fail"));
    harness.StepFrames(2);
    EXPECT_EQ(gadget.calls, (Lines{"Bump"}));

    gadget.Invoke("Bump", 0.1f);
    gadget.Invoke("Bump", 0.3f);
    // Without a name it cancels everything pending, including both calls of the same operation.
    gadget.CancelInvoke();
    EXPECT_FALSE(gadget.IsInvoking());
    harness.StepFrames(5);
    // Still the one Bump from the first half of the test.
    EXPECT_EQ(gadget.calls.size(), 1u);
}

// Fail and the later Bump are both due at 0.1 seconds, the first Bump at 0.2. The exception from
// Fail is logged with operation and object, and both Bumps still run.
TEST_F(ScheduledCalls, RunInDueOrderAndAnErrorDoesNotStopTheOthers) {
    gadget.Invoke("Bump", 0.2f);
    gadget.Invoke("Fail", 0.1f);
    gadget.Invoke("Bump", 0.1f);
    harness.StepFrames(3);
    EXPECT_EQ(gadget.calls, (Lines{"Bump", "Bump"}));
    EXPECT_TRUE(harness.log().Contains("error in Gadget.Fail on \"G\": gadget broke"));
}

// The refusal comes from Invoke itself, not when the call is due, so nothing is left pending. Add
// is refused because it takes an int and a scheduled call has no argument to give.
TEST_F(ScheduledCalls, UnknownOrArgumentTakingOperationsAreRefused) {
    EXPECT_THROW(gadget.Invoke("Nope", 1), std::runtime_error);
    EXPECT_THROW(gadget.Invoke("Add", 1), std::runtime_error);
    EXPECT_FALSE(gadget.IsInvoking());
}

}  // namespace
}  // namespace ec::test
