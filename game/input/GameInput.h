#pragma once

#include <memory>

#include "game/core/Singleton.h"
#include "game/input/InputBase.h"

namespace game {

// The input facade the hen reads: GameInput::Instance()._input->isLeft() and so on.
class GameInput : public Singleton<GameInput> {
public:
    // Installs the touch input (MobileInput) and starts it: its bus subscriptions and its
    // once-per-frame clearing loop. Called once at boot; a second call replaces the first input.
    void Init();

    // The active implementation; empty until Init runs.
    std::unique_ptr<InputBase> _input;
};

}  // namespace game
