/*
 * Checks physics through content: the component types as the registry describes them, the same
 * types as a scene declares them, and a copy instantiated from a scene object. The two scene tests
 * load Stack.scene through the fixture's harness, query the physics world before a frame has run,
 * then step until the crate has come to rest. Contacts are read back from ContactProbe, whose
 * records the fixture empties for each test.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/types/ComponentType.h"
#include "tests/engine/physics2d/ContactProbe.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace ec::test {
namespace {

using PhysicsContentTest = PhysicsFixture;

TEST_F(PhysicsContentTest, TypesRegisterTheirFieldsInDeclarationOrder) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const std::vector<std::string> base = {"isTrigger", "offset", "density", "friction", "bounciness"};
    // Works on a copy of the shared fields and appends the shape's own one, so an expected
    // collider list begins with the base's fields in the base's order.
    auto with = [&base](const char* extra) {
        std::vector<std::string> fields = base;
        fields.push_back(extra);
        return fields;
    };
    const Case cases[] = {
        {"Rigidbody2D",
         {"bodyType", "simulated", "gravityScale", "linearDrag", "angularDrag", "freezeRotation",
          "collisionDetectionMode"}},
        {"BoxCollider2D", with("size")},
        {"CircleCollider2D", with("radius")},
        {"PolygonCollider2D", with("points")},
        {"EdgeCollider2D", with("points")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ComponentType* type = ComponentType::Find(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
        std::vector<std::string> names;
        for (const FieldInfo& field : type->fields()) names.push_back(field.name);
        // Comparing whole vectors fails on a missing, an extra or a reordered field alike.
        EXPECT_EQ(names, c.fields);
    }
    // The common base can be looked up by name but not created by itself.
    ASSERT_NE(ComponentType::Find("Collider2D"), nullptr);
    EXPECT_FALSE(ComponentType::Find("Collider2D")->CanCreate());
}

TEST_F(PhysicsContentTest, SceneDeclaresBodiesAndCollidersWithTheirFields) {
    harness().LoadScene("physics2d/Stack.scene");
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 2.0f);
    EXPECT_FLOAT_EQ(body->linearDrag(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.1f);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    const auto* box = crate->GetComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->density(), 3.0f);
    EXPECT_FLOAT_EQ(box->bounciness(), 0.2f);
    EXPECT_FLOAT_EQ(GameObject::Find("Ground")->GetComponent<BoxCollider2D>()->friction(), 0.8f);
    const auto* lid = GameObject::Find("Lid")->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(lid->isTrigger());
    // Lid is a child of the crate, so its collider belongs to the crate's body.
    EXPECT_EQ(lid->attachedRigidbody(), body);
    EXPECT_EQ(GameObject::Find("Ramp")->GetComponent<PolygonCollider2D>()->points().size(), 3u);
    // No frame has run yet: both queries rely on loading alone to put the colliders into the
    // world.
    EXPECT_EQ(Physics2D::OverlapPoint({22.5f, 0.2f}), GameObject::Find("Ramp")->GetComponent<Collider>());
    EXPECT_EQ(Physics2D::OverlapBox({0, -3}, {1, 0.2f}, 0),
              GameObject::Find("Rail")->GetComponent<Collider>());

    harness().StepFrames(40);
    EXPECT_GE(ContactProbe::Count("Crate", "Enter"), 1);  // it may bounce a little
    EXPECT_EQ(ContactProbe::Of("Crate", "Enter")[0].other, "Ground");
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsContentTest, InstantiatedCopyGetsItsOwnBodyWithTheSameFields) {
    harness().LoadScene("physics2d/Stack.scene");
    GameObject* crate = GameObject::Find("Crate");
    // Gives the source a motion first, so that a velocity carried over to the copy would show up
    // below.
    crate->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    GameObject* copy = Object::Instantiate(*crate, Vector3{-3, 4}, 0.0f);
    auto* body = copy->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->gravityScale(), 2.0f);
    EXPECT_EQ(body->velocity(), Vector2(0, 0));  // motion is not copied
    EXPECT_EQ(copy->FindChild("Lid")->GetComponent<Collider>()->attachedRigidbody(), body);
    // Found at the new place with no step in between.
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 4}), copy->GetComponent<Collider>());
    // Sixty frames are 1.2 s. With gravity 10 and scale 2, the 3 units from y = 4 down to 1 take
    // about 0.55 s before drag, which leaves time to settle.
    harness().StepFrames(60);
    EXPECT_NEAR(copy->transform().position().y, 1.0f, 0.02f);
}

}  // namespace
}  // namespace ec::test
