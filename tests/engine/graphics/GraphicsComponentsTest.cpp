#include "engine/graphics/GraphicsComponents.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <utility>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/types/ComponentType.h"

namespace ec::test {
namespace {

// Each class registers itself from the module's list: one left out, or one without its own
// RegisterType (the call then reaches a base's), is not found under its name. The renderers copy
// the base's table when they register, so it must come first or they lose "sortingOrder".
TEST(GraphicsComponents, EachClassIsFoundUnderItsNameWithItsBasesFields) {
    GraphicsComponents::Register();
    const std::vector<std::pair<const char*, std::type_index>> types = {
        {"Camera", typeid(Camera)},
        {"Renderer", typeid(Renderer)},
        {"SpriteRenderer", typeid(SpriteRenderer)},
        {"LineRenderer", typeid(LineRenderer)},
    };
    for (const auto& [name, cppType] : types) {
        SCOPED_TRACE(name);
        const ComponentType* type = ComponentType::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->cppType(), cppType);
        if (cppType != typeid(Camera)) {
            EXPECT_NE(type->FindField("sortingOrder"), nullptr);
        }
    }
}

}  // namespace
}  // namespace ec::test
