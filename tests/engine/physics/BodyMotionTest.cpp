/*
 * Checks how PhysicsWorld moves bodies: kinematic targets, spin, forces, sleeping and waking. Each
 * test has its own world and advances it in fixed steps of kStep. MovePosition, MoveRotation and
 * AddForce only show their effect after the next Step, while SetPosition and SetRotation change
 * the body at once and also wake what they affect.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace ec::test {
namespace {

TEST(KinematicMoves, TakeEffectAtTheEndOfTheStepAndKeepTheBodysOwnVelocity) {
    PhysicsWorld world;
    const Placed crusher = AddBox(world, BodyType::Kinematic, {0.0f, 5.0f}, {2.0f, 1.0f});
    world.SetVelocity(crusher.body, {0.5f, 0.0f});

    world.MovePosition(crusher.body, {1.0f, 3.0f});
    world.MoveRotation(crusher.body, 90.0f);
    // Nothing may move before the step, so these comparisons are exact.
    EXPECT_EQ(world.Position(crusher.body), (PhysicsVec2{0.0f, 5.0f}));
    EXPECT_EQ(world.Rotation(crusher.body), 0.0f);

    // The way from (0, 5) to (1, 3) is about 2.24 units, more than Box2D lets a body travel in one
    // step, so this covers the long move. The speed needed to get there must not replace the
    // body's own 0.5.
    world.Step(kStep);
    EXPECT_NEAR(world.Position(crusher.body).x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.Position(crusher.body).y, 3.0f, 1e-5f);
    EXPECT_NEAR(world.Rotation(crusher.body), 90.0f, 1e-3f);
    EXPECT_EQ(world.Velocity(crusher.body), (PhysicsVec2{0.5f, 0.0f}));
    EXPECT_EQ(world.AngularVelocity(crusher.body), 0.0f);

    // Short moves (under Box2D's 2 units a step) land by velocity alone.
    world.MovePosition(crusher.body, {1.5f, 3.0f});
    world.Step(kStep);
    // The body's own velocity is not added on top of a move, so x is 1.5 and not a little more.
    // The next step has no target, and the body drifts on by 0.5 * kStep.
    EXPECT_NEAR(world.Position(crusher.body).x, 1.5f, 1e-5f);
    world.Step(kStep);
    EXPECT_NEAR(world.Position(crusher.body).x, 1.5f + 0.5f * kStep, 1e-5f);
}

TEST(KinematicMoves, CarryWhatRidesOnThem) {
    PhysicsWorld world;
    const Placed platform = AddBox(world, BodyType::Kinematic, {0.0f, 0.0f}, {6.0f, 0.5f});
    const Placed rider = AddBox(world, BodyType::Dynamic, {0.0f, 0.75f}, {1.0f, 1.0f});
    float riderX = 0.0f;
    for (int step = 1; step <= 60; ++step) {
        world.MovePosition(platform.body, {0.04f * step, 0.0f});
        world.Step(kStep);
        // Only the last ten steps are measured, because the rider slips at first. At 0.04 a step
        // the platform covers 0.4 in that time, and the rider must match it.
        if (step == 50) {
            riderX = world.Position(rider.body).x;
        }
    }
    EXPECT_NEAR(world.Position(platform.body).x, 2.4f, 1e-4f);
    // Friction has brought the rider up to the platform's speed by then.
    EXPECT_NEAR(world.Position(rider.body).x - riderX, 0.4f, 0.01f);
}

TEST(KinematicMoves, AreRefusedForOtherBodyTypes) {
    PhysicsWorld world;
    const Placed dynamic = AddBox(world, BodyType::Dynamic, {0.0f, 0.0f}, {1.0f, 1.0f});
    const Placed fixed = AddBox(world, BodyType::Static, {3.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_THROW(world.MovePosition(dynamic.body, {1.0f, 0.0f}), std::runtime_error);
    EXPECT_THROW(world.MoveRotation(fixed.body, 10.0f), std::runtime_error);
}

TEST(AngularVelocity, IsInDegreesPerSecond) {
    // Without gravity or angular drag nothing changes the spin, so the angle depends on the set
    // speed alone.
    PhysicsWorld world({0.0f, 0.0f});
    BodyDef def;
    def.angularVelocity = 180.0f;
    def.angularDrag = 0.0f;
    const BodyId spinner = world.CreateBody(def);
    ColliderDef shape;
    world.CreateCollider(spinner, shape);
    EXPECT_NEAR(world.AngularVelocity(spinner), 180.0f, 1e-3f);

    world.SetAngularVelocity(spinner, 90.0f);
    EXPECT_NEAR(world.AngularVelocity(spinner), 90.0f, 1e-3f);
    // 50 steps at 90 degrees per second must turn the body by 90 degrees, since kStep is 0.02 s.
    for (int step = 0; step < 50; ++step) {
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Rotation(spinner), 90.0f, 1e-2f);
}

TEST(Forces, ActForTheNextStepOnly) {
    PhysicsWorld world({0.0f, 0.0f});
    BodyDef def;
    const BodyId body = world.CreateBody(def);
    ColliderDef shape;
    shape.density = 2.0f;
    world.CreateCollider(body, shape);
    ASSERT_FLOAT_EQ(world.Mass(body), 2.0f);

    world.AddForce(body, {10.0f, -4.0f});
    world.Step(kStep);
    const PhysicsVec2 pushed = world.Velocity(body);
    // Speed gained is force / mass * time: 10 / 2 * 0.02 = 0.1 along x, and -0.04 along y.
    EXPECT_NEAR(pushed.x, 10.0f / 2.0f * kStep, 1e-6f);
    EXPECT_NEAR(pushed.y, -4.0f / 2.0f * kStep, 1e-6f);
    world.Step(kStep);
    // A force that lasted into a second step would double the velocity. With no gravity or drag it
    // must stay exactly the same.
    EXPECT_EQ(world.Velocity(body), pushed);
}

class Sleeping : public ::testing::Test {
protected:
    void SetUp() override {
        floor = AddFloor(world);
        box = AddBox(world, BodyType::Dynamic, {0.0f, 0.5f}, {1.0f, 1.0f});
    }

    // Returns false if the box is still awake after 200 steps, or 4 seconds, so a test can also
    // use it to show that a body never sleeps.
    bool StepUntilAsleep() {
        for (int step = 0; step < 200; ++step) {
            world.Step(kStep);
            if (!world.IsAwake(box.body)) {
                return true;
            }
        }
        return false;
    }

    PhysicsWorld world;
    Placed floor;
    Placed box;
};

TEST_F(Sleeping, TeleportWakesTheBodySoItsContactsEnd) {
    ASSERT_TRUE(StepUntilAsleep());
    // A sleeping body is not simulated, so without the wake-up it would hang at its new place and
    // the old contact with the floor would not end.
    world.SetPosition(box.body, {0.0f, 3.0f});
    EXPECT_TRUE(world.IsAwake(box.body));
    EXPECT_EQ(world.Position(box.body), (PhysicsVec2{0.0f, 3.0f}));
    EXPECT_EQ(CountBetween(world.Step(kStep), ContactEventType::ContactEnd, floor.collider, box.collider), 1);
    EXPECT_LT(world.Position(box.body).y, 3.0f);
}

TEST_F(Sleeping, MovingTheGroundAwayWakesWhatRestedOnIt) {
    ASSERT_TRUE(StepUntilAsleep());
    const float restingY = world.Position(box.body).y;
    // Only the floor is touched here, yet the box has to wake, or it would go on resting on
    // nothing.
    world.SetPosition(floor.body, {0.0f, -10.0f});
    EXPECT_TRUE(world.IsAwake(box.body));
    world.SetRotation(floor.body, 10.0f);
    EXPECT_NEAR(world.Rotation(floor.body), 10.0f, 1e-4f);
    world.Step(kStep);
    EXPECT_LT(world.Position(box.body).y, restingY);
}

TEST_F(Sleeping, CanBeForbiddenPerBody) {
    world.SetSleepingAllowed(box.body, false);
    EXPECT_FALSE(StepUntilAsleep());
}

}  // namespace
}  // namespace ec::test
