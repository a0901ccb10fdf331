/*
 * Drives a state machine through Update, Play and the parameter setters, and checks the state,
 * normalized time, pose and fired events that result. Parameters only record a wish; a transition
 * is taken by a later Update, at most one per call, whereas Play switches at once. Normalized time
 * is play time divided by clip length, so it passes 1 when a clip loops or has ended. Each test
 * makes its own machine from the fixture's clips, using either the shared hen controller or a
 * small one written for the case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/animation/AnimatorStateMachine.h"
#include "tests/engine/animation/AnimationTestHelpers.h"

namespace ec {
namespace {

using test::Operations;

// A hen-like controller: idle and walk loops, a one-shot dismay from any state that returns to idle,
// a camera-like empty state, and float and int parameters for their conditions.
constexpr const char* kHenController = R"({
    "parameters": [{"name": "Walking", "type": "bool"}, {"name": "Dismay", "type": "trigger"},
                   {"name": "Speed", "type": "float"}, {"name": "Lives", "type": "int", "default": 3}],
    "states": [{"name": "NewHenIdle", "clip": "Idle.anim"}, {"name": "HenWalk", "clip": "Walk.anim"},
               {"name": "HenDismay", "clip": "Dismay.anim"}, {"name": "Still"}],
    "transitions": [
        {"from": "NewHenIdle", "to": "HenWalk", "conditions": [{"parameter": "Walking", "equals": true}]},
        {"from": "HenWalk", "to": "NewHenIdle", "conditions": [{"parameter": "Walking", "equals": false}]},
        {"from": "any state", "to": "HenDismay", "conditions": [{"parameter": "Dismay"}]},
        {"from": "HenDismay", "to": "NewHenIdle", "exitTime": 1},
        {"from": "NewHenIdle", "to": "Still", "conditions": [{"parameter": "Speed", "greater": 2},
                                                              {"parameter": "Lives", "equals": 0}]}
    ]})";

// Holds the decoded clips and builds machines from them, so that a test need only supply
// controller JSON.
class AnimatorStateMachineTest : public ::testing::Test {
protected:
    static std::shared_ptr<const AnimationClip> Clip(const std::string& key, const std::string& text) {
        return AnimationClip::Decode(key, text);
    }
    // The times are chosen to tell cases apart: Idle has its event at the very start, Walk changes
    // sprite and fires in mid-loop at 0.25 of 0.5 seconds, and Dismay fires at its very end. The
    // state Still names no clip and so needs no entry.
    AnimatorStateMachine::ClipSet clips_ = {
        {"Idle.anim",
         Clip("Idle.anim", R"({"length": 1, "loop": true, "sprites": [{"time": 0, "sprite": "idle.svg"}],
                                           "events": [{"time": 0, "operation": "Blink"}]})")},
        {"Walk.anim", Clip("Walk.anim", R"({"length": 0.5, "loop": true,
                                           "sprites": [{"time": 0, "sprite": "walk1.svg"}, {"time": 0.25, "sprite": "walk2.svg"}],
                                           "events": [{"time": 0.25, "operation": "Step"}]})")},
        {"Dismay.anim", Clip("Dismay.anim", R"({"length": 0.5,
                                               "sprites": [{"time": 0, "sprite": "dismay1.svg"}, {"time": 0.4, "sprite": "dismay2.svg"}],
                                               "tracks": {"positionY": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.5}]},
                                               "events": [{"time": 0.5, "operation": "DismayOver"}]})")},
    };
    // Every machine gets all three clips, including those its controller doesn't use; extra clips
    // are accepted, while a missing one is an error.
    AnimatorStateMachine Machine(const char* text = kHenController) {
        return AnimatorStateMachine(AnimatorController::Decode("Hen.controller", text), clips_);
    }
};

TEST_F(AnimatorStateMachineTest, FollowsBoolTransitionsOnTheNextUpdate) {
    AnimatorStateMachine hen = Machine();
    EXPECT_TRUE(hen.IsInState("NewHenIdle"));
    // The third step repeats true and must stay in the walk, since the way out of it needs Walking
    // to be false. The last step shows that the pair of transitions can be used again.
    const struct {
        bool walking;
        const char* state;
    } steps[] = {{false, "NewHenIdle"},
                 {true, "HenWalk"},
                 {true, "HenWalk"},
                 {false, "NewHenIdle"},
                 {true, "HenWalk"}};
    for (const auto& step : steps) {
        hen.SetBool("Walking", step.walking);
        EXPECT_EQ(hen.GetBool("Walking"), step.walking);
        hen.Update(0.1f);
        EXPECT_EQ(hen.CurrentStateName(), step.state) << "Walking = " << step.walking;
    }
}

TEST_F(AnimatorStateMachineTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    AnimatorStateMachine hen = Machine();
    hen.SetBool("Walking", true);
    hen.Update(0.1f);
    hen.SetTrigger("Dismay");
    hen.Update(0.1f);
    EXPECT_TRUE(hen.IsInState("HenDismay")) << "any-state transition leaves the walk";
    // The update that switches does not also advance the new state: its time starts at 0 and the
    // 0.1 seconds are not carried over.
    EXPECT_FLOAT_EQ(hen.NormalizedTime(), 0);
    // Cleared before the return to idle; if it were still true, the last update would lead on to
    // HenWalk and the check for a used-up trigger would fail.
    hen.SetBool("Walking", false);
    // The dismay clip lasts 0.5 seconds, so this one update takes it from 0 to 1 and reaches the
    // exit time.
    hen.Update(0.5f);
    EXPECT_TRUE(hen.IsInState("NewHenIdle")) << "exit time 1 of the one-shot clip";
    hen.Update(0.1f);
    EXPECT_TRUE(hen.IsInState("NewHenIdle")) << "the trigger fired once";
}

TEST_F(AnimatorStateMachineTest, UnusedTriggerStaysSetUntilUsedOrReset) {
    // The trigger only leads out of "B", so it waits while the machine is in "A".
    constexpr const char* text = R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
        "transitions": [{"from": "B", "to": "C", "conditions": [{"parameter": "Go"}]}]})";
    // Both runs let the trigger wait through two updates in A. Only the run that resets it should
    // stay in B afterwards.
    for (const bool reset : {false, true}) {
        AnimatorStateMachine machine = Machine(text);
        machine.SetTrigger("Go");
        machine.Update(0.1f);
        machine.Update(0.1f);
        if (reset) machine.ResetTrigger("Go");
        // Play needs no transition from A to B and leaves the parameters alone, so a trigger that
        // is still set can be used by the next update.
        machine.Play("B");
        machine.Update(0.1f);
        EXPECT_EQ(machine.CurrentStateName(), reset ? "B" : "C") << (reset ? "reset" : "kept");
    }
}

TEST_F(AnimatorStateMachineTest, AnyStateTransitionRestartsItsTargetOnlyWhenAllowed) {
    const std::string text = R"({
        "parameters": [{"name": "Shake", "type": "trigger"}],
        "states": [{"name": "CameraIdle"}, {"name": "CameraShake"}],
        "transitions": [{"from": "any state", "to": "CameraShake", "conditions": [{"parameter": "Shake"}], "toSelf": )";
    for (const bool toSelf : {false, true}) {
        // The text stops right after "toSelf": and each run adds the value and the closing
        // brackets. The joined string is a temporary that lives until Machine returns, by which
        // time the controller has been decoded.
        AnimatorStateMachine camera = Machine((text + (toSelf ? "true" : "false") + "}]}").c_str());
        camera.SetTrigger("Shake");
        camera.Update(0.25f);
        ASSERT_TRUE(camera.IsInState("CameraShake"));
        camera.Update(0.25f);
        camera.SetTrigger("Shake");
        camera.Update(0.25f);
        // These states have no clip, and one second counts as a normalized time of 1. Without
        // toSelf the second trigger is ignored and the shake runs on: 0 on entry, then 0.25, then
        // 0.5. With toSelf the trigger restarts it at 0.
        EXPECT_FLOAT_EQ(camera.NormalizedTime(), toSelf ? 0 : 0.5f) << "toSelf " << toSelf;
        camera.Play("CameraIdle");
        camera.Update(0.25f);
        // The ignored trigger is still set, so it fires as soon as the machine is in another
        // state. With toSelf it was used up by the restart, and the camera stays idle.
        EXPECT_EQ(camera.IsInState("CameraShake"), !toSelf) << "an unused trigger waits; toSelf " << toSelf;
    }
}

TEST_F(AnimatorStateMachineTest, ExitTimeOfALoopComesRoundEachLoop) {
    // Walk loops every 0.5 s; leaving it waits for the middle of a loop once Walking is false.
    constexpr const char* text = R"({
        "parameters": [{"name": "Walking", "type": "bool", "default": true}],
        "states": [{"name": "HenWalk", "clip": "Walk.anim"}, {"name": "NewHenIdle"}],
        "transitions": [{"from": "HenWalk", "to": "NewHenIdle", "exitTime": 0.5,
                         "conditions": [{"parameter": "Walking", "equals": false}]}]})";
    // With a 0.5 second loop the exit point lies at 0.25, 0.75, 1.25 and so on. In the second case
    // play time goes from 0.5 to 0.5625, 0.6875 and 0.75, so the third step, index 2, leaves. In
    // the first case 0.375 is already past the point of this loop, and the next update leaves
    // without waiting for another. The times are sums of powers of two, which floats hold exactly,
    // so reaching the point exactly is reliable.
    const struct {
        const char* name;
        float walkFor;             // seconds played with Walking true
        std::vector<float> steps;  // then Walking false and these updates
        size_t switchesAt;         // index of the step that leaves the walk; steps.size() for none
    } cases[] = {
        {"past the point in this loop", 0.375f, {0.0625f}, 0},
        {"before the point", 0.5f, {0.0625f, 0.125f, 0.0625f}, 2},
        {"a new loop waits for its point", 0.375f, {0.125f, 0.125f, 0.125f}, 2},
        {"a long step jumps over the point", 0.5f, {0.625f}, 0},
    };
    for (const auto& c : cases) {
        AnimatorStateMachine hen = Machine(text);
        hen.Update(c.walkFor);
        ASSERT_TRUE(hen.IsInState("HenWalk")) << c.name;
        hen.SetBool("Walking", false);
        // The number of steps stands for "never switched"; the loop ends at the first switch, so
        // the index of that step is kept.
        size_t switched = c.steps.size();
        for (size_t i = 0; i < c.steps.size() && switched == c.steps.size(); ++i) {
            hen.Update(c.steps[i]);
            if (hen.IsInState("NewHenIdle")) switched = i;
        }
        EXPECT_EQ(switched, c.switchesAt) << c.name;
    }
}

TEST_F(AnimatorStateMachineTest, ExitTimeOfOneOrMoreCountsLoops) {
    AnimatorStateMachine machine = Machine(R"({
        "states": [{"name": "HenWalk", "clip": "Walk.anim"}, {"name": "NewHenIdle"}],
        "transitions": [{"from": "HenWalk", "to": "NewHenIdle", "exitTime": 2}]})");
    // 0.875 seconds of a 0.5 second clip is 1.75 loops, still short of 2; another 0.125 makes
    // exactly 2. An exit time of 1 or more is thus measured from the entry into the state and does
    // not come round in each loop.
    machine.Update(0.875f);
    EXPECT_TRUE(machine.IsInState("HenWalk"));
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 1.75f);
    machine.Update(0.125f);
    EXPECT_TRUE(machine.IsInState("NewHenIdle"));
}

TEST_F(AnimatorStateMachineTest, FloatAndIntConditionsMustAllHold) {
    // Leaving needs Speed above 2 and Lives equal to 0. Speed 2 fails because "greater" is strict,
    // and 3 with one life left fails on the second condition alone. Lives starts at 3, so it has
    // to be set in every case.
    const struct {
        float speed;
        int lives;
        bool leaves;
    } cases[] = {{3, 0, true}, {2, 0, false}, {3, 1, false}, {-5, 0, false}};
    for (const auto& c : cases) {
        AnimatorStateMachine hen = Machine();
        hen.SetFloat("Speed", c.speed);
        hen.SetInteger("Lives", c.lives);
        hen.Update(0.1f);
        EXPECT_EQ(hen.IsInState("Still"), c.leaves) << "speed " << c.speed << ", lives " << c.lives;
        EXPECT_FLOAT_EQ(hen.GetFloat("Speed"), c.speed);
        EXPECT_EQ(hen.GetInteger("Lives"), c.lives);
    }
}

TEST_F(AnimatorStateMachineTest, TakesAtMostOneTransitionPerUpdate) {
    AnimatorStateMachine machine = Machine(R"({
        "parameters": [{"name": "On", "type": "bool", "default": true}],
        "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "On", "equals": true}]},
                        {"from": "B", "to": "C", "conditions": [{"parameter": "On", "equals": true}]},
                        {"from": "C", "to": "A", "conditions": [{"parameter": "On", "equals": true}]}]})");
    // On stays true, so each state has an open way out at all times. A machine that followed
    // transitions until none applied would circle without end here.
    for (const char* expected : {"B", "C", "A", "B"}) {
        machine.Update(0.1f);
        EXPECT_EQ(machine.CurrentStateName(), expected);
    }
}

TEST_F(AnimatorStateMachineTest, PlaySwitchesAtOnceFromTheStart) {
    AnimatorStateMachine hen = Machine();
    // Keeps the machine in the walk during the update below; with Walking false that update would
    // take the transition back to idle.
    hen.SetBool("Walking", true);
    hen.Play("HenWalk");
    EXPECT_TRUE(hen.IsInState("HenWalk"));
    // The pose is already that of the new state, before any update.
    EXPECT_EQ(hen.CurrentPose().sprite, "walk1.svg");
    // 0.3 seconds into the walk is past the sprite change at 0.25.
    hen.Update(0.3f);
    EXPECT_EQ(hen.CurrentPose().sprite, "walk2.svg");
    hen.Play("HenWalk");
    EXPECT_FLOAT_EQ(hen.NormalizedTime(), 0) << "playing the current state restarts it";
    EXPECT_EQ(hen.CurrentPose().sprite, "walk1.svg");
    hen.Play("Still");
    EXPECT_EQ(hen.CurrentPose().sprite, "") << "a state without a clip shows the object as it is";
    EXPECT_FLOAT_EQ(hen.CurrentPose().scaleX, 1);
    // An unknown state name must throw with exactly this message, and the check after the block
    // shows that the failed call leaves the current state as it was.
    try {
        hen.Play("NewHenRun");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Hen.controller: no state \"NewHenRun\"");
    }
    EXPECT_TRUE(hen.IsInState("Still"));
}

TEST_F(AnimatorStateMachineTest, LoopingClipFiresItsEventsEachLoop) {
    AnimatorStateMachine hen = Machine();
    hen.SetBool("Walking", true);
    hen.Play("HenWalk");
    std::vector<std::string> fired;
    // Ten updates make one second, or two loops of the walk, with Step at 0.25 and 0.75. The
    // longer update that follows covers the next second and must report its two crossings as well,
    // not just the last one.
    for (int i = 0; i < 10; ++i)
        for (const std::string& name : Operations(hen.Update(0.1f))) fired.push_back(name);
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Step"}));
    EXPECT_EQ(Operations(hen.Update(1.0f)), (std::vector<std::string>{"Step", "Step"}))
        << "one long update crossing two loops";
}

TEST_F(AnimatorStateMachineTest, EventAtTimeZeroFiresOnTheFirstUpdateOfTheState) {
    AnimatorStateMachine hen = Machine();
    // Entering a state makes its first step include time 0; later steps exclude their starting
    // time, so Blink does not come again in the second update.
    EXPECT_EQ(Operations(hen.Update(0.1f)), (std::vector<std::string>{"Blink"})) << "the default state";
    EXPECT_EQ(Operations(hen.Update(0.1f)), std::vector<std::string>{});
    hen.Play("NewHenIdle");
    // Even a step of no length reports the event at time 0, because the start of a freshly entered
    // state is included.
    EXPECT_EQ(Operations(hen.Update(0)), (std::vector<std::string>{"Blink"})) << "after Play";
    hen.SetTrigger("Dismay");
    hen.Update(0.1f);
    // This update ends the dismay clip and enters idle; the Blink of idle is then due in the
    // update after it.
    hen.Update(0.5f);
    EXPECT_TRUE(hen.IsInState("NewHenIdle"));
    EXPECT_EQ(Operations(hen.Update(0.1f)), (std::vector<std::string>{"Blink"})) << "after a transition";
}

TEST_F(AnimatorStateMachineTest, OneShotClipFiresOnceThenHoldsItsLastPose) {
    AnimatorStateMachine machine = Machine(R"({
        "states": [{"name": "HenDismay", "clip": "Dismay.anim"}]})");
    // 0.45 seconds is short of the event at 0.5 but past the sprite change at 0.4. The position
    // rises from 0 to 0.5 over 0.5 seconds, so it equals the time, 0.45.
    EXPECT_EQ(Operations(machine.Update(0.45f)), std::vector<std::string>{});
    EXPECT_EQ(machine.CurrentPose().sprite, "dismay2.svg");
    EXPECT_FLOAT_EQ(machine.CurrentPose().positionY, 0.45f);
    // The step from 0.45 to 0.55 passes the end of the clip, and the event placed exactly there
    // still fires.
    EXPECT_EQ(Operations(machine.Update(0.1f)), (std::vector<std::string>{"DismayOver"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Operations(machine.Update(0.5f)), std::vector<std::string>{});
    EXPECT_EQ(machine.CurrentPose().sprite, "dismay2.svg");
    EXPECT_FLOAT_EQ(machine.CurrentPose().positionY, 0.5f);
    // The pose holds but the time runs on: 0.45 + 0.1 + 3 * 0.5 is 2.05 seconds, which is 4.1 clip
    // lengths.
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 4.1f);
}

TEST_F(AnimatorStateMachineTest, StateSpeedScalesPlayTime) {
    AnimatorStateMachine machine = Machine(R"({
        "states": [{"name": "Fast", "clip": "Walk.anim", "speed": 2}, {"name": "Frozen", "clip": "Walk.anim", "speed": 0}]})");
    // At speed 2, 0.125 seconds count as 0.25 seconds of clip, which just reaches Step and is half
    // of the 0.5 second loop.
    EXPECT_EQ(Operations(machine.Update(0.125f)), (std::vector<std::string>{"Step"}));
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 0.5f);
    machine.Play("Frozen");
    // Speed 0 is allowed and keeps the state at its start, however long the update is.
    machine.Update(1);
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 0);
}

TEST_F(AnimatorStateMachineTest, MisuseIsAnErrorNamingTheCulprit) {
    AnimatorStateMachine hen = Machine();
    // The calls share one machine, which works because each is refused. Names and types are
    // checked when reading as well as when setting, and an int is not readable as a float. The
    // last case builds a machine with no clips at all: the error comes from the constructor and
    // names the first state whose clip is absent.
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { hen.SetBool("Running", true); }, "Hen.controller: no parameter \"Running\""},
        {[&] { hen.SetBool("Dismay", true); },
         "Hen.controller: parameter \"Dismay\" is a trigger, not a bool"},
        {[&] { hen.SetTrigger("Walking"); },
         "Hen.controller: parameter \"Walking\" is a bool, not a trigger"},
        {[&] { hen.GetFloat("Lives"); }, "Hen.controller: parameter \"Lives\" is a int, not a float"},
        {[&] { hen.Update(-0.1f); }, "expected a finite time of 0 or more"},
        {[&] { AnimatorStateMachine(AnimatorController::Decode("Hen.controller", kHenController), {}); },
         "Hen.controller: clip \"Idle.anim\" of state \"NewHenIdle\" is not loaded"},
    };
    for (const auto& c : cases) test::ExpectError(c.call, c.message, c.message);
}

}  // namespace
}  // namespace ec
