#pragma once

#include <string>

#include "engine/runtime/AppDescription.h"

namespace game {

// The game as the runtime knows it: its names on screen and on disk, and its settings keys.
class GameApp {
public:
    // The description of the game with its content in `contentDir`.
    static ec::AppDescription Description(const std::string& contentDir);
};

}  // namespace game
