#pragma once

#include "engine/input/Key.h"
#include "engine/input/PadControls.h"
#include "engine/input/Pointer.h"

namespace ec {

// One event of the platform in the engine's own terms, as a backend (the desktop's SDL events, the
// browser's DOM events) hands it over. Input::Apply takes it; the fields each kind uses are named
// at the kind. A backend leaves out what the engine must not count: key repeats, mouse events made
// up from touches and touches made up from the mouse, controls of no known name.
struct InputEvent {
    enum class Kind {
        Key,               // key, down
        Pointer,           // pointer, phase, x, y in window pixels: the mouse (left button or motion)
        Touch,             // pointer (finger id, not negative), phase, x, y in window fractions 0..1
        OtherMouseButton,  // down: a mouse button other than the left one
        PadAdded,          // pad
        PadRemoved,        // pad
        PadButton,         // pad, padButton, down
        PadAxis,           // pad, padAxis, value in -1..1
        FocusGained,
        FocusLost,
        WindowSize,  // width, height
        Quit,
    };

    Kind kind = Kind::Quit;
    Key key = Key::Unknown;
    bool down = false;
    PointerId pointer = 0;
    PointerPhase phase = PointerPhase::Move;
    float x = 0;
    float y = 0;
    PadId pad = 0;
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0;
    int width = 0;
    int height = 0;

    // An event of a kind that carries nothing more (focus, quit), and the start of the others.
    static InputEvent Of(Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }
    static InputEvent KeyChange(Key key, bool down) {
        InputEvent e = Of(Kind::Key);
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent PointerChange(Kind kind, PointerId pointer, PointerPhase phase, float x, float y) {
        InputEvent e = Of(kind);
        e.pointer = pointer;
        e.phase = phase;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent OtherMouseButtonChange(bool down) {
        InputEvent e = Of(Kind::OtherMouseButton);
        e.down = down;
        return e;
    }
    static InputEvent PadDevice(Kind kind, PadId pad) {
        InputEvent e = Of(kind);
        e.pad = pad;
        return e;
    }
    static InputEvent PadButtonChange(PadId pad, PadButton button, bool down) {
        InputEvent e = Of(Kind::PadButton);
        e.pad = pad;
        e.padButton = button;
        e.down = down;
        return e;
    }
    static InputEvent PadAxisChange(PadId pad, PadAxis axis, float value) {
        InputEvent e = Of(Kind::PadAxis);
        e.pad = pad;
        e.padAxis = axis;
        e.value = value;
        return e;
    }
    static InputEvent WindowResize(int width, int height) {
        InputEvent e = Of(Kind::WindowSize);
        e.width = width;
        e.height = height;
        return e;
    }
};

}  // namespace ec
