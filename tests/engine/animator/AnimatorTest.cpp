#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

// Receives the animation events of tests/fixtures/animator/HenWalk.anim and HenDismay.anim.
class Listener : public Component {
public:
    std::vector<std::string> calls;
    void Step(int foot) { calls.push_back("Step " + std::to_string(foot)); }
    void Cry(const std::string& text) { calls.push_back("Cry " + text); }
    void Faint() {
        calls.push_back("Faint");
        gameObject().SetActive(false);
    }
};

constexpr const char* kHen = "animator/Hen.controller";
constexpr const char* kCamera = "animator/Camera.controller";

// Frames of 1/8 s: clip times fall exactly on frames (HenWalk and CameraShake last four).
class AnimatorTest : public ::testing::Test {
protected:
    // Registering before a test body runs lets clip events reach the listener by operation name:
    // an event for Step with argument 2 ends up as "Step 2" in calls.
    AnimatorTest() : harness_(FixtureContent(), 0.125) {
        Animator::RegisterType();
        RegisterComponent<Listener>("Listener")
            .Operation("Step", &Listener::Step)
            .Operation("Cry", &Listener::Cry)
            .Operation("Faint", &Listener::Faint);
    }

    // An object with a sprite renderer and an animator of `controller`, set after the animator woke
    // (as code that adds the component does).
    Animator& Make(const char* controller, const std::string& name = "Hen") {
        GameObject& object = harness_.world().CreateObject(name);
        object.AddComponent<SpriteRenderer>();
        Animator& animator = object.AddComponent<Animator>();
        animator.controller = controller;
        return animator;
    }

    // Needs the sprite renderer that Make adds, since the pointer is dereferenced without a check.
    static const std::string& SpriteOf(const Animator& animator) {
        return animator.GetComponent<SpriteRenderer>()->sprite;
    }

    EngineHarness harness_;
};

TEST_F(AnimatorTest, ParametersSwitchStatesAndTheSpriteShown) {
    // Beats run on one animator and each goes on from where the last one ended, so neither their
    // order nor their frame counts can change alone. For each, act runs first, then the frames,
    // then the checks.
    struct Beat {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
        const char* sprite;
    };
    // A state entered by a transition stands at time 0 at the end of that frame. The walk
    // therefore shows walk1 after one frame and reaches 0.25 s, where walk2 begins to show, two
    // frames later. Dismay is entered in one frame, three more bring it to 0.375 s, and the fourth
    // to 0.5 s, where it leaves for idle.
    const Beat beats[] = {
        {"starts in the default state", [](Animator&) {}, 1, "NewHenIdle", "animator/idle.svg"},
        {"walking", [](Animator& a) { a.SetBool("Walking", true); }, 1, "HenWalk", "animator/walk1.svg"},
        {"the walk's second frame", [](Animator&) {}, 2, "HenWalk", "animator/walk2.svg"},
        {"a reset trigger does nothing",
         [](Animator& a) {
             // Both calls fall between two frames, so the trigger is clear again by the time the
             // next frame looks at the transitions.
             a.SetTrigger("Dismay");
             a.ResetTrigger("Dismay");
         },
         1, "HenWalk", "animator/walk2.svg"},
        {"stopping", [](Animator& a) { a.SetBool("Walking", false); }, 1, "NewHenIdle", "animator/idle.svg"},
        {"a trigger from any state", [](Animator& a) { a.SetTrigger("Dismay"); }, 1, "HenDismay",
         "animator/dismay.svg"},
        {"the trigger is used up", [](Animator&) {}, 3, "HenDismay", "animator/dismay.svg"},
        {"back at the exit time", [](Animator&) {}, 1, "NewHenIdle", "animator/idle.svg"},
    };
    Animator& animator = Make(kHen);
    for (const Beat& beat : beats) {
        SCOPED_TRACE(beat.what);
        beat.act(animator);
        harness_.StepFrames(beat.frames);
        EXPECT_TRUE(animator.IsInState(beat.state));
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, beat.state);
        EXPECT_EQ(SpriteOf(animator), beat.sprite);
    }
    EXPECT_FALSE(animator.GetBool("Walking"));
}

