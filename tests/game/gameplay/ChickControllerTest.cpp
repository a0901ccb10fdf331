/*
 * Checks how a chick runs to its target and how it answers the jump key, on the fixture level with
 * real physics. MakeChick() builds the chick and its target by hand; the tests then advance 0.02 s
 * steps and read position, velocity and the grounded flag.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "game/gameplay/ChickController.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

class ChickControllerTest : public FlowFixture {
protected:
    ChickControllerTest() { LoadLevel(); }

    // A chick standing on the level's floor at `x`, running to `targetX`.
    ChickController& MakeChick(float x, float targetX) {
        ec::GameObject& target = World().CreateObject("Target");
        target.transform().SetPosition({targetX, 0, 0});
        ec::GameObject& chick = World().CreateObject("Chick");
        // The box is 0.5 high, so a centre at y 0.25 puts its underside at y 0.
        chick.transform().SetPosition({x, 0.25f, 0});
        chick.AddComponent<ec::Rigidbody2D>().SetFreezeRotation(true);
        chick.AddComponent<ec::BoxCollider2D>().SetSize({0.5f, 0.5f});
        ChickController& controller = chick.AddComponent<ChickController>();
        controller.target = &target;
        return controller;
    }
};

TEST_F(ChickControllerTest, RunsRightOnceActivatedAndStopsAtItsTarget) {
    ChickController& chick = MakeChick(-8, -5);
    Steps(10);
    EXPECT_NEAR(chick.transform().position().x, -8, 0.01) << "inactive chicks stand";
    chick.Activate();
    Steps(2);
    EXPECT_NEAR(chick.rb2d->velocity().x, chick.speed, 0.2) << "less the floor's friction in the step";
    // Each step puts it back on the target's x before the simulation carries it one step further.
    const float oneStep = chick.speed * 0.02f + 0.01f;
    Steps(40);
    EXPECT_NEAR(chick.transform().position().x, -5, oneStep);
    // Together with the check above, this allows only the range from -5 to -5 + oneStep: the chick
    // may overshoot to the right but not end short.
    EXPECT_GE(chick.transform().position().x, -5);
    Steps(40);
    EXPECT_NEAR(chick.transform().position().x, -5, oneStep);

    ChickController& behind = MakeChick(-2, -6);
    Steps(2);
    behind.Activate();
    Steps(1);
    EXPECT_NEAR(behind.transform().position().x, -6, oneStep) << "a target to the left is reached at once";
}

TEST_F(ChickControllerTest, JumpsAMomentAfterTheJumpPressUnlessPaused) {
    ChickController& chick = MakeChick(-8, -5);
    Steps(10);
    EXPECT_TRUE(chick.grounded);
    Press("Space");
    // Press() runs one step itself, so 46 steps or 0.92 s have passed here. The ten steps further
    // down bring it to 1.12 s, past the delay.
    Steps(45);
    EXPECT_NEAR(chick.rb2d->velocity().y, 0, 0.01) << "jumpDelay is one second";
    Steps(10);
    EXPECT_GT(chick.transform().position().y, 0.5f);
    EXPECT_FALSE(chick.grounded);

    Steps(100);
    // The chick has to be back on the floor, or the paused press would prove nothing about a chick
    // that could jump.
    ASSERT_TRUE(chick.grounded);
    Flow().Pause();
    Press("Space");
    Flow().Unpause();
    Steps(100);
    EXPECT_NEAR(chick.transform().position().y, 0.25f, 0.05) << "a press while paused schedules nothing";
}

}  // namespace
}  // namespace game::test
