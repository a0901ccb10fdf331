#pragma once

#include <SDL.h>

#include <array>
#include <map>

#include "engine/input/ButtonState.h"

namespace ec {

// SDL's instance id of an opened controller.
using PadId = SDL_JoystickID;

// Game pads through SDL's game-controller layer (SDL_INIT_GAMECONTROLLER, which the engine starts;
// without it nothing opens). Queries merge every pad: a button is held when it is held on any pad.
// State is kept per pad id whether or not this class opened the pad, so tests feed pad events with
// no device. Main thread only; destroy it before SDL_Quit.
class Gamepads {
public:
    // Stick and trigger values within `deadZone` (0..1) read 0; a stick counts as a pressed button
    // from `pressPoint` outwards until it falls back into the dead zone.
    Gamepads(float deadZone, float pressPoint);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts a frame: edges end; pads removed in the last frame are forgotten.
    void BeginFrame();
    // SDL_CONTROLLERDEVICEADDED (a device index): opens the pad; logs a warning when SDL cannot.
    void DeviceAdded(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED: closes the pad; its held buttons report up this frame.
    void DeviceRemoved(PadId pad);
    // Out-of-range buttons and axes are ignored. `value` is clamped to -1..1 (SDL's sticks: right
    // and down are positive).
    void ButtonEvent(PadId pad, int button, bool down);
    void AxisEvent(PadId pad, int axis, float value);
    // Focus loss: buttons released, sticks centred.
    void ReleaseAll();

    ButtonState Button(SDL_GameControllerButton button) const;
    // The axis beyond the dead zone rescaled to 0..1 in size; the pad with the largest value wins.
    float Axis(SDL_GameControllerAxis axis) const;
    // The axis held out past the press point in either direction, as a button.
    ButtonState AxisPress(SDL_GameControllerAxis axis) const;
    bool AnyButtonDown() const;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;  // null for pads this class did not open
        std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> buttons;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<ButtonState, SDL_CONTROLLER_AXIS_MAX> positive;
        std::array<ButtonState, SDL_CONTROLLER_AXIS_MAX> negative;
        bool removed = false;
    };

    void Centre(Pad& pad);
    float DeadZoned(float value) const;

    float deadZone_;
    float pressPoint_;
    std::map<PadId, Pad> pads_;
};

}  // namespace ec
