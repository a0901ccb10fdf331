/*
 * Steps small physics worlds and checks the contact and trigger events that each step returns. An
 * event stands for a pair of colliders: it begins once, persists with each step while they touch
 * and ends once, whether they part or one is moved, refiltered, disabled or destroyed. Changes
 * made between steps show up in the events of the next step, so the tests change something, step,
 * then count or inspect. Tests on the fixture start from a box on a floor, the others build their
 * own world, and the last one runs a scripted scene twice to compare the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"

namespace ec::test {
namespace {

using Type = ContactEventType;

// The box has its centre at y = 0.5 and height 1, so it touches the floor's top at y = 0 from the
// start and the first step already reports the begin.
class ContactEvents : public ::testing::Test {
protected:
    // A unit box resting on the floor from the first step on.
    void SetUp() override {
        floor = AddFloor(world);
        box = AddBox(world, BodyType::Dynamic, {0.0f, 0.5f}, {1.0f, 1.0f});
    }

    PhysicsWorld world;
    Placed floor;
    Placed box;
};

TEST_F(ContactEvents, RestingBoxBeginsOncePersistsEveryStepAlsoAsleepAndEndsWhenLifted) {
    const std::vector<ContactEvent>& first = world.Step(kStep);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, Type::ContactBegin);
    // Which collider becomes side a is not fixed, so the tests look for a collider on either side.
    EXPECT_TRUE(Involves(first[0], floor.collider) && Involves(first[0], box.collider));

    // Records that the box fell asleep during the loop. Without this check the loop could pass
    // without ever having covered a sleeping pair, which must go on reporting persist events.
    bool sleptWhileTouching = false;
    for (int step = 0; step < 60; ++step) {
        const std::vector<ContactEvent>& events = world.Step(kStep);
        ASSERT_EQ(events.size(), 1u) << "step " << step;
        const ContactEvent& persist = events[0];
        EXPECT_EQ(persist.type, Type::ContactPersist);
        ASSERT_EQ(persist.pointCount, 2);
        for (int i = 0; i < persist.pointCount; ++i) {
            EXPECT_NEAR(persist.points[i].y, 0.0f, 0.02f);
            // Half the box's width plus a margin of 0.01.
            EXPECT_LE(std::fabs(persist.points[i].x), 0.51f);
        }
        // The normal points from side a to side b.
        const float towardsB = persist.a.collider == floor.collider ? 1.0f : -1.0f;
        // With the floor as side a the normal points up to the box and y is 1. With the sides
        // swapped it is -1.
        EXPECT_NEAR(persist.normal.y, towardsB, 1e-5f);
        sleptWhileTouching = sleptWhileTouching || !world.IsAwake(box.body);
    }
    EXPECT_TRUE(sleptWhileTouching);

    // Takes a box that may be asleep 4.5 units clear of the floor. The next step must still notice
    // that the contact is gone.
    world.SetPosition(box.body, {0.0f, 5.0f});
    const std::vector<ContactEvent>& lifted = world.Step(kStep);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].type, Type::ContactEnd);
    EXPECT_EQ(lifted[0].pointCount, 0);
    // The box is still falling, so the end is not repeated and no new contact has begun.
    EXPECT_TRUE(world.Step(kStep).empty());
}

TEST_F(ContactEvents, EventSidesCarryHandlesUserValuesAndLayers) {
    // A body with a second collider on its own layer stands for a child object's collider: it reports
    // its own handle, layer and user value, and the body's user value.
    constexpr int kFeet = 8;
    constexpr int kFloor = 9;
    PhysicsWorld feetWorld;
    const Placed ground = AddFloor(feetWorld, kFloor);
    BodyDef henDef;
    henDef.position = {0.0f, 1.0f};
    henDef.userValue = 77;
    const BodyId hen = feetWorld.CreateBody(henDef);
    ColliderDef bodyShape;
    bodyShape.size = {1.0f, 1.0f};
    bodyShape.userValue = 1;
    const ColliderId henBody = feetWorld.CreateCollider(hen, bodyShape);
    ColliderDef feetShape;
    feetShape.size = {0.5f, 0.2f};
    // The feet reach 0.7 below the body's centre and the body box 0.5. From y = 1 the hen drops
    // 0.3 and lands on its feet.
    feetShape.offset = {0.0f, -0.6f};
    feetShape.layer = kFeet;
    feetShape.userValue = 2;
    const ColliderId feet = feetWorld.CreateCollider(hen, feetShape);
    feetWorld.SetLayersCollide(0, kFloor, false);

    // Events are copied out of the loop, because the sides are examined after the last step.
    std::vector<ContactEvent> begins;
    for (int step = 0; step < 100; ++step) {
        for (const ContactEvent& event : feetWorld.Step(kStep)) {
            EXPECT_FALSE(Involves(event, henBody));
            if (event.type == Type::ContactBegin) {
                begins.push_back(event);
            }
        }
    }
    // One begin in 100 steps also means that the landing does not end and begin the contact again.
    ASSERT_EQ(begins.size(), 1u);
    const ContactEvent& begin = begins[0];
    // Picks the sides by handle, as either collider may be side a.
    const ContactSide& feetSide = begin.a.collider == feet ? begin.a : begin.b;
    const ContactSide& groundSide = begin.a.collider == feet ? begin.b : begin.a;
    EXPECT_EQ(feetSide.collider, feet);
    EXPECT_EQ(feetSide.layer, kFeet);
    EXPECT_EQ(feetSide.colliderUserValue, 2u);
    EXPECT_EQ(feetSide.body, hen);
    // The body's value, 77, is reported next to the collider's own value, 2, so a receiver can
    // tell the object from its part.
    EXPECT_EQ(feetSide.bodyUserValue, 77u);
    EXPECT_EQ(groundSide.collider, ground.collider);
    EXPECT_EQ(groundSide.layer, kFloor);
    EXPECT_GT(begin.pointCount, 0);
}

TEST(TriggerEvents, BodyFallingThroughATriggerEntersOnceThenExitsOnce) {
    PhysicsWorld world;
    // The zone covers y = 4 to 6, and the falling box starts with its lower side at 9.75, so both
    // the enter and the exit happen within the run.
    const Placed zone = AddBox(world, BodyType::Static, {0.0f, 5.0f}, {4.0f, 2.0f}, 0, true);
    const Placed falling = AddBox(world, BodyType::Dynamic, {0.0f, 10.0f}, {0.5f, 0.5f});

    std::vector<ContactEvent> seen;
    for (int step = 0; step < 120; ++step) {
        for (const ContactEvent& event : world.Step(kStep)) {
            seen.push_back(event);
        }
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, Type::TriggerEnter);
    EXPECT_EQ(seen[1].type, Type::TriggerExit);
    for (const ContactEvent& event : seen) {
        EXPECT_TRUE(Involves(event, zone.collider) && Involves(event, falling.collider));
        // Trigger events carry no contact points, so receivers must not read any.
        EXPECT_EQ(event.pointCount, 0);
    }
    // Below the zone's lower side at y = 4, which shows that the trigger did not hold the box up.
    EXPECT_LT(world.Position(falling.body).y, 3.0f);
}

// One setting of the layer matrix and the outcome it must give: whether the box comes to rest on
// the floor.
struct LayerCase {
    const char* name;
    bool collide;
    bool rests;
};

class LayerMatrixFilter : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrixFilter, DecidesWhetherTheBoxLandsOnTheFloor) {
    PhysicsWorld world;
    const Placed floor = AddFloor(world, 3);
    const Placed box = AddBox(world, BodyType::Dynamic, {0.0f, 2.0f}, {1.0f, 1.0f}, 5);
    world.SetLayersCollide(5, 3, GetParam().collide);
    // Set as (5, 3) and read as (3, 5), because the matrix must be symmetric.
    EXPECT_EQ(world.LayersCollide(3, 5), GetParam().collide);

    int begins = 0;
    for (int step = 0; step < 100; ++step) {
        // Summed over the whole run, so a contact that begins twice fails as well as one that
        // never begins.
        begins += CountBetween(world.Step(kStep), Type::ContactBegin, floor.collider, box.collider);
    }
    EXPECT_EQ(begins, GetParam().rests ? 1 : 0);
    // A resting box has its centre near y = 0.5, while one that passes through the floor has
    // dropped below 0 by the end of the run.
    EXPECT_EQ(world.Position(box.body).y > 0.0f, GetParam().rests);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixFilter,
                         ::testing::Values(LayerCase{"Colliding", true, true},
                                           LayerCase{"Ignoring", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, ChangingTheMatrixOrALayerEndsContactsThatExist) {
    world.Step(kStep);
    // Both colliders are on layer 0, so this switches off the pair that is touching right now. The
    // end must come with the next step, without the box having moved away.
    world.SetLayersCollide(0, 0, false);
    EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactEnd, floor.collider, box.collider), 1);
    world.SetLayersCollide(0, 0, true);
    int begins = 0;
    // The new begin may come with any of these three steps, but just once.
    for (int step = 0; step < 3; ++step) {
        begins += CountBetween(world.Step(kStep), Type::ContactBegin, floor.collider, box.collider);
    }
    EXPECT_EQ(begins, 1);

    PhysicsWorld second;
    const Placed ground = AddFloor(second);
    const Placed crate = AddBox(second, BodyType::Dynamic, {0.0f, 0.5f}, {1.0f, 1.0f});
    // Has no effect on the crate while it is on layer 0. The contact ends when the crate moves to
    // layer 4 below.
    second.SetLayersCollide(0, 4, false);
    second.Step(kStep);
    second.SetLayer(crate.collider, 4);
    EXPECT_EQ(second.Layer(crate.collider), 4);
    EXPECT_EQ(CountBetween(second.Step(kStep), Type::ContactEnd, ground.collider, crate.collider), 1);
}

TEST_F(ContactEvents, DestroyingBetweenStepsReportsTheEndWithTheNextStepAndStaleHandles) {
    world.Step(kStep);
    const ColliderId gone = box.collider;
    world.DestroyBody(box.body);

    // The destroyed box can no longer be stepped, yet its pair still owes an end event.
    const std::vector<ContactEvent>& events = world.Step(kStep);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::ContactEnd);
    const ContactSide& goneSide = events[0].a.collider == gone ? events[0].a : events[0].b;
    EXPECT_EQ(goneSide.collider, gone);
    // The handles in the event still tell which collider is gone, but they are stale. A receiver
    // has to ask IsValid before it uses them with the world.
    EXPECT_FALSE(world.IsValid(goneSide.collider));
    EXPECT_FALSE(world.IsValid(goneSide.body));
    EXPECT_TRUE(world.IsValid(floor.collider));
}

TEST_F(ContactEvents, ColliderDestroyedWhileDeliveringIsSkippableAndEndsNextStep) {
    // Two units of free space lie between the boxes, so each touches the floor and not the other.
    const Placed other = AddBox(world, BodyType::Dynamic, {3.0f, 0.5f}, {1.0f, 1.0f});
    world.Step(kStep);
    const std::vector<ContactEvent>& events = world.Step(kStep);
    ASSERT_EQ(events.size(), 2u);

    // What a receiver of the first event might do: destroy the collider of the second.
    const ColliderId secondBox = Involves(events[0], box.collider) ? other.collider : box.collider;
    // The list from the last step is read again after this call, so destroying a collider must
    // leave that list as it is.
    world.DestroyCollider(secondBox);
    EXPECT_TRUE(world.IsValid(events[0].a.collider) && world.IsValid(events[0].b.collider));
    // The floor's side stays valid and the box's side does not, which is how a receiver knows to
    // skip the event.
    EXPECT_FALSE(world.IsValid(events[1].a.collider) && world.IsValid(events[1].b.collider));

    const std::vector<ContactEvent>& next = world.Step(kStep);
    // The end of the destroyed pair waits for the next step, while the other box persists
    // undisturbed.
    EXPECT_EQ(CountBetween(next, Type::ContactEnd, floor.collider, secondBox), 1);
    EXPECT_EQ(CountOfType(next, Type::ContactPersist), 1);
}

TEST(ContactPairs, EndingInAnyOrderLeavesTheOthersPersistingAndTheirEndsToCome) {
    // Has to start sorted, because next_permutation runs from there to the last order. That covers
    // the six orders in which three pairs can end.
    std::vector<int> order = {0, 1, 2};
    do {
        PhysicsWorld world;
        const Placed floor = AddFloor(world);
        const float xs[] = {-3.0f, 0.0f, 3.0f};
        std::vector<Placed> boxes;
        for (const float x : xs) boxes.push_back(AddBox(world, BodyType::Dynamic, {x, 0.5f}, {1.0f, 1.0f}));
        EXPECT_EQ(CountOfType(world.Step(kStep), Type::ContactBegin), 3);
        std::vector<bool> down(boxes.size(), true);
        for (int lifted : order) {
            // High enough that the box is still in the air during the few steps that follow.
            world.SetPosition(boxes[lifted].body, {xs[lifted], 20.0f});
            down[lifted] = false;
            const std::vector<ContactEvent>& events = world.Step(kStep);
            EXPECT_EQ(CountBetween(events, Type::ContactEnd, floor.collider, boxes[lifted].collider), 1);
            // Checks each pair after each removal: those still down persist exactly once, and
            // those lifted earlier stay silent.
            for (std::size_t i = 0; i < boxes.size(); ++i)
                EXPECT_EQ(CountBetween(events, Type::ContactPersist, floor.collider, boxes[i].collider),
                          down[i] ? 1 : 0)
                    << "box " << i << " after lifting box " << lifted;
        }
        EXPECT_TRUE(world.Step(kStep).empty());
        // Puts the box lifted first back on the floor. Its pair has ended, so it must begin anew.
        world.SetPosition(boxes[order[0]].body, {0.0f, 0.5f});
        // Clears the speed gathered while falling.
        world.SetVelocity(boxes[order[0]].body, {0.0f, 0.0f});
        EXPECT_EQ(
            CountBetween(world.Step(kStep), Type::ContactBegin, floor.collider, boxes[order[0]].collider), 1);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ContactEvents, DisablingABodyOrACollider_EndsItsContacts_EnablingBeginsThemAgain) {
    world.Step(kStep);
    world.SetEnabled(box.body, false);
    EXPECT_FALSE(world.IsEnabled(box.body));
    EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactEnd, floor.collider, box.collider), 1);
    // A disabled pair reports its end once and then nothing.
    EXPECT_TRUE(world.Step(kStep).empty());
    // The body did not move while disabled, so it touches the floor again at once.
    world.SetEnabled(box.body, true);
    EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactBegin, floor.collider, box.collider), 1);

    // Here the body itself stays enabled and falls during the next step without a shape to hold
    // it. That is why position and velocity are reset before the contact is expected again.
    world.SetEnabled(box.collider, false);
    EXPECT_FALSE(world.IsEnabled(box.collider));
    EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactEnd, floor.collider, box.collider), 1);
    world.SetEnabled(box.collider, true);
    world.SetPosition(box.body, {0.0f, 0.5f});
    world.SetVelocity(box.body, {0.0f, 0.0f});
    EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactBegin, floor.collider, box.collider), 1);
}

TEST(ColliderMass, DisabledCollidersAddNoMass) {
    // Without gravity, as only the mass matters here.
    PhysicsWorld world({0.0f, 0.0f});
    const Placed body = AddBox(world, BodyType::Dynamic, {0.0f, 0.0f}, {1.0f, 1.0f});
    ColliderDef second;
    second.size = {1.0f, 1.0f};
    second.offset = {1.0f, 0.0f};
    const ColliderId extra = world.CreateCollider(body.body, second);
    // Two unit squares of mass 1 each. The mass must follow SetEnabled at once, without a step in
    // between.
    EXPECT_FLOAT_EQ(world.Mass(body.body), 2.0f);
    world.SetEnabled(extra, false);
    EXPECT_FLOAT_EQ(world.Mass(body.body), 1.0f);
    world.SetEnabled(extra, true);
    EXPECT_FLOAT_EQ(world.Mass(body.body), 2.0f);
}

// A static edge from x = -5 to 5 along y = 0, jointed at x = 0.
ColliderId AddTwoSegmentGround(PhysicsWorld& world) {
    BodyDef groundDef;
    groundDef.type = BodyType::Static;
    const BodyId ground = world.CreateBody(groundDef);
    ColliderDef line;
    line.shape = ColliderShape::Edge;
    line.points = {{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}};
    return world.CreateCollider(ground, line);
}

TEST(EdgeColliders, AreOnePairAcrossSegmentsAndSolidFromBothSides) {
    PhysicsWorld world;
    const ColliderId edge = AddTwoSegmentGround(world);

    // Straddles the joint of the two segments: two Box2D contacts, one pair.
    const Placed box = AddBox(world, BodyType::Dynamic, {0.0f, 0.5f}, {1.0f, 1.0f});
    EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactBegin, edge, box.collider), 1);
    for (int step = 0; step < 10; ++step) {
        const std::vector<ContactEvent>& events = world.Step(kStep);
        // The second contact at the joint must not add an event of its own.
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(CountBetween(events, Type::ContactPersist, edge, box.collider), 1);
    }

    BodyDef ballDef;
    // Starts below the edge and flies up at x = 3, clear of the box at x = 0.
    ballDef.position = {3.0f, -2.0f};
    ballDef.velocity = {0.0f, 8.0f};
    const BodyId ball = world.CreateBody(ballDef);
    ColliderDef round;
    round.shape = ColliderShape::Circle;
    round.radius = 0.25f;
    const ColliderId ballCollider = world.CreateCollider(ball, round);
    int hitsFromBelow = 0;
    for (int step = 0; step < 30; ++step) {
        hitsFromBelow += CountBetween(world.Step(kStep), Type::ContactBegin, edge, ballCollider);
    }
    EXPECT_EQ(hitsFromBelow, 1);
    // The ball is still underneath, so the edge stopped it from below too.
    EXPECT_LT(world.Position(ball).y, 0.0f);
}

TEST(EdgeColliders, LeavingOneSegmentKeepsThePairUntilTheLastContactEnds) {
    // Either of the pair's two Box2D contacts ends first, the one it began with or the other.
    for (const float x : {-3.0f, 3.0f}) {
        PhysicsWorld world;
        const ColliderId edge = AddTwoSegmentGround(world);
        const Placed box = AddBox(world, BodyType::Dynamic, {0.0f, 0.5f}, {1.0f, 1.0f});
        world.Step(kStep);

        // At x = -3 the box touches the left segment alone, at x = 3 the right one. One of its two
        // contacts ends, but the pair must persist and not report an end.
        world.SetPosition(box.body, {x, 0.5f});
        for (int step = 0; step < 5; ++step) {
            const std::vector<ContactEvent>& events = world.Step(kStep);
            ASSERT_EQ(events.size(), 1u) << "moved to " << x << ", step " << step;
            EXPECT_EQ(CountBetween(events, Type::ContactPersist, edge, box.collider), 1);
            ASSERT_GT(events[0].pointCount, 0);
            // The points must lie under the box's new place, so they come from the contact that
            // remains and not from the old position at the joint.
            for (int i = 0; i < events[0].pointCount; ++i) EXPECT_NEAR(events[0].points[i].x, x, 0.51f);
        }
        world.SetPosition(box.body, {x, 5.0f});
        EXPECT_EQ(CountBetween(world.Step(kStep), Type::ContactEnd, edge, box.collider), 1);
        EXPECT_TRUE(world.Step(kStep).empty());
    }
}

// A small scene with every kind of body, driven by forces and kinematic moves.
std::vector<float> RunScripted(std::vector<ContactEvent>& log) {
    PhysicsWorld world;
    AddFloor(world);
    const Placed platform = AddBox(world, BodyType::Kinematic, {-4.0f, 2.0f}, {3.0f, 0.5f});
    std::vector<BodyId> movers;
    movers.reserve(6);
    for (int i = 0; i < 6; ++i) {
        // The boxes start at x = -6 to 4 and y = 4 to 9, spread out so that they land at different
        // times.
        movers.push_back(AddBox(world, BodyType::Dynamic, {-6.0f + 2.0f * i, 4.0f + i}, {0.6f, 0.6f}).body);
    }
    // A trigger below the start of the last mover at (4, 9), so the log holds trigger events too.
    AddBox(world, BodyType::Static, {4.0f, 3.0f}, {2.0f, 2.0f}, 0, true);
    std::vector<float> state;
    for (int step = 0; step < 200; ++step) {
        // Swings the platform between x = -6 and -2. The position depends on the step number
        // alone, which keeps both runs equal.
        world.MovePosition(platform.body, {-4.0f + 2.0f * std::sin(step * 0.05f), 2.0f});
        // Pushes one box per step in turn and changes sides after 20 steps: step 25 pushes box 1
        // with -30.
        world.AddForce(movers[step % movers.size()], {step % 40 < 20 ? 30.0f : -30.0f, 0.0f});
        for (const ContactEvent& event : world.Step(kStep)) {
            log.push_back(event);
        }
    }
    for (BodyId body : movers) {
        state.push_back(world.Position(body).x);
        state.push_back(world.Position(body).y);
        state.push_back(world.Rotation(body));
    }
    return state;
}

// Compares exactly, without a tolerance. Handles from two worlds can be compared because both runs
// create their objects in the same order.
bool SameEvent(const ContactEvent& x, const ContactEvent& y) {
    return x.type == y.type && x.a.collider == y.a.collider && x.b.collider == y.b.collider &&
           x.pointCount == y.pointCount && x.points == y.points && x.normal == y.normal;
}

TEST(Determinism, SameInputsGiveTheSameEventsAndPositions) {
    std::vector<ContactEvent> firstLog;
    std::vector<ContactEvent> secondLog;
    const std::vector<float> first = RunScripted(firstLog);
    const std::vector<float> second = RunScripted(secondLog);
    // Exact float equality is intended: a tolerance would hide small differences between the runs.
    EXPECT_EQ(first, second);
    // Must hold before the loop, which uses the first log's size to index the second.
    ASSERT_EQ(firstLog.size(), secondLog.size());
    // Makes sure the run reached the trigger, so that equal logs say something about trigger
    // events as well.
    EXPECT_GT(CountOfType(firstLog, Type::TriggerEnter), 0);
    for (std::size_t i = 0; i < firstLog.size(); ++i) {
        EXPECT_TRUE(SameEvent(firstLog[i], secondLog[i])) << "event " << i;
    }
}

}  // namespace
}  // namespace ec::test
