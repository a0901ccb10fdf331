/*
 * Checks box casts and overlap queries against one fixed scene of static colliders. The fixture
 * builds that scene anew for each test and tags each collider with its own user value, so a test
 * names the collider it expects by a number. A table of cases runs through one shared test body,
 * which compares hit or miss, point, distance, fraction and normal, while two further tests cover
 * refused arguments and overlap queries. The world is never stepped here, so queries must see
 * colliders as soon as they are created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "PhysicsTestScene.h"

namespace ec::test {
namespace {

constexpr int kFloor = 9;
constexpr int kHazard = 10;
constexpr std::uint32_t kFloorOnly = 1u << kFloor;
constexpr std::uint32_t kFloorAndHazard = (1u << kFloor) | (1u << kHazard);
constexpr float kTolerance = 1e-3f;
// Height gained per unit of x on the 30 degree slope, about 0.577. At x = 25.5 the surface is
// therefore 5.5 * 0.577 = 3.18 high.
const float kSlopeRise = std::tan(30.0f * 3.14159265f / 180.0f);

// Ground pieces, each with its own user value: a flat floor with a top at y = 0 from x = -10 to 50,
// a 30 degree slope rising from x = 20 to 30, a fire hazard block on the floor, a wall, a circle, an
// edge line below the floor and a floor-layer trigger that casts must ignore.
class BoxCast : public ::testing::Test {
protected:
    void SetUp() override {
        AddStatic({20.0f, -0.5f}, Shaped(ColliderShape::Box, {60.0f, 1.0f}), kFloor, 1);

        ColliderDef slope = Shaped(ColliderShape::Polygon, {});
        // The body stays at the origin, so these points are world coordinates.
        slope.points = {{20.0f, 0.0f}, {30.0f, 0.0f}, {30.0f, 10.0f * kSlopeRise}};
        AddStatic({0.0f, 0.0f}, slope, kFloor, 2);

        // Stands on the floor from x = 40 to 42 with its top at y = 1. A cast down at x = 41 stops
        // at 1 with the hazard layer in the mask and at 0 without it.
        AddStatic({41.0f, 0.5f}, Shaped(ColliderShape::Box, {2.0f, 1.0f}), kHazard, 3);
        // The wall's right face is at x = -11.5, the point the sideways cast expects.
        AddStatic({-12.0f, 5.0f}, Shaped(ColliderShape::Box, {1.0f, 10.0f}), kFloor, 4);

        ColliderDef circle = Shaped(ColliderShape::Circle, {});
        circle.radius = 1.0f;
        AddStatic({60.0f, 1.0f}, circle, kFloor, 5);

        ColliderDef edge = Shaped(ColliderShape::Edge, {});
        edge.points = {{70.0f, -5.0f}, {75.0f, -5.0f}, {80.0f, -5.0f}};
        AddStatic({0.0f, 0.0f}, edge, kFloor, 6);

        ColliderDef trigger = Shaped(ColliderShape::Box, {4.0f, 1.0f});
        trigger.isTrigger = true;
        // Covers y = 2.5 to 3.5 right under the cast that starts at (-5, 8). It is on the floor
        // layer, so the mask lets it through and the trigger flag alone must exclude it.
        AddStatic({-5.0f, 3.0f}, trigger, kFloor, 7);
    }

    static ColliderDef Shaped(ColliderShape shape, PhysicsVec2 size) {
        ColliderDef def;
        def.shape = shape;
        def.size = size;
        return def;
    }

    // The definition is taken by value, so filling in the layer and user value leaves the caller's
    // copy alone.
    void AddStatic(PhysicsVec2 at, ColliderDef def, int layer, std::uint64_t userValue) {
        BodyDef body;
        body.type = BodyType::Static;
        body.position = at;
        def.layer = layer;
        def.userValue = userValue;
        world.CreateCollider(world.CreateBody(body), def);
    }

    PhysicsWorld world;
};

struct CastCase {
    std::string name;
    PhysicsVec2 center;
    PhysicsVec2 size;
    float angle;
    PhysicsVec2 direction;
    float distance;
    std::uint32_t mask;
    std::optional<std::uint64_t> hitUserValue;  // none: a miss
    std::optional<float> pointX;                // none: anywhere along the box's face (flat contact)
    std::optional<float> pointY;
    // How far the box travels, not how far its centre is from the hit point: from y = 8 with half
    // height 0.25 down to the floor is 7.75.
    float hitDistance;
    PhysicsVec2 normal;
};

class BoxCastCases : public BoxCast, public ::testing::WithParamInterface<CastCase> {};

TEST_P(BoxCastCases, FindTheFirstColliderExactly) {
    const CastCase& c = GetParam();
    const std::optional<CastHit> hit =
        world.BoxCast(c.center, c.size, c.angle, c.direction, c.distance, c.mask);
    if (!c.hitUserValue) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    // Stops the test here on a miss, since the lines below dereference the optional.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->colliderUserValue, *c.hitUserValue);
    EXPECT_TRUE(world.IsValid(hit->collider));
    EXPECT_EQ(world.UserValue(hit->collider), *c.hitUserValue);
    EXPECT_EQ(hit->layer, world.Layer(hit->collider));
    // Half the longer side, 0.501 with the tolerance for the probe, so the bound also holds for a
    // box turned by 90 degrees.
    const float reach = 0.5f * std::max(c.size.x, c.size.y) + kTolerance;
    if (c.pointX) {
        EXPECT_NEAR(hit->point.x, *c.pointX, kTolerance);
    } else {
        // Comparing with the start centre works because rows without a point x cast straight down,
        // which leaves the box's x unchanged.
        EXPECT_LE(std::fabs(hit->point.x - c.center.x), reach);
    }
    if (c.pointY) {
        EXPECT_NEAR(hit->point.y, *c.pointY, kTolerance);
    } else {
        EXPECT_LE(std::fabs(hit->point.y - c.center.y), reach);
    }
    // The length of the direction must not scale the distance: the sideways case passes {-2, 0}
    // and expects 6, from the box's left face at -5.5 to the wall at -11.5.
    EXPECT_NEAR(hit->distance, c.hitDistance, kTolerance);
    // A cast of zero length expects fraction 0 instead of dividing by zero. The flat floor case
    // expects 7.75 / 20 = 0.3875.
    EXPECT_NEAR(hit->fraction, c.distance > 0.0f ? c.hitDistance / c.distance : 0.0f, kTolerance);
    EXPECT_NEAR(hit->normal.x, c.normal.x, kTolerance);
    EXPECT_NEAR(hit->normal.y, c.normal.y, kTolerance);
}

const PhysicsVec2 kProbe{1.0f, 0.5f};
const PhysicsVec2 kDown{0.0f, -1.0f};

// clang-format off
// name, start, size, angle, direction, distance, mask, hit user value, point x, point y, distance, normal
INSTANTIATE_TEST_SUITE_P(Shapes, BoxCastCases, ::testing::Values(
    CastCase{"FlatFloor", {5, 8}, kProbe, 0, kDown, 20, kFloorAndHazard, 1, {}, 0.0f, 7.75f, {0, 1}},
    // The box's lower right corner meets the slope first.
    CastCase{"Slope", {25, 8}, kProbe, 0, kDown, 20, kFloorAndHazard, 2, 25.5f, 5.5f * kSlopeRise,
             7.75f - 5.5f * kSlopeRise, {-0.5f, 0.8660254f}},
    CastCase{"TooShort", {5, 8}, kProbe, 0, kDown, 7, kFloorAndHazard, {}, {}, {}, 0, {}},
    CastCase{"OverNothing", {100, 8}, kProbe, 0, kDown, 20, kFloorAndHazard, {}, {}, {}, 0, {}},
    CastCase{"HazardWhenMasked", {41, 8}, kProbe, 0, kDown, 20, kFloorAndHazard, 3, {}, 1.0f, 6.75f, {0, 1}},
    CastCase{"ExcludedLayerPassedThrough", {41, 8}, kProbe, 0, kDown, 20, kFloorOnly, 1, {}, 0.0f, 7.75f, {0, 1}},
    CastCase{"TriggerIgnored", {-5, 8}, kProbe, 0, kDown, 20, kFloorOnly, 1, {}, 0.0f, 7.75f, {0, 1}},
    CastCase{"TurnedBox", {5, 8}, kProbe, 90, kDown, 20, kFloorOnly, 1, {}, 0.0f, 7.5f, {0, 1}},
    CastCase{"Sideways", {-5, 6}, kProbe, 0, {-2, 0}, 20, kFloorOnly, 4, -11.5f, {}, 6.0f, {1, 0}},
    CastCase{"Circle", {60, 8}, kProbe, 0, kDown, 20, kFloorOnly, 5, 60.0f, 2.0f, 5.75f, {0, 1}},
    CastCase{"EdgeBelowFloor", {75, 0}, kProbe, 0, kDown, 20, kFloorOnly, 6, {}, -5.0f, 4.75f, {0, 1}},
    // Closer than Box2D's 0.01 skin at the start, where b2ShapeCast alone answers no.
    CastCase{"StartsJustAbove", {5, 0.255f}, kProbe, 0, kDown, 1, kFloorOnly, 1, {}, 0.0f, 0.005f, {0, 1}},
    CastCase{"SlidesAlongWithoutTouching", {5, 0.255f}, kProbe, 0, {1, 0}, 3, kFloorOnly, {}, {}, {}, 0, {}},
    CastCase{"StartsInside", {5, -0.5f}, kProbe, 0, kDown, 20, kFloorOnly, 1, 5.0f, -0.5f, 0.0f, {0, 1}},
    CastCase{"ZeroDistanceOverlapTest", {5, 0.1f}, kProbe, 0, kDown, 0, kFloorOnly, 1, 5.0f, 0.1f, 0.0f, {0, 1}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(BoxCast, RejectsBadArguments) {
    // Each call spoils one argument: a box without width, a direction without length, a negative
    // distance, a NaN centre. A distance of zero is valid and acts as an overlap test.
    EXPECT_THROW(world.BoxCast({0, 0}, {0.0f, 1.0f}, 0.0f, kDown, 1.0f, ~0u), std::runtime_error);
    EXPECT_THROW(world.BoxCast({0, 0}, kProbe, 0.0f, {0.0f, 0.0f}, 1.0f, ~0u), std::runtime_error);
    EXPECT_THROW(world.BoxCast({0, 0}, kProbe, 0.0f, kDown, -1.0f, ~0u), std::runtime_error);
    EXPECT_THROW(world.BoxCast({NAN, 0}, kProbe, 0.0f, kDown, 1.0f, ~0u), std::runtime_error);
}

TEST_F(BoxCast, OverlapQueriesSeeSolidCollidersOnTheMaskOnly) {
    auto userValues = [&](const std::vector<ColliderId>& ids) {
        std::vector<std::uint64_t> values;
        values.reserve(ids.size());
        for (ColliderId id : ids) {
            values.push_back(world.UserValue(id));
        }
        // Sorted so that the expectations don't depend on the order in which the query finds
        // colliders.
        std::sort(values.begin(), values.end());
        return values;
    };
    using Values = std::vector<std::uint64_t>;
    EXPECT_EQ(userValues(world.OverlapPoint({5.0f, -0.5f}, kFloorOnly)), (Values{1}));
    EXPECT_EQ(userValues(world.OverlapPoint({5.0f, 0.5f}, kFloorOnly)), Values{});
    // Inside the trigger with each layer in the mask, so the empty result comes from the trigger
    // flag.
    EXPECT_EQ(userValues(world.OverlapPoint({-5.0f, 3.0f}, ~0u)), Values{});
    EXPECT_EQ(userValues(world.OverlapPoint({41.0f, 0.5f}, kFloorOnly)), Values{});
    // The box spans y = -0.5 to 1.5 and so reaches both the floor and the hazard block. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(userValues(world.OverlapBox({41.0f, 0.5f}, {1.0f, 2.0f}, 0.0f, kFloorAndHazard)),
              (Values{1, 3}));
    EXPECT_EQ(userValues(world.OverlapBox({41.0f, 0.5f}, {1.0f, 2.0f}, 0.0f, kFloorOnly)), (Values{1}));
    EXPECT_EQ(userValues(world.OverlapBox({-5.0f, 3.0f}, {1.0f, 1.0f}, 45.0f, ~0u)), Values{});
}

}  // namespace
}  // namespace ec::test
