/*
 * Checks PC_Input's four answers against key events that pass through the engine, with neither the
 * facade nor the event bus in between. Each test steps a frame and then asks; Ask packs the
 * answers into one value, so a single comparison covers all four.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/input/PC_Input.h"
#include "tests/game/input/InputTest.h"

namespace game {

namespace {

using PC_InputTest = game::test::InputTest;

struct Answers {
    bool left = false;
    bool right = false;
    bool jump = false;
    bool throwing = false;

    bool operator==(const Answers&) const = default;
};

Answers Ask(const PC_Input& input) {
    return {input.isLeft(), input.isRight(), input.isJump(), input.isThrow()};
}

// GoogleTest finds this operator by argument lookup and prints a failed comparison with it.
std::ostream& operator<<(std::ostream& out, const Answers& a) {
    return out << "left " << a.left << ", right " << a.right << ", jump " << a.jump << ", throw "
               << a.throwing;
}

TEST_F(PC_InputTest, ArrowsAreHeldSpaceAndGArePressesOfOneFrame) {
    struct Case {
        const char* key;
        Answers pressFrame;
        Answers heldFrame;
    };
    // Empty braces mean that all four answers are false. Left stays true in the held frame,
    // whereas Space answers jump in the press frame and nothing in the next, although the key is
    // still down.
    const Case cases[] = {
        {"Left", {true, false, false, false}, {true, false, false, false}},
        {"Right", {false, true, false, false}, {false, true, false, false}},
        {"Space", {false, false, true, false}, {}},
        {"G", {false, false, false, true}, {}},
        {"A", {}, {}},  // only the arrows move
        {"D", {}, {}},
        {"Up", {}, {}},  // only Space jumps here; the touch bridge jumps on Up and W too
        {"W", {}, {}},
    };
    const PC_Input input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key, true);
        Frames(1);
        EXPECT_EQ(Ask(input), c.pressFrame);
        Frames(1);
        EXPECT_EQ(Ask(input), c.heldFrame);
        Key(c.key, false);
        Frames(1);
        EXPECT_EQ(Ask(input), Answers{});
    }
}

TEST_F(PC_InputTest, BothArrowsHeldAnswerBoth) {
    const PC_Input input;
    Key("Left", true);
    Key("Right", true);
    Frames(1);
    EXPECT_EQ(Ask(input), (Answers{true, true, false, false}));
}

}  // namespace

}  // namespace game
