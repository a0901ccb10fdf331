#pragma once

#include <string>

#include "engine/input/Key.h"
#include "engine/input/PadControls.h"

namespace ec {

// The names content and input scripts give keys and pad controls. Keys: a single character names
// the key that types it ("A" or "a", "1", "/", "é"); longer names are the keyboard's labels
// ("Left", "Space", "Return", "Keypad Enter", "Left Shift", "F11"), in any case. Pads: "a", "start",
// "dpleft", "leftshoulder", ... and "leftx", "lefty", "lefttrigger", ... in any case; an axis may
// carry a leading "+" or "-".
class InputNames {
public:
    // Each throws std::invalid_argument naming the text when it names nothing.
    static Key KeyNamed(const std::string& name);
    static PadButton PadButtonNamed(const std::string& name);
    static PadAxis PadAxisNamed(const std::string& name);
};

}  // namespace ec
