#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"

namespace ec::test {
namespace {

// The step revisits only colliders that were told of a change: by their setters, or as watchers of
// their object (its transform, a parent's, its layer). Each case changes a static collider in one of
// these ways and expects the world to have it after the next step; a missing notice leaves the
// collider where it was.
using ColliderChangeTest = PhysicsFixture;

struct Scene {
    GameObject* root;
    GameObject* parent;
    GameObject* object;
    BoxCollider2D* box;
};

TEST_F(ColliderChangeTest, EveryWayOfChangingAStaticColliderReachesTheWorldAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(World& world, Scene& scene)> change;
        Vector2 inside;  // covered after the change
        int mask = Physics2D::AllLayers;
    };
    const Case cases[] = {
        {"root moved",
         [](World&, Scene& s) {
             s.root->transform().SetLocalPosition({10, 0, 0});
         },
         {10, 0}},
        {"parent scaled",
         [](World&, Scene& s) {
             s.parent->transform().SetLocalScale({4, 1, 1});
         },
         {1.8f, 0}},
        {"size set",
         [](World&, Scene& s) {
             s.box->SetSize({1, 6});
         },
         {0, 2.5f}},
        {"offset set",
         [](World&, Scene& s) {
             s.box->SetOffset({0, -5});
         },
         {0, -5}},
        {"layer of its object",
         [](World&, Scene& s) { s.object->SetLayer(LayerMask::NameToLayer("Ghost")); },
         {0, 0},
         LayerMask::GetMask({"Ghost"})},
        {"moved under another parent, which moves a step later",
         [this](World& world, Scene& s) {
             GameObject& other = world.CreateObject("Other");
             other.SetParent(s.root);
             s.object->SetParent(&other);
             Steps(1);
             other.transform().SetLocalPosition({0, 7, 0});
         },
         {0, 7}},
        {"a collider added, then its object moved before any step",
         [](World&, Scene& s) {
             s.box->SetEnabled(false);
             GameObject& ball = *s.object;
             auto& circle = ball.AddComponent<CircleCollider2D>();
             circle.SetRadius(0.3f);
             ball.transform().SetLocalPosition({-8, 0, 0});
         },
         {-8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene{};
        scene.root = &world().CreateObject("Root");
        scene.parent = &world().CreateObject("Parent");
        scene.parent->SetParent(scene.root);
        scene.object = &MakeFloor("Box", {0, 0}, {1, 1});
        scene.object->SetParent(scene.parent);
        scene.box = scene.object->GetComponent<BoxCollider2D>();
        Steps(2);
        ASSERT_EQ(Physics2D::OverlapPoint(c.inside, c.mask), nullptr);

        c.change(world(), scene);
        Steps(1);
        const Collider* found = Physics2D::OverlapPoint(c.inside, c.mask);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(&found->gameObject(), scene.object);
        Object::DestroyNow(scene.root);
    }
}

// Removing a collider fills its place with the last one: a change marked on that last one before
// the removal must still be applied at its new place.
TEST_F(ColliderChangeTest, AChangeMarkedBeforeAnotherColliderIsRemovedIsKept) {
    GameObject& first = MakeFloor("First", {0, 0}, {1, 1});
    GameObject& last = MakeFloor("Last", {10, 0}, {1, 1});
    Steps(1);
    last.transform().SetPosition(Vector2{20, 0});
    last.GetComponent<BoxCollider2D>()->SetSize({3, 1});
    first.GetComponent<BoxCollider2D>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({21.2f, 0}), last.GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// A system that goes stops its colliders watching their objects; a new one watches them again, once
// (watching twice would loop the object's list of watchers).
TEST(ColliderChangeSystemTest, AColliderEnabledAgainUnderANewSystemFollowsItsObject) {
    EngineHarness harness(FixtureContent(), 0.02);
    auto physics = std::make_unique<PhysicsSystem>(harness.world());
    harness.engine().SetPhysics(physics.get());
    GameObject& floor = harness.world().CreateObject("Floor");
    auto& box = floor.AddComponent<BoxCollider2D>();
    harness.StepFrames(1);
    harness.engine().SetPhysics(nullptr);
    physics.reset();
    floor.transform().SetPosition(Vector2{0, 2});  // told to no one

    physics = std::make_unique<PhysicsSystem>(harness.world());
    harness.engine().SetPhysics(physics.get());
    box.SetEnabled(false);
    box.SetEnabled(true);
    floor.transform().SetPosition(Vector2{0, 4});
    harness.StepFrames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 4}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    Object::DestroyNow(&floor);
    harness.engine().SetPhysics(nullptr);
}

}  // namespace
}  // namespace ec::test
