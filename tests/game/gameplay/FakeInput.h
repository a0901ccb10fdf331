#pragma once

#include "game/input/InputBase.h"

namespace game::test {

// Answers the hen's four questions from flags the test sets.
class FakeInput : public InputBase {
public:
    bool left = false;
    bool right = false;
    bool jump = false;
    bool throwing = false;

    bool isLeft() const override { return left; }
    bool isRight() const override { return right; }
    bool isJump() const override { return jump; }
    bool isThrow() const override { return throwing; }
};

}  // namespace game::test
