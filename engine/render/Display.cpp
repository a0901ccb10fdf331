/*
 * Lists the modes of SDL's display 0, asking SDL afresh on each call.
 */
#include "engine/render/Display.h"

#include <SDL.h>

namespace ec {

std::vector<DisplayMode> Display::Modes() {
    std::vector<DisplayMode> modes;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    // SDL reports failure as a negative count, which skips the loop and leaves the list empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

}  // namespace ec
