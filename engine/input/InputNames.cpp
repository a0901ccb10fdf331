/*
 * Translates key, pad button and pad axis names into SDL's codes by asking SDL. Each lookup turns
 * SDL's "unknown" result into std::invalid_argument, which the config reader catches to add the
 * place of the bad name; an invalid code is never returned to a caller.
 */
#include "engine/input/InputNames.h"

#include <stdexcept>

namespace ec {

SDL_Keycode InputNames::Key(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) throw std::invalid_argument("unknown key name \"" + name + "\"");
    return key;
}

SDL_GameControllerButton InputNames::PadButton(const std::string& name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
        throw std::invalid_argument("unknown pad button name \"" + name + "\"");
    return button;
}

SDL_GameControllerAxis InputNames::PadAxis(const std::string& name) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID)
        throw std::invalid_argument("unknown pad axis name \"" + name + "\"");
    return axis;
}

}  // namespace ec
