#pragma once

#include <array>
#include <cstddef>
#include <map>

#include "engine/input/ButtonState.h"
#include "engine/input/PadControls.h"

namespace ec {

// Game pads by the platform's pad id. Queries merge every pad: a button is held when it is held on
// any pad. State is kept per pad id whether or not the pad was announced, so tests feed pad events
// with no device. Opening and closing devices is the platform backend's part. Main thread only.
class Gamepads {
public:
    // Stick and trigger values within `deadZone` (0..1) read 0; a stick counts as a pressed button
    // from `pressPoint` outwards until it falls back into the dead zone.
    Gamepads(float deadZone, float pressPoint);

    // Starts a frame: edges end; pads removed in the last frame are forgotten.
    void BeginFrame();
    // A pad came (back): it is kept at the next BeginFrame.
    void DeviceAdded(PadId pad);
    // The pad is gone: its held buttons report up this frame.
    void DeviceRemoved(PadId pad);
    // Out-of-range buttons and axes are ignored. `value` is clamped to -1..1 (sticks: right and
    // down are positive).
    void ButtonEvent(PadId pad, PadButton button, bool down);
    void AxisEvent(PadId pad, PadAxis axis, float value);
    // Focus loss: buttons released, sticks centred.
    void ReleaseAll();

    ButtonState Button(PadButton button) const;
    // The axis beyond the dead zone rescaled to 0..1 in size; the pad with the largest value wins.
    float Axis(PadAxis axis) const;
    // The axis held out past the press point in either direction, as a button.
    ButtonState AxisPress(PadAxis axis) const;
    bool AnyButtonDown() const;

private:
    static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
    static constexpr std::size_t kAxes = static_cast<std::size_t>(PadAxis::Count);

    struct Pad {
        std::array<ButtonState, kButtons> buttons;
        std::array<float, kAxes> axes{};
        std::array<ButtonState, kAxes> positive;
        std::array<ButtonState, kAxes> negative;
        bool removed = false;
    };

    static void Centre(Pad& pad);
    float DeadZoned(float value) const;

    float deadZone_;
    float pressPoint_;
    std::map<PadId, Pad> pads_;
};

}  // namespace ec
