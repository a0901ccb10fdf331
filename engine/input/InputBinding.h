#pragma once

#include <SDL.h>

#include <vector>

namespace ec {

struct PadAxisBinding {
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_LEFTX;
    bool invert = false;  // SDL's sticks read down as positive; "Vertical" wants up
};

// What feeds one named input. As a button it is held while any of its keys, pad buttons or pad axes
// (either side) is held. As an axis: +1 for the positive side, -1 for the negative side, 0 for both
// or neither, unless a pad axis reads further from 0.
struct InputBinding {
    std::vector<SDL_Keycode> keys;
    std::vector<SDL_Keycode> negativeKeys;
    std::vector<SDL_GameControllerButton> padButtons;
    std::vector<SDL_GameControllerButton> negativePadButtons;
    std::vector<PadAxisBinding> padAxes;
    // Units per second at which the smoothed axis follows its raw value away from 0 (sensitivity)
    // and back towards 0 (gravity); 0 means no smoothing. `snap` jumps to 0 on a change of side.
    float sensitivity = 0;
    float gravity = 0;
    bool snap = false;
};

}  // namespace ec
