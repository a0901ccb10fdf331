/*
 * Turns pad connection, button and axis events into state kept per pad, and merges that state over
 * the pads when a query asks for it. Each side of an axis also drives a ButtonState, so a stick
 * can serve as a button. Axis values are stored raw and lose their dead zone only on reading.
 * BeginFrame has to run before a frame's events, because it clears the edges those events set.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <cmath>

namespace ec {

Gamepads::Gamepads(float deadZone, float pressPoint) : deadZone_(deadZone), pressPoint_(pressPoint) {}

void Gamepads::BeginFrame() {
    for (auto it = pads_.begin(); it != pads_.end();) {
        // A removed pad stays in the map for the rest of its last frame so that queries still see
        // its releases. erase gives the next iterator, hence no ++it on this path.
        if (it->second.removed) {
            it = pads_.erase(it);
            continue;
        }
        Pad& pad = it->second;
        for (ButtonState& b : pad.buttons) b.ClearEdges();
        for (ButtonState& b : pad.positive) b.ClearEdges();
        for (ButtonState& b : pad.negative) b.ClearEdges();
        ++it;
    }
}

void Gamepads::DeviceAdded(PadId pad) { pads_[pad].removed = false; }

void Gamepads::DeviceRemoved(PadId pad) {
    const auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    Pad& state = found->second;
    for (ButtonState& b : state.buttons) b.Release();
    Centre(state);
    state.removed = true;
}

void Gamepads::ButtonEvent(PadId pad, PadButton button, bool down) {
    const auto index = static_cast<std::size_t>(button);
    // Checked before pads_[pad], which would create an entry for an unknown pad.
    if (index >= kButtons) return;
    ButtonState& state = pads_[pad].buttons[index];
    if (down)
        state.Press();
    else
        state.Release();
}

void Gamepads::AxisEvent(PadId pad, PadAxis axis, float value) {
    const auto index = static_cast<std::size_t>(axis);
    if (index >= kAxes) return;
    Pad& state = pads_[pad];
    value = std::clamp(value, -1.0f, 1.0f);
    state.axes[index] = value;
    // Pressing at the press point and releasing only inside the dead zone keeps a stick resting
    // near one threshold from chattering.
    if (value >= pressPoint_) state.positive[index].Press();
    // The press point must lie above the dead zone, or one value could press and release in the
    // same call. With 0.2 and 0.5, a value of 0.6 presses, 0.3 keeps it held and 0.2 releases; a
    // jump from 0.6 to -0.6 releases this side and presses the other.
    if (value <= deadZone_) state.positive[index].Release();
    if (value <= -pressPoint_) state.negative[index].Press();
    if (value >= -deadZone_) state.negative[index].Release();
}

void Gamepads::ReleaseAll() {
    for (auto& entry : pads_) {
        for (ButtonState& b : entry.second.buttons) b.Release();
        Centre(entry.second);
    }
}

void Gamepads::Centre(Pad& pad) {
    pad.axes.fill(0);
    for (ButtonState& b : pad.positive) b.Release();
    for (ButtonState& b : pad.negative) b.Release();
}

float Gamepads::DeadZoned(float value) const {
    const float size = std::fabs(value);
    if (size <= deadZone_) return 0;
    // Rescaling makes the value grow from 0 at the edge of the dead zone instead of jumping: with
    // a dead zone of 0.2, 0.6 gives 0.5 and -1 stays -1.
    return std::copysign((size - deadZone_) / (1 - deadZone_), value);
}

ButtonState Gamepads::Button(PadButton button) const {
    ButtonState merged;
    const auto index = static_cast<std::size_t>(button);
    if (index >= kButtons) return merged;
    for (const auto& entry : pads_) merged.Include(entry.second.buttons[index]);
    return merged;
}

float Gamepads::Axis(PadAxis axis) const {
    float best = 0;
    const auto index = static_cast<std::size_t>(axis);
    if (index >= kAxes) return best;
    for (const auto& entry : pads_) {
        const float value = DeadZoned(entry.second.axes[index]);
        // Sizes are compared but the sign is kept, so -0.8 beats 0.5; on a tie the pad earlier in
        // the map wins.
        if (std::fabs(value) > std::fabs(best)) best = value;
    }
    return best;
}

ButtonState Gamepads::AxisPress(PadAxis axis) const {
    ButtonState merged;
    const auto index = static_cast<std::size_t>(axis);
    if (index >= kAxes) return merged;
    for (const auto& entry : pads_) {
        merged.Include(entry.second.positive[index]);
        merged.Include(entry.second.negative[index]);
    }
    return merged;
}

bool Gamepads::AnyButtonDown() const {
    for (const auto& entry : pads_)
        for (const ButtonState& b : entry.second.buttons)
            if (b.down) return true;
    return false;
}

}  // namespace ec
