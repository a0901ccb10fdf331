#pragma once

#include <cstdint>

namespace ec {

// A connected pad, as the platform numbers it; stays the same while the pad is connected.
using PadId = std::int32_t;

// The buttons of a standard game pad (an Xbox-style layout: A at the bottom of the face buttons).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    Count,  // not a button: the number of them
};

// Sticks read -1..1 with right and down positive; triggers 0..1.
enum class PadAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count,  // not an axis: the number of them
};

}  // namespace ec
