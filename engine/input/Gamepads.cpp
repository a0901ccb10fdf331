/*
 * Turns SDL controller events into button and axis state per pad, and answers queries by merging
 * all pads. The event methods set held states and edges, and BeginFrame clears the edges, so it
 * has to run before a frame's events are fed in and not between them and the queries.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace ec {

// The press point should lie above the dead zone; otherwise one axis value could press and release
// in the same event.
Gamepads::Gamepads(float deadZone, float pressPoint) : deadZone_(deadZone), pressPoint_(pressPoint) {}

Gamepads::~Gamepads() {
    for (auto& entry : pads_)
        if (entry.second.controller) SDL_GameControllerClose(entry.second.controller);
}

void Gamepads::BeginFrame() {
    for (auto it = pads_.begin(); it != pads_.end();) {
        // A pad removed last frame is dropped only now, so that its release edges could still be
        // read during that frame.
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

void Gamepads::DeviceAdded(int deviceIndex) {
    const PadId known = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The device index is just a position in SDL's current list, so pads are keyed by instance id.
    // An entry may exist without a controller, because button and axis events create entries too;
    // it then gets its controller below.
    const auto found = pads_.find(known);
    if (found != pads_.end() && found->second.controller) return;  // SDL reports pads present at start-up too
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("gamepad " + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
        return;
    }
    const PadId pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    pads_[pad].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void Gamepads::DeviceRemoved(PadId pad) {
    const auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    Pad& state = found->second;
    if (state.controller) {
        SDL_GameControllerClose(state.controller);
        // Cleared so that the destructor does not close the same controller again.
        state.controller = nullptr;
        Log::Info("gamepad disconnected");
    }
    for (ButtonState& b : state.buttons) b.Release();
    Centre(state);
    state.removed = true;
}

void Gamepads::ButtonEvent(PadId pad, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    ButtonState& state = pads_[pad].buttons[button];
    if (down)
        state.Press();
    else
        state.Release();
}

void Gamepads::AxisEvent(PadId pad, int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    Pad& state = pads_[pad];
    value = std::clamp(value, -1.0f, 1.0f);
    state.axes[axis] = value;
    // Pressing at the press point and releasing only inside the dead zone keeps a stick resting
    // near one threshold from chattering.
    if (value >= pressPoint_) state.positive[axis].Press();
    // With a dead zone of 0.2 and a press point of 0.5, 0.6 presses, 0.3 stays held and 0.2
    // releases. A jump from 0.6 to -0.6 releases the positive side and presses the negative one in
    // the same event.
    if (value <= deadZone_) state.positive[axis].Release();
    if (value <= -pressPoint_) state.negative[axis].Press();
    if (value >= -deadZone_) state.negative[axis].Release();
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
    // Rescaled so that output starts from 0 at the dead zone's edge and still reaches 1: with a
    // dead zone of 0.2, 0.6 becomes 0.5. Values are clamped to 1 on arrival, so a dead zone of 1
    // returns above and never divides by zero.
    return std::copysign((size - deadZone_) / (1 - deadZone_), value);
}

ButtonState Gamepads::Button(SDL_GameControllerButton button) const {
    ButtonState merged;
    // Edges merge independently of held: pressing the button on a second pad reports down again
    // while the first still holds it.
    for (const auto& entry : pads_) merged.Include(entry.second.buttons[button]);
    return merged;
}

float Gamepads::Axis(SDL_GameControllerAxis axis) const {
    float best = 0;
    for (const auto& entry : pads_) {
        const float value = DeadZoned(entry.second.axes[axis]);
        // The strongest deflection wins, sign included; on a tie the pad met first is kept.
        if (std::fabs(value) > std::fabs(best)) best = value;
    }
    return best;
}

ButtonState Gamepads::AxisPress(SDL_GameControllerAxis axis) const {
    ButtonState merged;
    for (const auto& entry : pads_) {
        merged.Include(entry.second.positive[axis]);
        merged.Include(entry.second.negative[axis]);
    }
    return merged;
}

// Axes are not looked at, so sticks and triggers do not count.
bool Gamepads::AnyButtonDown() const {
    for (const auto& entry : pads_)
        for (const ButtonState& b : entry.second.buttons)
            if (b.down) return true;
    return false;
}

}  // namespace ec
