/*
 * Drops boxes, circles and child colliders onto floors and checks what ContactProbe components
 * were told about it. Objects are built first, Steps then runs the simulation, and the
 * expectations read the probes' shared record list by object name and hook. That list keeps
 * growing during a test, so a test that measures one phase clears it just before that phase.
 * Further tests build Collision objects by hand without stepping, and a parameterised one lets a
 * handler destroy or deactivate its own object during delivery.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/physics2d/ContactProbe.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace ec::test {
namespace {

using ContactNotificationTest = PhysicsFixture;

int Count(const std::string& receiver, const std::string& hook) {
    return ContactProbe::Count(receiver, hook);
}

// Follows one pair through its whole life: a single Enter on both sides, one Stay per step while
// it lasts, one Exit when it ends.
TEST_F(ContactNotificationTest, RestingBoxStaysEveryStepAndExitsWhenLifted) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 1.05f});
    Steps(15);
    EXPECT_EQ(Count("Crate", "Enter"), 1);
    EXPECT_EQ(Count("Floor", "Enter"), 1);

    // Long enough for the crate to fall asleep: sleeping pairs still persist.
    ContactProbe::Records().clear();
    // Forty steps must give exactly forty Stay records per side, so a step without a notice or
    // with a doubled one shows up in the count.
    Steps(40);
    EXPECT_EQ(Count("Crate", "Stay"), 40);
    EXPECT_EQ(Count("Floor", "Stay"), 40);
    EXPECT_EQ(Count("Crate", "Enter") + Count("Crate", "Exit"), 0);

    // Cleared again so that the counts below speak only of the step in which the crate is lifted.
    ContactProbe::Records().clear();
    crate.transform().SetPosition(Vector2{0, 5});
    Steps(1);
    EXPECT_EQ(Count("Crate", "Exit"), 1);
    EXPECT_EQ(Count("Floor", "Exit"), 1);
    EXPECT_EQ(Count("Crate", "Stay"), 0);
    EXPECT_TRUE(ContactProbe::Of("Crate", "Exit")[0].contacts.empty());
}

// The two records of one landing must mirror each other: own and other swap places, and the normal
// and the relative velocity change sign.
TEST_F(ContactNotificationTest, EachSideSeesItsOwnColliderTheOtherAndTheContactFromItsSide) {
    GameObject& floor = MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 1.5f});
    Steps(30);
    ASSERT_EQ(Count("Crate", "Enter"), 1);
    ASSERT_EQ(Count("Floor", "Enter"), 1);

    // Copied into a local because Of returns a temporary vector, which is gone at the end of this
    // statement.
    const ContactRecord onCrate = ContactProbe::Of("Crate", "Enter")[0];
    EXPECT_EQ(onCrate.ownCollider, crate.GetComponent<Collider>());
    EXPECT_EQ(onCrate.otherCollider, floor.GetComponent<Collider>());
    EXPECT_EQ(onCrate.gameObject, "Floor");
    // The floor has no rigidbody, so the crate's side reads null here while the floor's side gets
    // the crate's body.
    EXPECT_EQ(onCrate.otherBody, nullptr);
    // A box landing flat touches at two points. The size is asserted first because the loop below
    // would pass on an empty list.
    ASSERT_EQ(onCrate.contacts.size(), 2u);
    for (const ContactPoint2D& contact : onCrate.contacts) {
        // The floor is 1 high and centred on 0, so its top lies at 0.5.
        EXPECT_NEAR(contact.point.y, 0.5f, 0.02f);
        EXPECT_NEAR(contact.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-4f);  // from the floor towards the crate
    }
    // The floor stands still; the crate came down at about sqrt(2 g h) = 3 units per second.
    EXPECT_NEAR(onCrate.relativeVelocity.y, 3.0f, 0.3f);

    const ContactRecord onFloor = ContactProbe::Of("Floor", "Enter")[0];
    EXPECT_EQ(onFloor.ownCollider, floor.GetComponent<Collider>());
    EXPECT_EQ(onFloor.otherCollider, crate.GetComponent<Collider>());
    EXPECT_EQ(onFloor.gameObject, "Crate");
    EXPECT_EQ(onFloor.otherBody, crate.GetComponent<Rigidbody2D>());
    ASSERT_EQ(onFloor.contacts.size(), 2u);
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-4f);
    // Relative velocity is the other side's minus the receiver's own: the crate saw 0 - (-3) = 3,
    // the floor sees -3 - 0 = -3.
    EXPECT_NEAR(onFloor.relativeVelocity.y, -3.0f, 0.3f);
}

// The zone spans y from -1 to 1 and the ball has radius 0.25, so falling from 3 it starts to
// overlap with its centre near 1.25 and leaves near -1.25.
TEST_F(ContactNotificationTest, TriggerZoneReportsOneEnterAndOneExitToBothSides) {
    GameObject& zone = MakeFloor("Zone", {0, 0}, {2, 2});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& ball = world().CreateObject("Ball");
    ball.transform().SetPosition(Vector2{0, 3});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    ball.AddComponent<ContactProbe>();
    Steps(60);

    for (const char* receiver : {"Zone", "Ball"}) {
        SCOPED_TRACE(receiver);
        EXPECT_EQ(Count(receiver, "TriggerEnter"), 1);
        EXPECT_EQ(Count(receiver, "TriggerExit"), 1);
        // A trigger pair must use the trigger hooks alone, so the three collision hooks stay at
        // zero for both receivers.
        EXPECT_EQ(Count(receiver, "Enter") + Count(receiver, "Stay") + Count(receiver, "Exit"), 0);
    }
    EXPECT_EQ(ContactProbe::Of("Zone", "TriggerEnter")[0].otherCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(ContactProbe::Of("Ball", "TriggerExit")[0].otherCollider, zone.GetComponent<Collider>());
    // Both sides hear of the entry before either hears of the exit, whichever side is told first.
    EXPECT_EQ(ContactProbe::Records().front().hook, "TriggerEnter");
    EXPECT_EQ(ContactProbe::Records().back().hook, "TriggerExit");
    EXPECT_LT(ball.transform().position().y, -2.0f);  // a trigger never pushes
}

// The collider sits on a child while the rigidbody sits on the parent. One contact then has two
// receivers on that side, and both must be given the child's collider as their own.
TEST_F(ContactNotificationTest, ChildColliderContactsReachTheChildAndTheBodyObject) {
    GameObject& floor = MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& hen = world().CreateObject("Hen");
    hen.transform().SetPosition(Vector2{0, 1.7f});
    auto& body = hen.AddComponent<Rigidbody2D>();
    hen.AddComponent<ContactProbe>();
    GameObject& feet = world().CreateObject("Feet");
    feet.SetParent(&hen, false);
    feet.SetLayer(Layer("Feet"));
    // The feet start at 1.7 - 1 = 0.7 with their bottom at 0.6, so the hen falls only 0.1 before
    // they meet the floor top at 0.5.
    feet.transform().SetLocalPosition({0, -1});
    auto& feetCollider = feet.AddComponent<BoxCollider2D>();
    feetCollider.SetSize({1, 0.2f});
    feet.AddComponent<ContactProbe>();
    Steps(20);

    EXPECT_EQ(feetCollider.attachedRigidbody(), &body);
    for (const char* receiver : {"Feet", "Hen"}) {
        SCOPED_TRACE(receiver);
        ASSERT_EQ(Count(receiver, "Enter"), 1);
        const ContactRecord record = ContactProbe::Of(receiver, "Enter")[0];
        EXPECT_EQ(record.ownCollider, &feetCollider);
        EXPECT_EQ(record.otherCollider, floor.GetComponent<Collider>());
        EXPECT_GT(Count(receiver, "Stay"), 0);
    }
    const ContactRecord onFloor = ContactProbe::Of("Floor", "Enter")[0];
    EXPECT_EQ(onFloor.otherCollider, &feetCollider);
    // The floor is given the object that holds the collider, not the one that holds the body; the
    // body is reported separately as the hen's.
    EXPECT_EQ(onFloor.gameObject, "Feet");
    EXPECT_EQ(onFloor.otherBody, &body);
    // The feet stand on the floor: the body sits one unit above their bottom plus half their height.
    EXPECT_NEAR(hen.transform().position().y, 0.5f + 0.1f + 1.0f, 0.02f);
    EXPECT_NEAR(feet.transform().position().y, 0.6f, 0.02f);
}

TEST_F(ContactNotificationTest, DeactivatingAnObjectEndsItsContactsAndReactivatingRestoresIt) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 1.05f});
    Steps(15);
    ASSERT_EQ(Count("Floor", "Enter"), 1);

    ContactProbe::Records().clear();
    // The floor's side must get its Exit once and then hear nothing more, although the crate still
    // exists and five steps are run.
    crate.SetActive(false);
    Steps(5);
    EXPECT_EQ(Count("Floor", "Exit"), 1);
    EXPECT_EQ(ContactProbe::Of("Floor", "Exit")[0].other, "Crate");
    EXPECT_EQ(Count("Floor", "Stay"), 0);
    EXPECT_EQ(Count("Crate", "Exit"), 0);  // inactive objects are passed over

    ContactProbe::Records().clear();
    // The pair starts afresh on reactivation, so both sides get a new Enter rather than a
    // continued Stay.
    crate.SetActive(true);
    Steps(5);
    EXPECT_EQ(Count("Floor", "Enter"), 1);
    EXPECT_EQ(Count("Crate", "Enter"), 1);
    EXPECT_GT(Count("Crate", "Stay"), 0);
}

// The pebble at x = 30 is far from the floor, which spans -5 to 5, so its changes have no contact
// of their own. If they disturbed the crate's pair, it would show as an Exit or a missing Stay.
TEST_F(ContactNotificationTest, ChangingOneColliderLeavesTheOthersContactsAlone) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& pebble = world().CreateObject("Pebble");
    pebble.transform().SetPosition(Vector2{30, 0});
    auto& circle = pebble.AddComponent<CircleCollider2D>();
    MakeCrate("Crate", {0, 1.05f});
    Steps(15);
    ASSERT_EQ(Count("Crate", "Enter"), 1);

    ContactProbe::Records().clear();
    circle.SetRadius(0.2f);
    Steps(3);
    circle.SetRadius(0.3f);
    Steps(3);
    EXPECT_EQ(Count("Crate", "Exit"), 0);
    // Three steps after each radius change make six, one Stay for each.
    EXPECT_EQ(Count("Crate", "Stay"), 6);
}

TEST_F(ContactNotificationTest, CollisionMadeByHandNamesBothSides) {
    GameObject& floor = MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 3});
    auto& floorCollider = *floor.GetComponent<Collider>();
    auto& crateCollider = *crate.GetComponent<Collider>();
    // The receiver's collider comes first and the other one second. The plain accessors name the
    // other side, while those starting with "other" name the receiver's, hence the crossed
    // expectations below.
    const Collision collision(crateCollider, floorCollider, {{{0.5f, 0.5f}, {0, 1}}}, {0, 2});
    EXPECT_EQ(collision.collider(), &floorCollider);
    EXPECT_EQ(collision.otherCollider(), &crateCollider);
    EXPECT_EQ(collision.gameObject(), &floor);
    EXPECT_EQ(collision.rigidbody(), nullptr);
    EXPECT_EQ(collision.otherRigidbody(), crate.GetComponent<Rigidbody2D>());
    EXPECT_EQ(collision.GetContact(0).point, Vector2(0.5f, 0.5f));
    EXPECT_THROW(collision.GetContact(1), std::out_of_range);
    // A Collision may outlive its colliders: once the floor is destroyed, the collider and the
    // object reached through it read as null instead of dangling.
    Object::DestroyNow(&floor);
    EXPECT_EQ(collision.collider(), nullptr);
    EXPECT_EQ(collision.gameObject(), nullptr);
}

TEST_F(ContactNotificationTest, CollisionMadeByHandHoldsUpToTwoPoints) {
    auto& floorCollider = *MakeFloor("Floor", {0, 0}, {10, 1}).GetComponent<Collider>();
    auto& crateCollider = *MakeCrate("Crate", {0, 3}).GetComponent<Collider>();
    const std::vector<ContactPoint2D> two = {{{-0.5f, 0.5f}, {0, 1}}, {{0.5f, 0.5f}, {0, 1}}};
    const Collision collision(crateCollider, floorCollider, two, {});
    ASSERT_EQ(collision.contactCount(), 2);
    EXPECT_EQ(collision.contacts()[1].point, Vector2(0.5f, 0.5f));
    // No points at all is a valid collision; an Exit is delivered that way.
    EXPECT_EQ(Collision(crateCollider, floorCollider, {}, {}).contactCount(), 0);

    std::vector<ContactPoint2D> three = two;
    three.push_back({{0, 0.5f}, {0, 1}});
    // A third point is refused with an exception rather than dropped.
    EXPECT_THROW(Collision(crateCollider, floorCollider, three, {}), std::invalid_argument);
}

// One thing a handler can do to its own object, with the number of Exit records the floor should
// then have.
struct EnterReaction {
    const char* name;
    ContactProbe::OnEnter reaction;
    int floorExitsAfterwards;  // a destroyed collider's pair ends silently
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const EnterReaction& reaction, std::ostream* out) { *out << reaction.name; }

class ContactReactionTest : public PhysicsFixture, public ::testing::WithParamInterface<EnterReaction> {};

TEST_P(ContactReactionTest, WhatAHandlerDoesToItsObjectStopsTheRestOfTheEvent) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 1.2f});
    crate.GetComponent<ContactProbe>()->onEnter = GetParam().reaction;
    // Both probes record under the name "Crate", so a count of 2 would mean that this one was
    // still called after the first had destroyed or deactivated the object.
    crate.AddComponent<ContactProbe>();  // a second receiver on the same object
    Steps(20);

    EXPECT_EQ(Count("Crate", "Enter"), 1);  // the second probe was skipped
    // Zero or one, because the test leaves open which side is told first: the floor may have been
    // told before the crate's handler ended the pair.
    EXPECT_LE(Count("Floor", "Enter"), 1);
    EXPECT_EQ(Count("Floor", "Stay"), 0);
    EXPECT_EQ(Count("Floor", "Exit"), GetParam().floorExitsAfterwards);
    Steps(5);
    EXPECT_EQ(Count("Crate", "Stay"), 0);
}

INSTANTIATE_TEST_SUITE_P(Reactions, ContactReactionTest,
                         ::testing::Values(EnterReaction{"DestroyNow",
                                                         ContactProbe::OnEnter::DestroyObjectNow, 0},
                                           EnterReaction{"Deactivate", ContactProbe::OnEnter::Deactivate, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike destroying or deactivating, throwing ends only the handler that threw: the second probe
// and the floor are still told.
TEST_F(ContactNotificationTest, AnErrorInAHandlerIsLoggedAndDeliveryGoesOn) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 1.2f});
    crate.GetComponent<ContactProbe>()->onEnter = ContactProbe::OnEnter::Throw;
    crate.AddComponent<ContactProbe>();
    Steps(20);

    // Must match the text thrown in ContactProbe::OnCollisionEnter.
    EXPECT_TRUE(harness().log().Contains("probe refused the contact"));
    // The throwing probe counts too, since it records the contact before it throws.
    EXPECT_EQ(Count("Crate", "Enter"), 2);
    EXPECT_EQ(Count("Floor", "Enter"), 1);
    EXPECT_GT(Count("Floor", "Stay"), 0);
}

TEST_F(ContactNotificationTest, LayerMatrixFromContentFiltersContacts) {
    struct Case {
        const char* crateLayer;
        const char* floorLayer;
        bool lands;
    };
    const Case cases[] = {
        {"Ghost", "Floor", false}, {"Ghost", "FauxFloor", true}, {"Default", "Floor", true}};
    // Earlier pairs stay in the world, so the index gives each pair its own names and place: pair
    // 1 stands at x = 20 on a floor from 18 to 22, clear of pair 0, which ends at 2.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.crateLayer) + " on " + c.floorLayer);
        const std::string floorName = "Floor" + std::to_string(index);
        const std::string crateName = "Crate" + std::to_string(index);
        MakeFloor(floorName, {20.0f * index, 0}, {4, 1}, c.floorLayer);
        GameObject& crate = MakeCrate(crateName, {20.0f * index, 1.2f});
        // Set before the first step, so the crate never touches the floor on the layer it was
        // created with.
        crate.SetLayer(Layer(c.crateLayer));
        ++index;
        Steps(40);
        EXPECT_EQ(Count(crateName, "Enter"), c.lands ? 1 : 0);
        // A crate that lands stays above 0.9; one whose layer ignores the floor falls past it.
        EXPECT_EQ(crate.transform().position().y > 0.9f, c.lands);
    }
}

// Here the layer changes while the contact is alive. The pair must end with one Exit, and the
// floor must stop holding the crate up.
TEST_F(ContactNotificationTest, ChangingTheObjectLayerRefiltersItsCollider) {
    MakeFloor("Floor", {0, 0}, {10, 1});
    GameObject& crate = MakeCrate("Crate", {0, 1.05f});
    Steps(15);
    ASSERT_EQ(Count("Crate", "Enter"), 1);

    crate.SetLayer(Layer("Ghost"));
    Steps(30);
    EXPECT_EQ(Count("Crate", "Exit"), 1);
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace ec::test
