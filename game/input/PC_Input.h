#pragma once

#include "game/input/InputBase.h"

namespace game {

// The keyboard input: Left and Right Arrow held, Space and G pressed this frame, read from the
// running program's ec::Input (which must be installed). Stateless. The facade never selects it:
// the window run's keyboard presses the touch controls (KeyboardTouchBridge), where Up and W jump
// as well; this input keeps to Space.
class PC_Input final : public InputBase {
public:
    bool isLeft() const override;
    bool isRight() const override;
    bool isJump() const override;
    bool isThrow() const override;
};

}  // namespace game
