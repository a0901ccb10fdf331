/*
 * Checks what ends an attempt and what the egg does in trigger zones. One test lets the egg fall
 * through real physics steps; the others call the controller's collision and trigger handlers
 * directly with hand-made input, so layer, contact point and number of calls are exact. Results
 * are read from the flow controller, the level's saved death points, the log and a counter on the
 * break event.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/EventCenter.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

class EggControllerTest : public FlowFixture {
protected:
    EggControllerTest() {
        // Registered before the level loads, so the count covers the whole life of the level's
        // egg.
        EventCenter::AddListener(EventName::break_one_egg, CallBack<>(this, [this] { ++brokenEggs; }));
        LoadLevel();
    }

    // A static collider on `layer`, as the other side of hand-made collisions.
    ec::Collider& Wall(const std::string& layer) {
        ec::GameObject& wall = World().CreateObject("Wall " + layer);
        wall.SetLayer(ec::LayerMask::NameToLayer(layer));
        // The death point is taken from the contacts given to Touch(), such as {1, 2}, and not
        // from where this wall stands.
        wall.transform().SetPosition({-5, 10, 0});
        return wall.AddComponent<ec::BoxCollider2D>();
    }

    // The egg's own collider is the near side, so the egg must still be in the scene. `contacts`
    // may be empty.
    ec::Collision Touch(ec::Collider& other, const std::vector<ec::ContactPoint2D>& contacts) {
        return ec::Collision(*Egg()->GetComponent<ec::Collider>(), other, contacts, {});
    }

    int brokenEggs = 0;
};

TEST_F(EggControllerTest, RestsOnTheHenAndBreaksOnTheFloorWithItsDeathPointAndAnOpaqueX) {
    Steps(20);
    EXPECT_TRUE(Flow().active) << "the hen's own layers never break the egg";
    ASSERT_NE(Egg(), nullptr);

    Egg()->GetComponent<ec::Rigidbody2D>()->SetPosition({5, 1});
    // Gives the fall at most 60 steps (1.2 s) and stops after the step that ends play, so the
    // checks below see the state right after the break.
    for (int i = 0; i < 60 && Flow().active; ++i) Steps(1);

    ASSERT_FALSE(Flow().active);
    EXPECT_EQ(brokenEggs, 1);
    EXPECT_TRUE(Log().Contains("egg is broken; heart is too - by Floor"));
    EXPECT_TRUE(Log().Contains("EGG is saving death"));
    ASSERT_EQ(Level().deathPoints.size(), 1u);
    const Point2 death = Level().deathPoints[0];
    EXPECT_NEAR(death.x, 5, 0.3);
    EXPECT_NEAR(death.y, 0, 0.05) << "the contact point lies on the floor's top";

    ec::SpriteRenderer* mark = Flow().latestX.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->color.a, 1);
    EXPECT_FLOAT_EQ(mark->transform().position().x, death.x);
    EXPECT_FLOAT_EQ(mark->transform().position().y, death.y);
    EXPECT_EQ(Egg(), nullptr) << "the egg is destroyed at the end of the frame";
    EXPECT_NE(ec::GameObject::FindWithTag("Shell"), nullptr) << "the broken-egg effect";
}

TEST_F(EggControllerTest, OnlyTheFirstBreakingContactActsAndTheHensLayersNeverBreak) {
    struct Case {
        const char* layer;
        bool breaks;
    };
    // The harmless layers come first because play must still be running when the breaking one is
    // tried.
    for (const Case& c : {Case{"Chicken", false}, Case{"Neck", false}, Case{"Cake", false},
                          Case{"Feet", false}, Case{"Floor", true}, Case{"Default", true}}) {
        SCOPED_TRACE(c.layer);
        EggController& egg = *Egg()->GetComponent<EggController>();
        egg.OnCollisionEnter(Touch(Wall(c.layer), {{{1, 2}, {0, 1}}}));
        EXPECT_EQ(Flow().active, !c.breaks);
        if (c.breaks) break;
    }
    ASSERT_EQ(Level().deathPoints.size(), 1u);
    EXPECT_EQ(Level().deathPoints[0], (Point2{1, 2}));

    // No step has run since the break and the egg goes only at the end of a frame, so it can still
    // be found and hit again.
    EggController& egg = *Egg()->GetComponent<EggController>();
    egg.OnCollisionEnter(Touch(Wall("Floor"), {{{7, 7}, {0, 1}}}));
    EXPECT_EQ(brokenEggs, 1) << "play is no longer running for the second contact";
    EXPECT_EQ(Level().deathPoints.size(), 1u);
}

TEST_F(EggControllerTest, ACollisionWithoutContactPointsMarksTheOrigin) {
    // With no contact there is no point to read, and the death is recorded at (0, 0).
    Egg()->GetComponent<EggController>()->OnCollisionEnter(Touch(Wall("Floor"), {}));
    ASSERT_EQ(Level().deathPoints.size(), 1u);
    EXPECT_EQ(Level().deathPoints[0], (Point2{0, 0}));
    EXPECT_FLOAT_EQ(Flow().latestX->transform().position().x, 0);
}

TEST_F(EggControllerTest, FinishWinsAndCakeBouncesOncePerPhysicsStep) {
    ec::GameObject& finish = World().CreateObject("Goal");
    finish.SetTag("Finish");
    ec::GameObject& cake = World().CreateObject("Cake");
    cake.SetTag("Cake");
    // The probe sits on the same object as the cake's collider, where it receives the bounce.
    FlowBounceProbe& bouncer = cake.AddComponent<FlowBounceProbe>();
    EggController& egg = *Egg()->GetComponent<EggController>();

    egg.OnTriggerEnter(finish.AddComponent<ec::BoxCollider2D>());
    EXPECT_TRUE(Flow().win);
    EXPECT_FALSE(Flow().active);
    EXPECT_TRUE(Log().Contains("Win_Panel opens"));

    ec::Collider& cakeZone = cake.AddComponent<ec::BoxCollider2D>();
    // Two entries with no step between them give one bounce, although play has already ended with
    // the win.
    egg.OnTriggerEnter(cakeZone);
    egg.OnTriggerEnter(cakeZone);
    ASSERT_EQ(bouncer.bounced.size(), 1u);
    // The body handed over is the egg's own, not one of the cake's.
    EXPECT_EQ(bouncer.bounced[0], Egg()->GetComponent<ec::Rigidbody2D>());
    Steps(1);
    egg.OnTriggerEnter(cakeZone);
    EXPECT_EQ(bouncer.bounced.size(), 2u) << "the next physics step hands out a bounce again";
}

}  // namespace
}  // namespace game::test
