#pragma once

#include "engine/scene/objects/Component.h"

namespace ec {

// Settings for a UI node and everything under it: alpha multiplies the alpha of every graphic
// below (groups inside groups multiply); interactable false makes every Selectable below
// non-interactable; blocksRaycasts false lets pointers pass through every graphic below. A
// disabled group has no effect.
class CanvasGroup : public Component {
public:
    // Fields, in registration order.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Enters CanvasGroup in the component type table with its content fields.
    static void RegisterType();
};

}  // namespace ec
