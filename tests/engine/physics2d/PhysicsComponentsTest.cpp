#include <gtest/gtest.h>

#include <typeindex>
#include <utility>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/types/ComponentType.h"

namespace ec::test {
namespace {

// Each class registers itself from the module's list: one left out, or one without its own
// RegisterType (the call then reaches a base's), is not found under its name. The shapes copy the
// collider's table when they register, so it must come first or they lose "isTrigger".
TEST(PhysicsComponents, EachClassIsFoundUnderItsNameWithItsBasesFields) {
    PhysicsSystem::RegisterComponents();
    const std::vector<std::pair<const char*, std::type_index>> types = {
        {"Rigidbody2D", typeid(Rigidbody2D)},
        {"Collider2D", typeid(Collider)},
        {"BoxCollider2D", typeid(BoxCollider2D)},
        {"CircleCollider2D", typeid(CircleCollider2D)},
        {"PolygonCollider2D", typeid(PolygonCollider2D)},
        {"EdgeCollider2D", typeid(EdgeCollider2D)},
    };
    for (const auto& [name, cppType] : types) {
        SCOPED_TRACE(name);
        const ComponentType* type = ComponentType::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->cppType(), cppType);
        if (cppType != typeid(Rigidbody2D)) {
            EXPECT_NE(type->FindField("isTrigger"), nullptr);
        }
    }
}

}  // namespace
}  // namespace ec::test
