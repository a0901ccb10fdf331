/*
 * Checks how the hen walks, jumps and keeps its footing for a moment after a ledge, using real
 * physics. The tests set a speed or hold a fake input, step some frames and read the body's
 * velocity back. Walking adds speed up to 5, a jump gives at least 6, and leaving the floor only
 * schedules UnGround, so a slightly late jump still counts.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "tests/game/gameplay/PlayerFixture.h"

namespace game::test {
namespace {

// Walking on the frictionless floor of Scenes/Field.scene, so that each step's change of speed is
// the hen's own doing.
class PlayerWalkingTest : public PlayerFixture {
protected:
    PlayerWalkingTest() { Load("Scenes/Field.scene"); }

    // The speed one step of the walking force (maxSpeed x accel) adds.
    float ForceStep() { return 5.0f * 10.0f / body().mass() * static_cast<float>(FrameSeconds); }
};

TEST_F(PlayerWalkingTest, BelowTopSpeedTheWalkingForcePushes) {
    // ForceStep divides by the mass, so a zero mass has to stop the test here. The force is 5 x 10
    // = 50 and one step adds 50 / mass x 0.02 = 1 / mass; for a mass of 1 that is 1.0.
    ASSERT_GT(body().mass(), 0.0f);
    const float push = ForceStep();
    input().right = true;
    Steps(1);
    EXPECT_NEAR(body().velocity().x, push, 1e-4f);
    EXPECT_TRUE(hen().facingRight);
    EXPECT_TRUE(hen().walkSource->isPlaying()) << "footsteps while walking";
}

TEST_F(PlayerWalkingTest, AfterAPushFasterThanTopSpeedTheSpeedIsCutToExactlyTopSpeed) {
    body().SetVelocity({8.0f, 0.0f});
    input().right = true;
    Steps(1);
    EXPECT_FLOAT_EQ(body().velocity().x, 5.0f);
    EXPECT_NEAR(body().velocity().y, 0.0f, 1e-3f) << "vertical speed is left alone";
    Steps(10);
    EXPECT_FLOAT_EQ(body().velocity().x, 5.0f) << "walking never goes past top speed";
}

TEST_F(PlayerWalkingTest, ReversingAtFullSpeedPushesTheOtherWayAndFlipsAtOnce) {
    const float push = ForceStep();
    body().SetVelocity({5.0f, 0.0f});
    input().left = true;
    Steps(1);
    EXPECT_NEAR(body().velocity().x, 5.0f - push, 1e-4f) << "a push, not a cut";
    EXPECT_FALSE(hen().facingRight);
    EXPECT_FLOAT_EQ(hen().transform().localScale().x, -1.0f);
    // A second flip would turn the scale back to 1, so another step with left still held shows
    // that only the change of direction flips it.
    Steps(1);
    EXPECT_FLOAT_EQ(hen().transform().localScale().x, -1.0f) << "flipped once only";
}

TEST_F(PlayerWalkingTest, BothOrNoDirectionsAndDisablersStopTheWalking) {
    struct Case {
        const char* name;
        bool left, right, disabled, active;
    };
    for (const Case& c :
         {Case{"both held", true, true, false, true}, Case{"none held", false, false, false, true},
          Case{"in a Disabler", false, true, true, true},
          Case{"play not running", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // On a floor without friction a speed of 1 stays 1 unless the hen acts, so both a push and
        // a cut would show. The inputs and flags are set anew on each pass, so none carries over
        // from the case before.
        body().SetVelocity({1.0f, 0.0f});
        input().left = c.left;
        input().right = c.right;
        hen().helpImDisabled = c.disabled;
        flow().active = c.active;
        Steps(1);
        EXPECT_FLOAT_EQ(body().velocity().x, 1.0f) << "no force, no cut";
        EXPECT_TRUE(hen().facingRight);
    }
}

TEST_F(PlayerWalkingTest, OnScreenControlsReplaceTheInputAndCreditsWalkRight) {
    flow().mobile = true;
    input().left = true;
    hen().MoveRight();
    Steps(1);
    EXPECT_GT(body().velocity().x, 0.0f) << "the setters steer, the input is not read";
    hen().StopRight();
    // Left is still held on the fake input here; a speed that stays at 0 shows it is ignored while
    // mobile is set.
    body().SetVelocity({0.0f, 0.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);

    flow().mobile = false;
    flow().credits = true;
    // With left released no key asks for movement, so walking right can come only from credits.
    input().left = false;
    Steps(1);
    EXPECT_EQ(hen().rightMovement, 1);
    EXPECT_GT(body().velocity().x, 0.0f);
    EXPECT_NEAR(hen().GetHorizMovement(), body().velocity().x / 5.0f, 1e-6f);
}

// Jumps from the floor, called directly so that the speed before the jump is exact.
class PlayerJumpTest : public PlayerFixture {
protected:
    PlayerJumpTest() {
        Load("Scenes/Field.scene");
        Steps(2);  // the feet's contact persists: grounded
    }
};

TEST_F(PlayerJumpTest, AJumpGivesAtLeastJumpSpeedAndAddsCharityWhenRisingFast) {
    struct Case {
        float before, after;
    };
    // The result is the larger of before + 1 and 6: 8 gives 9 and 5.5 gives 6.5, while 0 and -3
    // are both raised to 6.
    for (const Case& c : {Case{0.0f, 6.0f}, Case{8.0f, 9.0f}, Case{-3.0f, 6.0f}, Case{5.5f, 6.5f}}) {
        SCOPED_TRACE(c.before);
        hen().grounded = true;
        body().SetVelocity({2.0f, c.before});
        hen().Jump();
        EXPECT_FLOAT_EQ(body().velocity().y, c.after);
        EXPECT_FLOAT_EQ(body().velocity().x, 2.0f);
        EXPECT_FALSE(hen().grounded);
        EXPECT_EQ(hen().jumpSource->clip, "Sounds/cluck.wav");
        EXPECT_TRUE(hen().jumpSource->isPlaying());
    }
}

TEST_F(PlayerJumpTest, NoJumpInTheAirOrWhilePlayIsNotRunning) {
    hen().grounded = false;
    hen().Jump();
    EXPECT_FLOAT_EQ(body().velocity().y, 0.0f);
    hen().grounded = true;
    flow().active = false;
    hen().Jump();
    EXPECT_FLOAT_EQ(body().velocity().y, 0.0f);
    EXPECT_TRUE(hen().grounded);
}

TEST_F(PlayerJumpTest, TheJumpInputNeedsAnEggAndAnUnpausedGame) {
    struct Case {
        const char* name;
        int eggs;
        bool paused, jumps;
    };
    for (const Case& c : {Case{"no egg", 0, false, false}, Case{"paused", 1, true, false},
                          Case{"egg and play", 1, false, true}}) {
        SCOPED_TRACE(c.name);
        Steps(30);  // back on the floor
        log().Clear();
        progress().Eggs(c.eggs);
        flow().paused = c.paused;
        input().jump = true;
        Steps(1);
        input().jump = false;
        EXPECT_EQ(log().Contains("Jumping!"), c.jumps);
        EXPECT_EQ(body().velocity().y >= 5.0f, c.jumps);
    }
}

// Scenes/Ledge.scene: the floor ends at x = 0 and the hen walks off it to the right.
class PlayerGraceTest : public PlayerFixture {
protected:
    PlayerGraceTest() {
        Load("Scenes/Ledge.scene");
        Steps(2);
        input().right = true;
        // Stops at the first step in which UnGround is pending. The limit of 200 steps, 4 s, ends
        // the wait if the hen never leaves the floor, and the first test's ASSERT then reports it.
        for (int i = 0; i < 200 && !hen().IsInvoking("UnGround"); ++i) Steps(1);
        input().right = false;
    }
};

TEST_F(PlayerGraceTest, AJumpSoonAfterLeavingTheLedgeStillWorksButNotAfterTheGracePeriod) {
    ASSERT_TRUE(hen().IsInvoking("UnGround")) << "the feet left the floor";
    EXPECT_TRUE(hen().grounded);
    Steps(5);  // 0.1 s
    input().jump = true;
    Steps(1);
    input().jump = false;
    EXPECT_FLOAT_EQ(body().velocity().y, 6.0f);
    EXPECT_FALSE(hen().grounded);
    // In this frame gravity pulls the speed below 6, and a second jump would lift it to 6 or more
    // again.
    input().jump = true;
    Steps(1);
    input().jump = false;
    EXPECT_LT(body().velocity().y, 6.0f) << "no second jump in the air";
}

TEST_F(PlayerGraceTest, AJumpAfterTheGracePeriodDoesNothing) {
    Steps(15);  // 0.3 s
    EXPECT_FALSE(hen().grounded);
    const float falling = body().velocity().y;
    ASSERT_LT(falling, 0.0f);
    input().jump = true;
    Steps(1);
    EXPECT_LT(body().velocity().y, falling) << "still falling";
}

TEST_F(PlayerGraceTest, LandingAgainCancelsThePendingUnGround) {
    // Without sideways speed the hen stays where it is put, at x = -3, well inside the floor's
    // edge at 0.
    body().SetVelocity({0.0f, 0.0f});
    hen().transform().SetPosition({-3.0f, 0.5f, 0.0f});
    Steps(3);
    EXPECT_FALSE(hen().IsInvoking("UnGround"));
    // Another 0.3 s outlasts the grace period, so an UnGround left pending would have cleared
    // grounded by now.
    Steps(15);
    EXPECT_TRUE(hen().grounded);
}

}  // namespace
}  // namespace game::test
