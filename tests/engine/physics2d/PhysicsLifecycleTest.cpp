/*
 * Checks that physics components and the PhysicsSystem can go away in either order. One test
 * removes the system while its bodies and colliders live on, the other destroys the objects
 * piecemeal under a running system and then looks for leftovers. Both detach the system from the
 * engine before it is destroyed, so that the engine holds no pointer to a dead one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"

namespace ec::test {
namespace {

// Gives a body with two colliders, one on its own object and one on a child, plus a static ground.
GameObject& MakeBodyWithChildCollider(World& world) {
    GameObject& hen = world.CreateObject("Hen");
    hen.AddComponent<Rigidbody2D>();
    hen.AddComponent<BoxCollider2D>();
    GameObject& feet = world.CreateObject("Feet");
    feet.SetParent(&hen, false);
    feet.AddComponent<BoxCollider2D>();
    world.CreateObject("Ground").AddComponent<BoxCollider2D>().SetSize({10, 1});
    return hen;
}

TEST(PhysicsLifecycleTest, ComponentsOutliveTheSystemSafely) {
    EngineHarness harness(FixtureContent());
    // On the heap so that it can be destroyed in mid-test, while the harness and its world live
    // on.
    auto physics = std::make_unique<PhysicsSystem>(harness.world());
    harness.engine().SetPhysics(physics.get());
    GameObject& hen = MakeBodyWithChildCollider(harness.world());
    hen.transform().SetPosition(Vector2{0, 5});
    harness.StepFrames(10);
    const Vector2 velocity = hen.GetComponent<Rigidbody2D>()->velocity();
    // A nonzero speed is needed here, or the later comparison could pass with a velocity that was
    // merely reset.
    ASSERT_LT(velocity.y, 0.0f);

    harness.engine().SetPhysics(nullptr);
    physics.reset();
    EXPECT_FALSE(PhysicsSystem::HasCurrent());
    auto& body = *hen.GetComponent<Rigidbody2D>();
    EXPECT_EQ(body.velocity(), velocity);  // kept from the last body
    body.AddForce({1, 0});                 // dropped: nothing to act on
    // Turning the object off and on runs the components' leaving and entering with no system to
    // talk to.
    hen.SetActive(false);
    hen.SetActive(true);
    Object::DestroyNow(hen.FindChild("Feet"));
    Object::DestroyNow(&body);
    harness.StepFrames(2);
}

TEST(PhysicsLifecycleTest, ObjectsDestroyedInAnyOrderLeaveTheWorldClean) {
    EngineHarness harness(FixtureContent());
    PhysicsSystem physics(harness.world());
    harness.engine().SetPhysics(&physics);
    GameObject& hen = MakeBodyWithChildCollider(harness.world());
    harness.StepFrames(2);
    Object::DestroyNow(hen.GetComponent<Rigidbody2D>());  // the colliders become static
    Object::Destroy(hen.FindChild("Feet"));
    harness.StepFrames(2);
    Object::DestroyNow(&hen);
    for (GameObject* root : harness.world().Roots()) Object::DestroyNow(root);
    // The mask ~0u has every layer bit set, so a shape left behind on any layer would be found.
    EXPECT_TRUE(physics.physicsWorld().OverlapBox({0, 0}, {100, 100}, 0, ~0u).empty());
    harness.StepFrames(2);
    harness.engine().SetPhysics(nullptr);
}

}  // namespace
}  // namespace ec::test