TEST_F(AnimatorTest, PlaySwitchesAndShowsAtOnce) {
    Animator& animator = Make(kHen);
    harness_.StepFrames(3);
    animator.Play("HenDismay");
    EXPECT_TRUE(animator.IsInState("HenDismay"));
    EXPECT_EQ(SpriteOf(animator), "animator/dismay.svg");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    // Two frames are 0.25 s, half of the 0.5 s clip.
    harness_.StepFrames(2);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    animator.Play("HenDismay");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0)
        << "playing it again restarts it";
    // With a loaded controller, an unknown state, an unknown parameter and a parameter of the
    // wrong kind (Walking is a bool) all throw. With one that failed to load, Play and SetBool do
    // nothing instead, as a later test shows.
    EXPECT_THROW(animator.Play("HenRun"), std::runtime_error);
    EXPECT_THROW(animator.SetBool("Running", true), std::runtime_error);
    EXPECT_THROW(animator.SetFloat("Walking", 1), std::runtime_error);
}

// The shake moves x by +1, y by -2, turns by 20 degrees and scales x by 2 and y by 0.5 over 0.5 s,
// linearly; then the camera goes back to a state without a clip.
TEST_F(AnimatorTest, PoseOffsetsLieOnTopOfTheRestPoseAndOfCodeChanges) {
    struct Expect {
        float x, y, rotation, scaleX, scaleY;
    };
    // The z check is fixed at 0.5, so each SetLocalPosition in this test has to pass 0.5 for z.
    auto check = [](const Transform& t, Expect e) {
        EXPECT_FLOAT_EQ(t.localPosition().x, e.x);
        EXPECT_FLOAT_EQ(t.localPosition().y, e.y);
        EXPECT_FLOAT_EQ(t.localPosition().z, 0.5f) << "z is left alone";
        EXPECT_FLOAT_EQ(t.localRotation(), e.rotation);
        EXPECT_FLOAT_EQ(t.localScale().x, e.scaleX);
        EXPECT_FLOAT_EQ(t.localScale().y, e.scaleY);
    };
    Animator& animator = Make(kCamera, "Main Camera");
    Transform& transform = animator.transform();
    transform.SetLocalPosition({3, 1, 0.5f});
    transform.SetLocalScale({-2, 1, 1});  // mirrored
    harness_.StepFrames(2);
    check(transform, {3, 1, 0, -2, 1});  // the idle state has no clip: nothing moves

    animator.Play("CameraShake");
    check(transform, {3, 1, 0, -2, 1});
    harness_.StepFrames(1);
    // A quarter of the shake: offsets are added to position and rotation, but scale is multiplied,
    // which keeps the mirroring. So x is 3 + 0.25, y is 1 - 0.5, the turn is 5, and the scales are
    // -2 * 1.25 and 1 * 0.875.
    check(transform, {3.25f, 0.5f, 5, -2.5f, 0.875f});
    harness_.StepFrames(1);
    check(transform, {3.5f, 0, 10, -3, 0.75f});

    // Code moves the camera and turns the mirroring around in the middle of the shake.
    transform.SetLocalPosition({transform.localPosition().x + 1, transform.localPosition().y, 0.5f});
    transform.SetLocalScale({-transform.localScale().x, transform.localScale().y, 1});
    harness_.StepFrames(1);
    // What code changed counts as a change of the rest pose, not of the offset. Shown x went from
    // 3.5 to 4.5, so rest x is now 4, and three quarters of the shake give 4.75. Scale x went from
    // -3 to 3, so its rest is 2, and 2 * 1.75 is 3.5.
    check(transform, {4.75f, -0.5f, 15, 3.5f, 0.625f});
    harness_.StepFrames(1);
    // The fourth frame ends the clip and takes the offsets away, leaving the rest pose with the
    // code's changes in it: x 4 and scale 2, not 3 and -2.
    EXPECT_TRUE(animator.IsInState("CameraIdle"));
    check(transform, {4, 1, 0, 2, 1});

    transform.SetLocalPosition({7, 1, 0.5f});
    harness_.StepFrames(2);
    check(transform, {7, 1, 0, 2, 1});
}

