#pragma once

#include "engine/ui/UIPlacement.h"

namespace ec {

class GameObject;

// One UI node met while walking a canvas's tree, with what its ancestors pass down to it.
struct UINode {
    GameObject* object = nullptr;
    UIPlacement placement;
    float alpha = 1;             // product of the CanvasGroup alphas from the canvas down
    bool blocksRaycasts = true;  // no CanvasGroup on the way lets pointers through
};

}  // namespace ec
