#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/input/InputEvent.h"

namespace ec {

// The desktop backend of ec::Input: turns SDL's events into the engine's InputEvents. It opens each
// game controller SDL announces (SDL sends no pad events for one that is not open) and closes it
// when it goes; the engine must start SDL_INIT_GAMECONTROLLER. Main thread only; destroy it
// before SDL_Quit.
class SdlInputEvents {
public:
    SdlInputEvents() = default;
    ~SdlInputEvents();
    SdlInputEvents(const SdlInputEvents&) = delete;
    SdlInputEvents& operator=(const SdlInputEvents&) = delete;

    // The engine event `event` stands for, or nothing for what input does not count: key repeats,
    // the mouse events SDL makes up from touches and the touches it makes up from the mouse, pad
    // controls SDL numbers beyond the engine's, a pad that cannot be opened (logged as a warning),
    // and every other kind of event.
    std::optional<InputEvent> Translate(const SDL_Event& event);

    // SDL keycodes follow the layout as the engine's keys do: characters stay, the others carry
    // their scancode.
    static Key KeyOf(SDL_Keycode key);

private:
    std::optional<InputEvent> PadAdded(int deviceIndex);
    std::optional<InputEvent> PadRemoved(SDL_JoystickID pad);

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace ec