TEST_F(AnimatorTest, EventsCallOperationsOnTheObjectWithTheirArgument) {
    Animator& animator = Make(kHen);
    Listener& listener = animator.gameObject().AddComponent<Listener>();
    // No frame has run yet, so the controller must load on first use and not only in an update.
    animator.SetBool("Walking", true);
    harness_.StepFrames(7);  // walking from the end of frame 1; its step at 0.25 comes round twice
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Step 2", "Step 2"}));

    listener.calls.clear();
    animator.SetTrigger("Dismay");
    // The first frame enters the state at time 0 and the other two bring it to 0.25 s, where Faint
    // stops everything.
    harness_.StepFrames(3);
    // Faint deactivates the object; the event after it in the same frame is not sent.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Cry oh no", "Faint"}));
    EXPECT_FALSE(animator.gameObject().activeSelf());

    listener.calls.clear();
    animator.gameObject().SetActive(true);
    harness_.StepFrames(1);
    EXPECT_TRUE(listener.calls.empty());
    // The position survives the time switched off: 0.5 when the object fainted, plus one frame of
    // 0.125 s in a 0.5 s clip, gives 0.75. The event that was dropped is not sent late either.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, AdvancesOnlyWhileActiveAndEnabledOnScaledTime) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> setUp;
        float normalizedTime;  // after four frames of the 1 s idle loop
    };
    // The default state runs from the first frame on, so four frames make 0.5 s. At double speed
    // the finished loop reads 1 and is not wrapped to 0, and a negative speed holds the clip at 0
    // instead of running it backwards.
    const Case cases[] = {
        {"active", [](Animator&) {}, 0.5f},
        {"inactive object", [](Animator& a) { a.gameObject().SetActive(false); }, 0},
        {"inactive parent",
         [](Animator& a) {
             GameObject& parent = GameObject::Create("Parent");
             a.gameObject().SetParent(&parent);
             parent.SetActive(false);
         },
         0},
        {"disabled animator", [](Animator& a) { a.SetEnabled(false); }, 0},
        {"double speed", [](Animator& a) { a.speed = 2; }, 1},
        {"negative speed", [](Animator& a) { a.speed = -1; }, 0},
        {"time scale 0", [](Animator&) { Time::SetTimeScale(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time scale is not part of the animator, so each case sets it to 1 before its own
        // setup.
        Time::SetTimeScale(1);
        Animator& animator = Make(kHen);
        c.setUp(animator);
        harness_.StepFrames(4);
        EXPECT_TRUE(animator.IsInState("NewHenIdle"));
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedTime);
        // Destroying the root also removes the parent that one case creates; in the others the hen
        // is its own root.
        Object::DestroyNow(&animator.gameObject().root());
    }
}

TEST_F(AnimatorTest, ControllersThatCannotBeLoadedAreLoggedOnceAndStayStill) {
    struct Case {
        const char* controller;
        const char* logged;
    };
    const Case cases[] = {
        {"animator/Nowhere.controller",
         "content file \"animator/Nowhere.controller\" is missing or unreadable"},
        {"animator/MissingClip.controller",
         "content file \"animator/Nowhere.anim\" is missing or unreadable"},
        {"animator/HenIdle.anim", "animator/HenIdle.anim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        Animator& animator = Make(c.controller);
        animator.SetBool("Walking", true);
        animator.Play("HenWalk");
        harness_.StepFrames(2);
        EXPECT_FALSE(animator.IsInState("HenWalk"));
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "");
        EXPECT_TRUE(SpriteOf(animator).empty());
        // SetBool, Play and two frames all came upon the same bad controller, yet the failure is
        // logged a single time.
        EXPECT_EQ(harness_.log().Count(c.logged), 1);
        EXPECT_TRUE(harness_.log().Contains("the animator of \"Hen\" does not play"));

        // Naming a good controller brings it to life.
        animator.controller = kHen;
        // A changed path is noticed at the next frame, so an earlier failure does not stick to the
        // animator.
        harness_.StepFrames(1);
        EXPECT_TRUE(animator.IsInState("NewHenIdle"));
        Object::DestroyNow(&animator.gameObject());
    }
}

TEST_F(AnimatorTest, ContentAnimatorsLoadTheirControllerAndTakeMessages) {
    harness_.LoadScene("animator/Stage.scene");
    GameObject& camera = *GameObject::Find("Main Camera");
    Animator& animator = *camera.GetComponent<Animator>();
    EXPECT_TRUE(animator.IsInState("CameraIdle"));
    // The message reaches Play by its name and, like a direct call, switches the state before a
    // frame runs.
    camera.SendMessage("Play", "CameraShake");
    EXPECT_TRUE(animator.IsInState("CameraShake"));
    harness_.StepFrames(1);  // speed 2: a quarter second of the shake
    EXPECT_FLOAT_EQ(camera.transform().localPosition().x, 3.5f);
}

}  // namespace
}  // namespace ec::test
