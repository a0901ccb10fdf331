#pragma once

namespace game {

// The four questions the hen asks of its input, whatever device answers them. Held states
// (isLeft, isRight) stay true until the control is released; one-shot presses (isJump, isThrow)
// are true only in the frame of the press.
class InputBase {
public:
    virtual ~InputBase() = default;

    virtual bool isLeft() const = 0;
    virtual bool isRight() const = 0;
    virtual bool isJump() const = 0;
    virtual bool isThrow() const = 0;
};

}  // namespace game
