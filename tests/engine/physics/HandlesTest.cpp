/*
 * Checks how the physics world treats handles and input it must refuse. One test follows handles
 * through destruction and the reuse of their slot. A table of bad calls then runs through a single
 * test body, which expects an exception and afterwards a world that still steps. The last test
 * checks, by way of its mass, that a polygon is built from the convex hull of its points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestScene.h"

namespace ec::test {
namespace {

TEST(Handles, NullAndDestroyedHandlesReadAsInvalidEvenAfterTheSlotIsReused) {
    PhysicsWorld world;
    // A handle made by default is the null handle.
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_FALSE(world.IsValid(ColliderId{}));

    const Placed first = AddBox(world, BodyType::Dynamic, {0.0f, 0.0f}, {1.0f, 1.0f});
    // A second body that stays alive, to show that destroying its neighbour or one of its own
    // colliders leaves the rest intact.
    BodyDef def;
    def.userValue = 9;
    const BodyId body = world.CreateBody(def);
    ColliderDef shape;
    shape.userValue = 10;
    const ColliderId kept = world.CreateCollider(body, shape);
    const ColliderId dropped = world.CreateCollider(body, shape);

    world.DestroyCollider(dropped);
    EXPECT_FALSE(world.IsValid(dropped));
    EXPECT_TRUE(world.IsValid(kept));
    EXPECT_EQ(world.Body(kept), body);

    world.DestroyBody(first.body);
    EXPECT_FALSE(world.IsValid(first.body));
    // Destroying a body takes its colliders with it, so their handles go stale as well.
    EXPECT_FALSE(world.IsValid(first.collider));
    // IsValid answers false for a stale handle, but any other use of it throws, including a second
    // destroy.
    EXPECT_THROW(world.Position(first.body), std::runtime_error);
    EXPECT_THROW(world.Layer(first.collider), std::runtime_error);
    EXPECT_THROW(world.DestroyBody(first.body), std::runtime_error);

    const Placed reused = AddBox(world, BodyType::Dynamic, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The new body takes over the old slot. The index alone therefore can't tell the two handles
    // apart, and the old one must still read as invalid.
    EXPECT_EQ(reused.body.index, first.body.index);
    EXPECT_TRUE(world.IsValid(reused.body));
    EXPECT_FALSE(world.IsValid(first.body));
    EXPECT_FALSE(world.IsValid(first.collider));
    EXPECT_EQ(world.UserValue(body), 9u);
    EXPECT_EQ(world.UserValue(kept), 10u);
    EXPECT_EQ(world.Type(body), BodyType::Dynamic);
}

// One refused call. It receives a world and a live body in it, which cases that don't need a body
// ignore.
struct BadInput {
    std::string name;
    std::function<void(PhysicsWorld&, BodyId)> call;
};

ColliderDef WithPoints(ColliderShape shape, std::vector<PhysicsVec2> points) {
    ColliderDef def;
    def.shape = shape;
    def.points = std::move(points);
    return def;
}

class RejectedInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RejectedInput, ThrowsAndLeavesTheWorldUsable) {
    PhysicsWorld world;
    const Placed body = AddBox(world, BodyType::Dynamic, {0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_THROW(GetParam().call(world, body.body), std::runtime_error);
    // The refused call must not leave something half built behind that would break the next step.
    world.Step(kStep);
    EXPECT_TRUE(world.IsValid(body.body));
}

// The other fields keep their defaults, so the layer is the one reason to refuse the collider. The
// cases use 32 and -1, the values just outside 0 to 31.
ColliderDef Layer(int layer) {
    ColliderDef def;
    def.layer = layer;
    return def;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RejectedInput,
    ::testing::Values(
        BadInput{"LayerTooHigh", [](PhysicsWorld& w, BodyId b) { w.CreateCollider(b, Layer(32)); }},
        BadInput{"LayerNegative", [](PhysicsWorld& w, BodyId b) { w.CreateCollider(b, Layer(-1)); }},
        BadInput{"MatrixLayer", [](PhysicsWorld& w, BodyId) { w.SetLayersCollide(0, 40, false); }},
        BadInput{"FlatBox",
                 [](PhysicsWorld& w, BodyId b) {
                     ColliderDef def;
                     // A box without height has no area.
                     def.size = {1.0f, 0.0f};
                     w.CreateCollider(b, def);
                 }},
        BadInput{"ZeroRadius",
                 [](PhysicsWorld& w, BodyId b) {
                     ColliderDef def;
                     def.shape = ColliderShape::Circle;
                     def.radius = 0.0f;
                     w.CreateCollider(b, def);
                 }},
        BadInput{"NegativeDensity",
                 [](PhysicsWorld& w, BodyId b) {
                     ColliderDef def;
                     def.density = -1.0f;
                     w.CreateCollider(b, def);
                 }},
        BadInput{"PolygonTwoPoints",
                 [](PhysicsWorld& w, BodyId b) {
                     // Two points can't enclose an area.
                     w.CreateCollider(b, WithPoints(ColliderShape::Polygon, {{0, 0}, {1, 0}}));
                 }},
        BadInput{"PolygonNinePoints",
                 [](PhysicsWorld& w, BodyId b) {
                     std::vector<PhysicsVec2> points;
                     points.reserve(9);
                     // Nine points on the unit circle, the last at 8 * 0.7 = 5.6 radians, short of
                     // a full turn. They are distinct and convex, so what is wrong is their
                     // number, one above Box2D's limit of eight.
                     for (int i = 0; i < 9; ++i) {
                         points.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
                     }
                     w.CreateCollider(b, WithPoints(ColliderShape::Polygon, points));
                 }},
        BadInput{
            "PolygonOnALine",
            [](PhysicsWorld& w, BodyId b) {
                // The number of points is fine here, but on one line their hull has no area.
                w.CreateCollider(b, WithPoints(ColliderShape::Polygon, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
            }},
        BadInput{"EdgeOnePoint",
                 [](PhysicsWorld& w, BodyId b) {
                     w.CreateCollider(b, WithPoints(ColliderShape::Edge, {{0, 0}}));
                 }},
        BadInput{"EdgeRepeatedPoint",
                 [](PhysicsWorld& w, BodyId b) {
                     // Two equal neighbours would make a segment of length zero.
                     w.CreateCollider(b, WithPoints(ColliderShape::Edge, {{0, 0}, {1, 0}, {1, 0}}));
                 }},
        BadInput{"ColliderOnStaleBody",
                 [](PhysicsWorld& w, BodyId) {
                     // Makes a handle that was once valid, which a check for null alone would not
                     // catch.
                     const BodyId gone = w.CreateBody(BodyDef{});
                     w.DestroyBody(gone);
                     w.CreateCollider(gone, ColliderDef{});
                 }},
        BadInput{"NanPosition",
                 [](PhysicsWorld& w, BodyId b) {
                     // NaN compares false with any number, so a plain range check can let it pass.
                     w.SetPosition(b, {NAN, 0.0f});
                 }},
        BadInput{"InfiniteForce",
                 [](PhysicsWorld& w, BodyId b) {
                     w.AddForce(b, {INFINITY, 0.0f});
                 }},
        BadInput{"NegativeDrag",
                 [](PhysicsWorld& w, BodyId) {
                     BodyDef def;
                     def.linearDrag = -1.0f;
                     w.CreateBody(def);
                 }},
        BadInput{"ZeroStep", [](PhysicsWorld& w, BodyId) { w.Step(0.0f); }},
        BadInput{"NanStep", [](PhysicsWorld& w, BodyId) { w.Step(NAN); }}),
    [](const auto& info) { return info.param.name; });

TEST(Polygons, BecomeTheirConvexHullWithTheExpectedMass) {
    PhysicsWorld world;
    BodyDef def;
    const BodyId body = world.CreateBody(def);
    // A unit square given out of order, with an inner point, turned and moved: area 1.
    ColliderDef square = WithPoints(ColliderShape::Polygon, {{0, 0}, {1, 1}, {1, 0}, {0.5f, 0.5f}, {0, 1}});
    // Turning and moving the shape must not change its area.
    square.angle = 30.0f;
    square.offset = {2.0f, 3.0f};
    square.density = 3.0f;
    world.CreateCollider(body, square);
    // The hull drops the inner point and puts the corners in order, which gives area 1 * density 3
    // = 3. The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(world.Mass(body), 3.0f, 1e-5f);
}

}  // namespace
}  // namespace ec::test
