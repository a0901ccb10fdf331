#pragma once

#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/InputNames.h"
#include "engine/input/Pointers.h"

// The engine's input events as a platform backend hands them over, in short.
namespace ec::engine_events {

inline InputEvent Key(const std::string& name, bool down) {
    return InputEvent::KeyChange(InputNames::KeyNamed(name), down);
}

// `x`, `y` are fractions of the window, as touches come.
inline InputEvent Touch(PointerPhase phase, PointerId finger, float x, float y) {
    return InputEvent::PointerChange(InputEvent::Kind::Touch, finger, phase, x, y);
}

// The mouse's left button (Down, Up) or its motion (Move), in window pixels.
inline InputEvent Mouse(PointerPhase phase, float x, float y) {
    return InputEvent::PointerChange(InputEvent::Kind::Pointer, Pointers::mouseId, phase, x, y);
}

inline InputEvent PadButton(PadId pad, ec::PadButton button, bool down) {
    return InputEvent::PadButtonChange(pad, button, down);
}

inline InputEvent PadAxis(PadId pad, ec::PadAxis axis, float value) {
    return InputEvent::PadAxisChange(pad, axis, value);
}

inline InputEvent FocusLost() { return InputEvent::Of(InputEvent::Kind::FocusLost); }

}  // namespace ec::engine_events
