#pragma once

#include "engine/input/Pointer.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class GameObject;

// What a pointer handler is told. Positions are screen pixels with the origin at the bottom left
// (Camera::ScreenToWorldPoint takes them). The objects stay valid during the call only.
struct PointerEventData {
    PointerId pointerId = 0;             // Pointers::mouseId for the mouse, else the finger's id
    Vector2 position;                    // where the pointer is now
    Vector2 pressPosition;               // where it went down
    GameObject* pointerEnter = nullptr;  // the object of the top-most graphic under it, or null
    GameObject* pointerPress = nullptr;  // the object that took its press, or null
};

}  // namespace ec
