#pragma once

#include "game/input/InputBase.h"

// The keyboard input: Left and Right Arrow held, Space and G pressed this frame, read from the
// running program's ec::Input (which must be installed). Stateless.
class PC_Input final : public InputBase {
public:
    bool isLeft() const override;
    bool isRight() const override;
    bool isJump() const override;
    bool isThrow() const override;
};
