/*
 * Checks the static Physics2D queries and settings against small scenes. Objects are placed, a
 * step is run where changed collider fields must reach the world, and then casts and overlaps are
 * compared with positions worked out by hand. The last test runs without the fixture, because it
 * needs no physics system to be current.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace ec::test {
namespace {

using Physics2DTest = PhysicsFixture;

TEST_F(Physics2DTest, BoxCastMeetsTheFirstColliderOnTheMaskLayers) {
    MakeFloor("Ground", {0, 0}, {10, 1}, "Floor");    // top at 0.5
    MakeFloor("Faux", {0, 3}, {10, 1}, "FauxFloor");  // top at 3.5
    GameObject& zone = MakeFloor("Zone", {0, 6}, {10, 1}, "Floor");
    // The zone is on a mask layer and is the highest of the three, so the cast would stop there if
    // triggers counted.
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Steps(1);

    // The safe-position probe of the hen: a 1 x 0.5 box swept 20 down from 8 above.
    const int probeMask = LayerMask::GetMask({"Floor", "FireHazard"});
    const RaycastHit2D hit = Physics2D::BoxCast({0.3f, 8}, {1, 0.5f}, 0, {0, -1}, 20, probeMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_EQ(hit.collider(), GameObject::Find("Ground")->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_NEAR(hit.point().y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal().y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance(), 8.0f - 0.25f - 0.5f, 1e-3f);
    // The fraction is the share of the 20 units travelled: 7.25 / 20 = 0.3625.
    EXPECT_NEAR(hit.fraction(), hit.distance() / 20.0f, 1e-5f);
    // The centroid is the box's centre at the hit: surface 0.5 plus half height 0.25.
    EXPECT_NEAR(hit.centroid().y, 0.75f, 1e-3f);

    const RaycastHit2D any = Physics2D::BoxCast({0.3f, 8}, {1, 0.5f}, 0, {0, -1}, 20);
    ASSERT_TRUE(any);
    // Without a mask the upper floor is in the way, its top at 3.5 being reached before the
    // ground.
    EXPECT_EQ(any.gameObject()->name(), "Faux");

    EXPECT_FALSE(
        Physics2D::BoxCast({0.3f, 8}, {1, 0.5f}, 0, {0, -1}, 20, LayerMask::GetMask({"FireHazard"})));
    // The box's bottom starts at 7.75 and gets down to 2.75, still above the ground's top at 0.5.
    EXPECT_FALSE(Physics2D::BoxCast({0.3f, 8}, {1, 0.5f}, 0, {0, -1}, 5, probeMask));  // too short
    // A zero direction cannot be swept along and throws instead of reporting no hit.
    EXPECT_THROW(Physics2D::BoxCast({0, 8}, {1, 0.5f}, 0, {0, 0}, 20), std::runtime_error);
}

TEST_F(Physics2DTest, BoxCastHitReadsEmptyOnceItsColliderIsDestroyed) {
    GameObject& ground = MakeFloor("Ground", {0, 0}, {10, 1});
    const RaycastHit2D hit = Physics2D::BoxCast({0, 5}, {1, 1}, 0, {0, -1}, 10);
    ASSERT_TRUE(hit);
    Object::DestroyNow(&ground);
    // The hit follows its collider's life, so a kept result turns false without a new query.
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.gameObject(), nullptr);
    // No step is run in between: destroying the collider takes it out of the queries at once.
    EXPECT_FALSE(Physics2D::BoxCast({0, 5}, {1, 1}, 0, {0, -1}, 10));
}

TEST_F(Physics2DTest, OverlapsFindShapesOfEveryKindAndSkipTriggers) {
    GameObject& ramp = world().CreateObject("Ramp");
    ramp.transform().SetPosition(Vector2{10, 0});
    // In the world the corners are (10, 0), (12, 0) and (12, 2), so the slope is y = x - 10. The
    // point (11.5, 0.5) lies under it and (10.5, 1.5) above it.
    ramp.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 2}});
    GameObject& wire = world().CreateObject("Wire");
    wire.AddComponent<EdgeCollider2D>().SetPoints({{-5, 5}, {5, 5}});
    GameObject& zone = MakeFloor("Zone", {0, 0}, {2, 2});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Steps(1);  // field changes reach the world at the step

    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0.5f}), ramp.GetComponent<Collider>());
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 1.5f}), nullptr);  // outside the hull
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);         // triggers are not hit
    EXPECT_EQ(Physics2D::OverlapBox({0, 5}, {1, 1}, 0), wire.GetComponent<Collider>());
    // This box covers x from -1 to 11 and y from -2 to 6. It reaches the ramp, the wire and the
    // zone, but the zone is a trigger, which leaves two.
    EXPECT_EQ(Physics2D::OverlapBoxAll({5, 2}, {12, 8}, 0).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({5, 2}, {12, 8}, 0, LayerMask::GetMask({"Feet"})).empty());
}

TEST_F(Physics2DTest, LayerMaskNamesComeFromTheProject) {
    EXPECT_EQ(LayerMask::NameToLayer("Feet"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 12);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by name
    EXPECT_EQ(LayerMask::LayerToName(9), "Floor");
    // An unknown name adds no bit to the mask, although NameToLayer gives -1 for it.
    EXPECT_EQ(LayerMask::GetMask({"Feet", "Floor", "Nowhere"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST_F(Physics2DTest, GravityAndLayerMatrixCanChangeAtRunTime) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -10));  // from the fixture project
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Layer("Ghost"), Layer("Floor")));
    Physics2D::IgnoreLayerCollision(Layer("Ghost"), Layer("Floor"), false);
    // Read with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Layer("Floor"), Layer("Ghost")));

    // Set before the crate exists, so it never picks up any speed and must stay exactly where it
    // was put.
    Physics2D::SetGravity({0, 0});
    GameObject& crate = MakeCrate("Crate", {0, 3});
    Steps(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);
}

// A plain TEST, so no fixture creates a system: queries must then throw rather than answer as if
// the world were empty.
TEST(Physics2DWithoutSystemTest, QueriesNeedARunningSystem) {
    EXPECT_FALSE(PhysicsSystem::HasCurrent());
    EXPECT_THROW(Physics2D::gravity(), std::logic_error);
    EXPECT_THROW(Physics2D::OverlapPoint({0, 0}), std::logic_error);
}

}  // namespace
}  // namespace ec::test
