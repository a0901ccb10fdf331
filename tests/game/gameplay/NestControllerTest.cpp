/*
 * Floats the egg or another body into the nest's zone and checks when that counts as a win. The
 * egg's arrival shows the safety net and makes the nest winnable; the win itself waits until the
 * ending bit has been moved into view. Physics reports the arrival, so the tests run a few steps
 * before checking its effects.
 */
#include <gtest/gtest.h>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/time/Time.h"
#include "game/gameplay/NestController.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

class NestControllerTest : public FlowFixture {
protected:
    NestControllerTest() {
        LoadLevel();
        nest = NestController::instance.Get();
    }

    // Floats `object` into the nest's zone (or anywhere else) with no gravity, so it stays there.
    void Float(ec::GameObject& object, ec::Vector2 at) {
        ec::Rigidbody2D& body = *object.GetComponent<ec::Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetVelocity({0, 0});
        body.SetPosition(at);
    }

    void ShowEnding() { nest->endingBit->transform().SetPosition({2, 4, 0}); }

    NestController* nest = nullptr;
};

TEST_F(NestControllerTest, TheEggMakesTheNestWinnableAndTheVisibleEndingWinsSlowed) {
    ASSERT_NE(nest, nullptr);
    EXPECT_FALSE(nest->safetyNet->activeSelf()) << "hidden at start";
    Float(*Egg(), {6, 4});
    Steps(2);
    EXPECT_TRUE(Log().Contains("NEST MET A Egg"));
    EXPECT_TRUE(nest->safetyNet->activeSelf());
    EXPECT_TRUE(nest->winnable) << "the ending is still out of sight";
    EXPECT_FALSE(Flow().win);

    ShowEnding();
    Steps(2);
    EXPECT_TRUE(Log().Contains("Game Ending"));
    EXPECT_TRUE(Flow().win);
    EXPECT_FALSE(nest->winnable);
    EXPECT_FLOAT_EQ(ec::Time::timeScale(), 0.6f);
    // 0.012 is 0.6 of a 0.02 s physics step: the step shrinks along with the time scale.
    EXPECT_FLOAT_EQ(ec::Time::fixedDeltaTime(), 0.012f);
    EXPECT_EQ(Log().Count("Win_Panel opens"), 1);

    // A second arrival of the egg wins again.
    Float(*Egg(), {20, 4});
    // With the egg held outside the zone for these steps, its return counts as a new entry.
    Steps(3);
    Float(*Egg(), {6, 4});
    Steps(5);
    EXPECT_EQ(Log().Count("Win_Panel opens"), 2);
}

TEST_F(NestControllerTest, AnythingElseIsOnlyLogged) {
    // The ending is in view beforehand, so the missing win comes from the ball not being the egg.
    ShowEnding();
    ec::GameObject& ball = World().CreateObject("Ball");
    ball.AddComponent<ec::Rigidbody2D>();
    ball.AddComponent<ec::BoxCollider2D>().SetSize({0.3f, 0.3f});
    Float(ball, {6, 4});
    Steps(3);
    EXPECT_TRUE(Log().Contains("NEST MET A Ball"));
    EXPECT_FALSE(nest->winnable);
    EXPECT_FALSE(nest->safetyNet->activeSelf());
    EXPECT_FALSE(Flow().win);
}

}  // namespace
}  // namespace game::test
