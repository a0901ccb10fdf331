#pragma once

#include <cstdint>

#include "engine/input/ButtonState.h"

namespace ec {

// Fingers keep the platform's finger id or the input script's id; the mouse has Pointers::mouseId.
using PointerId = std::int64_t;

enum class PointerPhase { Down, Move, Up };

// Window pixels from the top left.
struct PointerPosition {
    float x = 0;
    float y = 0;
};

// A finger (or the mouse's left button) touching the window, or released this frame.
struct Pointer {
    PointerId id = 0;
    PointerPosition position;
    ButtonState state;  // held while touching; down/up edges of this frame
};

}  // namespace ec
