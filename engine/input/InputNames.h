#pragma once

#include <SDL.h>

#include <string>

namespace ec {

// SDL's own names for keys ("Left", "Space", "Return", "R"; any case) and for game-controller
// buttons and axes ("a", "start", "dpleft", "leftx"). Needs no SDL initialisation.
class InputNames {
public:
    // Each throws std::invalid_argument naming the text when SDL knows no such name.
    static SDL_Keycode Key(const std::string& name);
    static SDL_GameControllerButton PadButton(const std::string& name);
    static SDL_GameControllerAxis PadAxis(const std::string& name);
};

}  // namespace ec
