/*
 * Checks how a transform's local values and its parents give world values, and how world values
 * are turned back into local ones. The tests build small parent and child pairs in a World and
 * compare positions, rotations and scales with results worked out by hand. They also cover
 * changing the parent with and without keeping the world placement, a scale of zero, and the
 * version number that shows a holder that the local pose has changed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/objects/World.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

// Compares with a tolerance, since rotated float values are rarely exact.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// One parent and child pair: the local values given to both and the world pose expected of the
// child. Rotations are in degrees, counter-clockwise about z, so 90 takes (1, 0, 0) to (0, 1, 0).
struct Chain {
    const char* what;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    float childRotation;
    Vector3 childWorld;
    float childWorldRotation;
};

class Transforms : public ::testing::Test {
protected:
    EngineHarness harness{FixtureContent()};
    // Bound from the harness, so it has to be declared after it.
    World& world = harness.world();
};

TEST_F(Transforms, WorldValuesComposeUpTheParentChain) {
    const std::vector<Chain> cases = {
        {"translation", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 1}, 0, {4, 6, 1}, 0},
        {"rotation", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 10, {0, 1, 0}, 100},
        {"scale", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {2, 3, 0}, 0},
        {"mirrored", {5, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, 0, {3, 1, 0}, 0},
        {"all", {1, 1, 0}, 90, {2, 2, 1}, {1, 0, 0}, -90, {1, 3, 0}, 0},
    };
    // Scale applies first, then rotation, then translation. In the case "all" the child's (1, 0,
    // 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (1, 3, 0); its rotation is 90 -
    // 90 = 0.
    for (const Chain& c : cases) {
        GameObject& parent = world.CreateObject("P");
        parent.transform().SetLocalPosition(c.parentPosition);
        parent.transform().SetLocalRotation(c.parentRotation);
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& child = world.CreateObject("C");
        child.SetParent(&parent, false);
        child.transform().SetLocalPosition(c.childLocal);
        child.transform().SetLocalRotation(c.childRotation);
        ExpectNear(child.transform().position(), c.childWorld, c.what);
        EXPECT_NEAR(child.transform().rotation(), c.childWorldRotation, 1e-4) << c.what;
        // A point away from the child's origin must survive the trip to world space and back
        // through both levels.
        ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({0.5f, -2, 0})),
                   {0.5f, -2, 0}, c.what);
        ExpectNear(parent.transform().InverseTransformPoint(c.childWorld), c.childLocal, c.what);
        // SetPosition takes a world position, so the local one must be worked back through the
        // parent's pose.
        child.transform().SetPosition({7, 8, 0});
        ExpectNear(child.transform().position(), {7, 8, 0}, c.what);
    }
}

TEST_F(Transforms, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject& parent = world.CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(90);
    parent.transform().SetLocalScale({-2, 2, 1});
    GameObject& kept = world.CreateObject("Kept");
    kept.transform().SetPosition({1, 2, 0});
    kept.transform().SetRotation(30);
    // Without a second argument the world pose is kept: the local values have to change to cancel
    // the parent's offset, turn and mirrored scale.
    kept.SetParent(&parent);
    ExpectNear(kept.transform().position(), {1, 2, 0}, "world position stays");
    EXPECT_NEAR(kept.transform().rotation(), 30, 1e-4);
    ExpectNear(kept.transform().lossyScale(), {1, 1, 1}, "world scale stays");

    GameObject& moved = world.CreateObject("Moved");
    moved.transform().SetPosition({1, 0, 0});
    // With false the local values stay and the world place moves: (1, 0, 0) is scaled to (-2, 0,
    // 0), turned to (0, -2, 0) and shifted to (10, -2, 0).
    moved.SetParent(&parent, false);
    ExpectNear(moved.transform().localPosition(), {1, 0, 0}, "local position stays");
    ExpectNear(moved.transform().position(), {10, -2, 0}, "mirrored and rotated by the parent");

    // kept is already below parent, so this would close a loop; an object as its own parent is the
    // shortest such loop.
    EXPECT_THROW(parent.SetParent(&kept), std::invalid_argument);
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
}

TEST_F(Transforms, AZeroScaleDoesNotDivideByZero) {
    GameObject& parent = world.CreateObject("P");
    parent.transform().SetLocalScale({0, 1, 1});
    // At scale 0 there is no inverse, so x comes back as 0, while y is worked out as usual.
    const Vector3 local = parent.transform().InverseTransformPoint({3, 4, 0});
    EXPECT_EQ(local.x, 0);
    EXPECT_EQ(local.y, 4);
}

// Whoever kept a version must see every way the transform's own part of the pose can change.
TEST_F(Transforms, EveryChangeOfTheLocalValuesOrTheParentMovesTheVersion) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(GameObject& object, GameObject& other);
    };
    const Case cases[] = {
        {"local position",
         [](GameObject& o, GameObject&) {
             o.transform().SetLocalPosition({1, 0, 0});
         }},
        {"local rotation", [](GameObject& o, GameObject&) { o.transform().SetLocalRotation(30); }},
        {"local scale",
         [](GameObject& o, GameObject&) {
             o.transform().SetLocalScale({2, 1, 1});
         }},
        {"world position",
         [](GameObject& o, GameObject&) {
             o.transform().SetPosition({0, 3, 0});
         }},
        {"world rotation", [](GameObject& o, GameObject&) { o.transform().SetRotation(45); }},
        {"re-parented, local place kept",
         [](GameObject& o, GameObject& other) { o.SetParent(&other, false); }},
        {"taken out of its parent, local place kept",
         [](GameObject& o, GameObject&) { o.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = world.CreateObject("Parent");
        GameObject& other = world.CreateObject("Other");
        GameObject& object = world.CreateObject("Object");
        // Done before the versions are read, so that this call is not counted and the last case
        // has a parent to leave.
        object.SetParent(&parent, false);
        const std::uint32_t kept = object.transform().version();
        const std::uint32_t parentKept = parent.transform().version();
        c.change(object, other);
        EXPECT_NE(object.transform().version(), kept);
        EXPECT_EQ(parent.transform().version(), parentKept);  // a child's change is its own
        // The object goes first, as either of the other two may be its parent by now.
        Object::DestroyNow(&object);
        Object::DestroyNow(&parent);
        Object::DestroyNow(&other);
    }
}

}  // namespace
}  // namespace ec::test
