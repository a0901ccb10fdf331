/*
 * Builds the touch input and installs it as the active one before starting it.
 */
#include "game/input/GameInput.h"

#include "game/input/MobileInput.h"

namespace game {

void GameInput::Init() {
    auto mobile = std::make_unique<MobileInput>();
    // The reference stays valid after the move, which hands over ownership and leaves the object
    // in place.
    MobileInput& made = *mobile;
    _input = std::move(mobile);
    made.Init();
}

}  // namespace game
