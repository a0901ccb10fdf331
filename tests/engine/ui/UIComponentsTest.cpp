#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/types/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"

namespace ec::test {
namespace {

// Each class registers itself from the module's list: one left out, or one without its own
// RegisterType (the call then reaches a base's), is not found under its name.
TEST(UIComponents, EachClassIsFoundUnderTheNameContentUses) {
    UIComponents::Register();
    const std::vector<std::pair<const char*, std::type_index>> types = {
        {"RectTransform", typeid(RectTransform)},
        {"UICanvas", typeid(UICanvas)},
        {"CanvasScaler", typeid(CanvasScaler)},
        {"CanvasGroup", typeid(CanvasGroup)},
        {"Graphic", typeid(Graphic)},
        {"UIImage", typeid(UIImage)},
        {"Text", typeid(Text)},
        {"Selectable", typeid(Selectable)},
        {"Button", typeid(Button)},
        {"EventTrigger", typeid(EventTrigger)},
        {"Tween", typeid(Tween)},
    };
    for (const auto& [name, cppType] : types) {
        SCOPED_TRACE(name);
        const ComponentType* type = ComponentType::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->cppType(), cppType);
    }
}

// A derived type copies its base's table when it registers, so the list registers bases first;
// the other way round the derived type would have lost the base's fields and operations.
TEST(UIComponents, DerivedTypesHaveTheirBasesFields) {
    UIComponents::Register();
    for (const char* graphic : {"UIImage", "Text"}) {
        SCOPED_TRACE(graphic);
        EXPECT_NE(ComponentType::Find(graphic)->FindField("color"), nullptr);
        EXPECT_NE(ComponentType::Find(graphic)->FindField("raycastTarget"), nullptr);
    }
    const ComponentType* button = ComponentType::Find("Button");
    EXPECT_NE(button->FindField("targetGraphic"), nullptr);
    EXPECT_NE(button->FindOperation("Select"), nullptr);
    EXPECT_NE(button->FindOperation("Press"), nullptr);
}

}  // namespace
}  // namespace ec::test
