/*
 * Checks how a Rigidbody2D, its object's transform and the attached colliders keep each other up
 * to date. Most changes made through a transform or a collider's fields reach the physics world at
 * the next step, while SetPosition and SetRotation on the body, and adding, enabling or disabling
 * components, take effect at once. The tests therefore query both before and after Steps. With a
 * step of 0.02 s and gravity 10, a falling body gains 0.2 in speed per step.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/physics2d/ContactProbe.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace ec::test {
namespace {

using RigidbodyTest = PhysicsFixture;

// Asks for a kinematic move in its physics step and notes what it saw at that moment.
class Mover : public Component {
public:
    Vector2 target;
    // Starts at a place no test expects, so a FixedUpdate that did not run can't pass for a
    // reading of (0, 0).
    Vector2 bodyAtRequest{-1, -1};
    Vector2 transformAtRequest{-1, -1};
    // Requests the move first and reads afterwards: the readings show whether the request had an
    // immediate effect.
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody2D>();
        body->MovePosition(target);
        bodyAtRequest = body->position();
        transformAtRequest = transform().position().xy();
    }
};

// With gravity off, only what the test itself does moves the box. At the default size and density
// its mass is 1.
GameObject& MakeFloatingBox(World& world, const std::string& name, Vector2 position) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    object.AddComponent<BoxCollider2D>();
    return object;
}

TEST_F(RigidbodyTest, TransformFollowsTheFallingBody) {
    GameObject& crate = MakeCrate("Crate", {1, 10});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    Steps(10);
    // Ten semi-implicit steps of g = 10: v = 2, fallen 0.02 * 0.2 * (1 + ... + 10) = 0.22.
    EXPECT_NEAR(body.velocity().y, -2.0f, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, 10.0f - 0.22f, 1e-4f);
    EXPECT_FLOAT_EQ(crate.transform().position().x, 1.0f);
    // Compared exactly, since the transform should hold the body's own position and not one
    // computed apart from it.
    EXPECT_EQ(crate.transform().position().xy(), body.position());
}

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesPerSecond) {
    GameObject& wheel = MakeFloatingBox(world(), "Wheel", {0, 0});
    auto& body = *wheel.GetComponent<Rigidbody2D>();
    // The default drag would slow the wheel and spoil both numbers below.
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(90.0f);
    // Fifty steps are one second, so 90 degrees per second gives a quarter turn.
    Steps(50);
    EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel.transform().rotation(), 90.0f, 0.01f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsTheBodyAtTheNextStep) {
    GameObject& box = MakeFloatingBox(world(), "Box", {0, 5});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetVelocity({1, 0});
    Steps(1);
    box.transform().SetPosition(Vector3{3, 4, 7});
    EXPECT_NEAR(body.position().x, 0.02f, 1e-5f);  // the body learns of it at the step
    Steps(1);
    // The step first takes the body to x = 3 and then moves it by its own velocity, 1 * 0.02,
    // which the teleport has left alone.
    EXPECT_NEAR(body.position().x, 3.02f, 1e-5f);
    EXPECT_NEAR(body.position().y, 4.0f, 1e-5f);
    // The body is flat, so writing its position back must keep the object's z.
    EXPECT_FLOAT_EQ(box.transform().position().z, 7.0f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);

    box.transform().SetRotation(30.0f);
    Steps(1);
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-4f);
}

// Unlike a change to the transform, this needs no step: the object and the collider in the world
// are already in the new place when the setter returns.
TEST_F(RigidbodyTest, RigidbodySetPositionMovesBodyAndObjectAtOnce) {
    GameObject& box = MakeFloatingBox(world(), "Box", {0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetPosition({2, 3});
    body.SetRotation(45.0f);
    EXPECT_EQ(box.transform().position().xy(), Vector2(2, 3));
    EXPECT_FLOAT_EQ(box.transform().rotation(), 45.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 3}), box.GetComponent<Collider>());
}

TEST_F(RigidbodyTest, KinematicMoveIsSeenOnlyAfterTheStep) {
    GameObject& platform = world().CreateObject("Platform");
    auto& body = platform.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    platform.AddComponent<BoxCollider2D>();
    auto& mover = platform.AddComponent<Mover>();
    // The mover asks for this target again in every physics step, so it has to be set before
    // stepping.
    mover.target = {1, 0};
    Steps(1);
    // The component's FixedUpdate runs before the world moves, so it still sees the place the step
    // began with.
    EXPECT_EQ(mover.bodyAtRequest, Vector2(0, 0));
    EXPECT_EQ(mover.transformAtRequest, Vector2(0, 0));
    EXPECT_NEAR(platform.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.position().x, 1.0f, 1e-5f);
    EXPECT_EQ(body.velocity(), Vector2(0, 0));  // the move leaves the body's own velocity alone

    mover.target = {1, 2};
    Steps(1);
    // The second request starts from where the first one ended.
    EXPECT_EQ(mover.bodyAtRequest, Vector2(1, 0));
    EXPECT_NEAR(platform.transform().position().y, 2.0f, 1e-5f);

    body.MoveRotation(30.0f);
    // A requested rotation waits for the step just as a requested position does.
    EXPECT_FLOAT_EQ(body.rotation(), 0.0f);
    Steps(1);
    EXPECT_NEAR(platform.transform().rotation(), 30.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenAsked) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    // The floor's top is at 0.5 and the crate is 1 high, so at y = 1 it starts out touching and
    // has no fall to settle from.
    auto& body = *MakeCrate("Crate", {0, 1.0f}).GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body.IsAwake());
    // One second of rest is enough for the body to fall asleep.
    Steps(50);
    EXPECT_FALSE(body.IsAwake());
    body.WakeUp();
    EXPECT_TRUE(body.IsAwake());
}

TEST_F(RigidbodyTest, ForceActsForOneStepOnly) {
    GameObject& box = MakeFloatingBox(world(), "Box", {0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    // The expected speed below divides by this mass, so another value would make it meaningless.
    ASSERT_NEAR(body.mass(), 1.0f, 1e-5f);
    body.AddForce({50, 0});
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);  // 50 / 1 * 0.02
    // With no force added again the speed stays the same: the first one was used up by its step.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MassComesFromTheCollidersDensities) {
    GameObject& box = MakeFloatingBox(world(), "Box", {0, 0});
    box.GetComponent<BoxCollider2D>()->SetDensity(2.0f);
    GameObject& child = world().CreateObject("Ballast");
    child.SetParent(&box, false);
    child.transform().SetLocalPosition({0, -2});
    child.AddComponent<BoxCollider2D>().SetSize({2, 1});
    Steps(1);
    // The box gives density 2 * area 1, the ballast the default density 1 * area 2. The child
    // counts although it has no body of its own.
    EXPECT_NEAR(box.GetComponent<Rigidbody2D>()->mass(), 2.0f + 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, StateSetWhileInactiveIsKeptForTheNextBody) {
    GameObject& box = MakeFloatingBox(world(), "Box", {0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetVelocity({0, 3});
    Steps(1);
    box.SetActive(false);
    EXPECT_NEAR(body.velocity().y, 3.0f, 1e-5f);  // saved from the body
    // Set while there is no body, so the component has to keep these values itself and replace the
    // ones it saved.
    body.SetVelocity({2, 0});
    body.SetAngularVelocity(10.0f);
    box.transform().SetPosition(Vector2{5, 5});
    Steps(3);
    EXPECT_EQ(box.transform().position().xy(), Vector2(5, 5));  // no body moves it
    // The new body is made with the stored motion at the transform's present place, not where the
    // old one was.
    box.SetActive(true);
    EXPECT_EQ(body.velocity(), Vector2(2, 0));
    Steps(5);
    // Five steps at speed 2 cover 5 * 0.02 * 2 = 0.2.
    EXPECT_NEAR(box.transform().position().x, 5.2f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity(), 10.0f, 0.1f);  // less the default angular drag
}

TEST_F(RigidbodyTest, PropertyChangesRemakeTheBodyAndKeepItsMotion) {
    GameObject& crate = MakeCrate("Crate", {0, 10});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    Steps(10);
    // Compared with after each change of type, to show that the new body took over the old one's
    // motion.
    const Vector2 falling = body.velocity();
    body.SetIsKinematic(true);
    EXPECT_TRUE(body.isKinematic());
    Steps(10);
    EXPECT_NEAR(body.velocity().y, falling.y, 1e-5f);  // kinematic: no gravity
    body.SetBodyType(RigidbodyType2D::Dynamic);
    body.SetGravityScale(-1.0f);
    Steps(10);
    // The negative scale turns gravity upwards, so ten steps add 10 * 0.02 * 10 = 2 to the speed.
    EXPECT_NEAR(body.velocity().y, falling.y + 2.0f, 1e-4f);
    body.SetAngularVelocity(50.0f);
    body.SetFreezeRotation(true);
    // Freezing drops the spin at once. The second attempt shows that a frozen body does not turn
    // when it is given a new one.
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0.0f);
    body.SetAngularVelocity(50.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(crate.transform().rotation(), 0.0f);
}

TEST_F(RigidbodyTest, UnsimulatedBodyHoldsStillAndHasNoContacts) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    // The crate hangs 0.05 above the floor. The fall after n steps is 0.004 * n(n + 1) / 2, so it
    // lands at about the fifth and the contact begins within the 15.
    GameObject& crate = MakeCrate("Crate", {0, 1.05f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    Steps(15);
    ASSERT_EQ(ContactProbe::Count("Crate", "Enter"), 1);

    body.SetSimulated(false);
    crate.transform().SetPosition(Vector2{0, 3});
    Steps(10);
    // Taking the body out of the simulation ends its contact, and this is reported as an ordinary
    // Exit.
    EXPECT_EQ(ContactProbe::Count("Crate", "Exit"), 1);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);

    body.SetSimulated(true);
    // From y = 3 the crate falls 2 units, about 32 steps by the same sum, so 50 are enough for a
    // second Enter.
    Steps(50);
    EXPECT_EQ(ContactProbe::Count("Crate", "Enter"), 2);
}

TEST_F(RigidbodyTest, CollidersFollowTheirObjectScaleAndPlace) {
    GameObject& hen = MakeFloatingBox(world(), "Hen", {0, 0});
    hen.GetComponent<BoxCollider2D>()->SetOffset({0, 2});
    GameObject& beak = world().CreateObject("Beak");
    beak.SetParent(&hen, false);
    beak.transform().SetLocalPosition({1, 0});
    auto& beakCollider = beak.AddComponent<CircleCollider2D>();
    beakCollider.SetRadius(0.2f);
    beakCollider.SetOffset({0.5f, 0});
    // The beak's centre is its local x of 1 plus the offset 0.5. Adding the collider and setting
    // its fields needed no step here.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), &beakCollider);

    hen.transform().SetLocalScale({-1, 1, 1});  // mirroring, as a hen turning round
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}), &beakCollider);
    // The hen's own box is offset along y only, so mirroring x leaves it in place.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), hen.GetComponent<Collider>());

    hen.transform().SetRotation(90.0f);
    Steps(1);
    // The mirror comes before the turn: (1.5, 0) becomes (-1.5, 0), and 90 degrees
    // counterclockwise takes that to (0, -1.5).
    EXPECT_EQ(Physics2D::OverlapPoint({0, -1.5f}), &beakCollider);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), hen.GetComponent<Collider>());

    beak.transform().SetLocalScale({3, 3, 1});
    Steps(1);
    // Scaled by 3, the offset is 1.5 and the radius 0.6, so the centre lies 1 + 1.5 = 2.5 from the
    // hen. The point is 0.5 beyond it, which an unscaled radius of 0.2 would not reach.
    EXPECT_EQ(Physics2D::OverlapPoint({0, -2.5f - 0.5f}), &beakCollider);  // offset and radius scale too
}

TEST_F(RigidbodyTest, StaticColliderFollowsItsObjectAndItsFieldChanges) {
    GameObject& floor = MakeFloor("Floor", {0, 0}, {2, 1});
    auto& collider = *floor.GetComponent<BoxCollider2D>();
    floor.transform().SetPosition(Vector2{10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);  // not before the step
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), &collider);

    collider.SetSize({6, 1});
    Steps(1);
    // The new width spans x from 7 to 13. The old one ended at 11, so the old shape would miss
    // this point.
    EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 0}), &collider);

    // A shape the world rejects is logged once and leaves the collider out until it is fixed.
    collider.SetSize({0, 1});
    // Several steps, so that an error logged at each of them would be counted more than once.
    Steps(3);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    int errors = 0;
    for (const std::string& line : harness().log().Lines())
        if (line.find("BoxCollider2D on \"Floor\"") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    collider.SetSize({1, 1});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), &collider);
}

// The system keeps its colliders in a dense list and fills a removed one's place with the last:
// the collider moved into the gap must still be found as itself, and every one left must still
// follow its own changes, shape fields of each size included.
TEST_F(RigidbodyTest, CollidersLeftAfterOneIsRemovedStillFollowTheirOwnChanges) {
    GameObject& first = MakeFloor("First", {0, 0}, {1, 1});
    GameObject& box = MakeFloor("Box", {10, 0}, {1, 1});
    GameObject& ball = world().CreateObject("Ball");
    ball.transform().SetPosition(Vector2{20, 0});
    auto& circle = ball.AddComponent<CircleCollider2D>();
    GameObject& crate = MakeFloatingBox(world(), "Crate", {30, 0});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    auto& crateCollider = *crate.GetComponent<BoxCollider2D>();
    Steps(1);

    // First was added before the others, so disabling its collider leaves the gap near the front
    // of the list, and the crate's collider, added last, is the one to fill it.
    first.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(crateCollider.attachedRigidbody(), &body);
    // Three different colliders change before one step, so a change credited to the wrong one
    // shows up in the queries below.
    box.GetComponent<BoxCollider2D>()->SetSize({5, 1});
    circle.SetRadius(3.0f);
    crateCollider.SetSize({1, 7});
    Steps(1);

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Each of these points lies outside the old shape and inside the new one: the box now reaches
    // x = 12.5, the circle x = 23 and the crate y = 3.5.
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), box.GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({22.5f, 0}), &circle);
    EXPECT_EQ(Physics2D::OverlapPoint({30, 3}), &crateCollider);

    // And removing the last one leaves the others where they are.
    crateCollider.SetEnabled(false);
    ball.transform().SetPosition(Vector2{40, 0});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({30, 3}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({42.5f, 0}), &circle);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), box.GetComponent<BoxCollider2D>());
}

// A step that finds a collider as it was builds nothing; each of these changes, anywhere up the
// chain of parents or inside the shape's fields, must still reach the world at the next step.
TEST_F(RigidbodyTest, StaticCollidersFollowChangesAnywhereUpTheirParentsAndInTheirFields) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; what they need
        // is passed in.
        void (*change)(GameObject& grandparent, GameObject& parent, PolygonCollider2D& shape);
        Vector2 inside;   // a world point the shape covers after the change
        Vector2 outside;  // one it covered before and no longer does
    };
    const Case cases[] = {
        {"grandparent moved",
         [](GameObject& g, GameObject&, PolygonCollider2D&) {
             g.transform().SetLocalPosition({5, 0, 0});
         },
         {5.5f, 0.5f},
         {0.5f, 0.5f}},
        {"parent turned",
         [](GameObject&, GameObject& p, PolygonCollider2D&) { p.transform().SetLocalRotation(180); },
         {-0.5f, -0.5f},
         {0.5f, 0.5f}},
        {"grandparent mirrored",
         [](GameObject& g, GameObject&, PolygonCollider2D&) {
             // The factor -2 both mirrors and stretches, so the square covers x from -2 to 0, and
             // -1.5 would be missed by mirroring alone.
             g.transform().SetLocalScale({-2, 1, 1});
         },
         {-1.5f, 0.5f},
         {0.5f, 0.5f}},
        {"a point edited",
         [](GameObject&, GameObject&, PolygonCollider2D& s) {
             std::vector<Vector2> points = s.points();
             // Pulls the corner (1, 1) inwards past the diagonal, which leaves a dented outline.
             // The inside point was covered before as well, so it is the outside one that proves
             // the edit arrived.
             points[2] = {0.2f, 0.2f};
             s.SetPoints(std::move(points));
         },
         {0.1f, 0.1f},
         {0.9f, 0.9f}},
        {"offset",
         [](GameObject&, GameObject&, PolygonCollider2D& s) {
             s.SetOffset({0, 10});
         },
         {0.5f, 10.5f},
         {0.5f, 0.5f}},
        {"grandparent placed in world terms",
         [](GameObject& g, GameObject&, PolygonCollider2D&) {
             g.transform().SetPosition({0, 5, 0});
         },
         {0.5f, 5.5f},
         {0.5f, 0.5f}},
        {"parent turned in world terms",
         [](GameObject&, GameObject& p, PolygonCollider2D&) { p.transform().SetRotation(90); },
         {-0.5f, 0.5f},
         {0.5f, 0.5f}},
        // Last: the new parent outlives the case.
        {"parent moved under another object, keeping its local place",
         [](GameObject&, GameObject& p, PolygonCollider2D&) {
             // Parent leaves Grandparent here, so the chain to watch is a different one from the
             // next step on. Its local place stays the origin, and the square moves to x from -5
             // to -4.
             GameObject& other = p.world().CreateObject("Other");
             other.transform().SetLocalPosition({-5, 0, 0});
             p.SetParent(&other, false);
         },
         {-4.5f, 0.5f},
         {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& grandparent = world().CreateObject("Grandparent");
        GameObject& parent = world().CreateObject("Parent");
        parent.SetParent(&grandparent, false);
        GameObject& object = world().CreateObject("Shape");
        object.SetParent(&parent, false);
        auto& shape = object.AddComponent<PolygonCollider2D>();
        shape.SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // the unit square up and right of the origin
        Steps(3);                                           // kept as seen
        // Must hold before the change, or the later check that the point is uncovered would prove
        // nothing.
        ASSERT_EQ(Physics2D::OverlapPoint(c.outside), &shape);
        c.change(grandparent, parent, shape);
        Steps(1);
        EXPECT_EQ(Physics2D::OverlapPoint(c.inside), &shape);
        EXPECT_NE(Physics2D::OverlapPoint(c.outside), &shape);
        // Takes the children along, so that the next case's query near the origin can't hit this
        // case's shape.
        Object::DestroyNow(&grandparent);
    }
}

// A collider without a body is static. Adding a Rigidbody2D to its object hands it over at once,
// and destroying that body makes it static again.
TEST_F(RigidbodyTest, RigidbodyAddedLaterTakesOverStaticCollidersAndGivesThemBack) {
    GameObject& rock = world().CreateObject("Rock");
    rock.transform().SetPosition(Vector2{0, 5});
    auto& collider = rock.AddComponent<BoxCollider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    auto& body = rock.AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    Steps(10);
    EXPECT_LT(rock.transform().position().y, 5.0f);
    // The body has a mass from a collider that was there before it.
    EXPECT_GT(body.mass(), 0.5f);

    Object::DestroyNow(&body);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    const float y = rock.transform().position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(rock.transform().position().y, y);
    // The collider stays where the body left it and does not go back to where it was when it was
    // static before.
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), &collider);
}

// The object and its collider stay enabled, yet the collider leaves the world together with the
// body instead of turning static.
TEST_F(RigidbodyTest, DisabledRigidbodyTakesItsCollidersOut) {
    GameObject& crate = MakeCrate("Crate", {0, 5});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    body.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    Steps(5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5.0f);
    body.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), crate.GetComponent<Collider>());
}

}  // namespace
}  // namespace ec::test
