/*
 * Builds SDL_Event values for the input tests, one function for each kind of event. The whole
 * event is zeroed first, then the type is set, which tells the reader which member of the union
 * holds the rest. Nothing enters SDL's own queue: the caller gets the event by value and passes it
 * on.
 */
#pragma once

#include <SDL.h>

#include <string>

// SDL events built by hand, as SDL would deliver them, so tests need no video or pad device.
namespace ec::sdl_events {

// SDL_GetKeyFromName returns SDLK_UNKNOWN for a name it does not know, so a misspelt name gives an
// event without a usable key instead of an error. The scancode stays 0.
inline SDL_Event Key(const std::string& name, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    return e;
}

// Pass SDL_TOUCH_MOUSEID as `which` to imitate a mouse event that SDL derives from a touch.
inline SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// `x`, `y` are fractions of the window, as SDL gives them.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// In SDL, `which` is a device index when a controller is added, but an instance id when it is
// removed or remapped.
inline SDL_Event PadDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

// For size events `data1` and `data2` are the width and height; focus events leave them 0.
inline SDL_Event Window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

}  // namespace ec::sdl_events
