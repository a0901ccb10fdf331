/*
 * Drives an Input with a default config through frames of events and checks what it answers about
 * keys: newly down, held or newly up. A frame begins with BeginFrame, which ends the edges of the
 * frame before, and events given after it show in the queries at once. Two tables cover sequences
 * of presses and releases and the events that count for AnyKeyDown. The single tests cover focus
 * loss, the spelling of key names and unknown names.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/EngineEvents.h"

namespace ec {
namespace {

// "DH." = down this frame, held, not up; '.' marks a false answer.
std::string KeyState(const Input& input, const std::string& key) {
    // The three answers are independent of each other: a key tapped within one frame reads "D.U",
    // since it went down and up but is not held at the end.
    return std::string(input.GetKeyDown(key) ? "D" : ".") + (input.GetKey(key) ? "H" : ".") +
           (input.GetKeyUp(key) ? "U" : ".");
}

// Both lists need the same length, because the test runs over frames and uses the same index for
// expected.
struct EdgeCase {
    const char* name;
    std::vector<std::string> frames;    // per frame, the events of "Left": '+' press, '-' release
    std::vector<std::string> expected;  // per frame, KeyState after the events
};
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class KeyEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(KeyEdges, LastExactlyOneFrame) {
    Input input{InputConfig{}};
    const EdgeCase& c = GetParam();
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        input.BeginFrame();
        // The state is read after the last event of the frame, so expected describes the frame as
        // a whole and not each step in it.
        for (char event : c.frames[frame]) input.KeyEvent("Left", event == '+');
        EXPECT_EQ(KeyState(input, "Left"), c.expected[frame]) << "frame " << frame;
    }
}

// In ReleaseAndPressAgainInOneFrame the key is already held when "-+" arrives: the release sets
// the up edge, the press sets the down edge and the hold, giving "DHU", and the next frame keeps
// only the hold. An event that does not change the key sets no edge, so "++" on a held key reads
// ".H." and "-" on a free one reads "...".
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyEdges,
    testing::Values(EdgeCase{"PressHoldRelease", {"+", "", "-", ""}, {"DH.", ".H.", "..U", "..."}},
                    EdgeCase{"PressAndReleaseInOneFrame", {"+-", ""}, {"D.U", "..."}},
                    EdgeCase{"ReleaseAndPressAgainInOneFrame", {"+", "-+", ""}, {"DH.", "DHU", ".H."}},
                    EdgeCase{"RepeatedPressIsOnePress", {"+", "+", "++"}, {"DH.", ".H.", ".H."}},
                    EdgeCase{"ReleaseOfAKeyNotHeld", {"-", "+-", "-"}, {"...", "D.U", "..."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardTest, FocusLossReleasesHeldKeysAsUpInTheSameFrame) {
    Input input{InputConfig{}};
    input.BeginFrame();
    input.KeyEvent("Left", true);
    input.KeyEvent("Space", true);
    // Starting a second frame ends the down edges of the two presses, so the states below show
    // only what the focus loss does.
    input.BeginFrame();
    input.FocusLost();
    EXPECT_EQ(KeyState(input, "Left"), "..U");
    EXPECT_EQ(KeyState(input, "Space"), "..U");
    input.BeginFrame();
    EXPECT_EQ(KeyState(input, "Left"), "...");
    // The key-up the platform may still send after the focus loss changes nothing; a new press works.
    input.KeyEvent("Left", false);
    EXPECT_EQ(KeyState(input, "Left"), "...");
    input.KeyEvent("Left", true);
    EXPECT_EQ(KeyState(input, "Left"), "DH.");
}

TEST(KeyboardTest, NamesAreKeyLabelsInAnyCase) {
    Input input{InputConfig{}};
    input.BeginFrame();
    // The press is given by enum value, so the spelling is tested by the queries alone.
    input.Apply(InputEvent::KeyChange(Key::R, true));
    EXPECT_TRUE(input.GetKeyDown("R"));
    EXPECT_TRUE(input.GetKeyDown("r"));
    input.Apply(InputEvent::KeyChange(Key::Return, true));
    EXPECT_TRUE(input.GetKey("return"));
    input.Apply(InputEvent::KeyChange(Key::KeypadEnter, true));
    EXPECT_TRUE(input.GetKey("KEYPAD ENTER"));
    // A known name of a key that is not pressed answers false; only an unknown name is an error.
    EXPECT_FALSE(input.GetKey("Escape"));
}

TEST(KeyboardTest, UnknownKeyNameIsAnErrorNamingIt) {
    Input input{InputConfig{}};
    // The parameter is auto because each lambda passed in has a type of its own. An exception
    // other than invalid_argument passes through and fails the test.
    const auto expectError = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "unknown key name \"Lefft\"");
        }
    };
    expectError([&] { input.GetKey("Lefft"); });
    expectError([&] { input.GetKeyDown("Lefft"); });
    expectError([&] { input.GetKeyUp("Lefft"); });
    expectError([&] { input.KeyEvent("Lefft", true); });
    // For the empty name only the kind of error is checked, not its text.
    EXPECT_THROW(input.GetKey(""), std::invalid_argument);
}

struct AnyKeyCase {
    const char* name;
    InputEvent event;
    bool anyKeyDown;
};
void PrintTo(const AnyKeyCase& c, std::ostream* out) { *out << c.name; }

class AnyKey : public testing::TestWithParam<AnyKeyCase> {};

TEST_P(AnyKey, CountsPressesOfKeysMouseButtonsPadButtonsAndFingers) {
    Input input{InputConfig{}};
    input.BeginFrame();
    input.Apply(GetParam().event);
    EXPECT_EQ(input.AnyKeyDown(), GetParam().anyKeyDown);
    // The second frame gets no event, so a key pressed in the first is still held here. The answer
    // must be false all the same, as it is about new presses.
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKeyDown()) << "lasts one frame";
}

// Movement is no press, even at full travel: the PadStick row pushes LeftX to 1 and expects false.
// The last row casts a plain number to Key, to show that a press counts without any lookup by
// name.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, AnyKey,
    testing::Values(AnyKeyCase{"KeyDown", engine_events::Key("B", true), true},
                    AnyKeyCase{"KeyUp", engine_events::Key("B", false), false},
                    AnyKeyCase{"LeftMouseButton", engine_events::Mouse(PointerPhase::Down, 5, 5), true},
                    AnyKeyCase{"OtherMouseButton", InputEvent::OtherMouseButtonChange(true), true},
                    AnyKeyCase{"OtherMouseButtonUp", InputEvent::OtherMouseButtonChange(false), false},
                    AnyKeyCase{"MouseMotion", engine_events::Mouse(PointerPhase::Move, 5, 5), false},
                    AnyKeyCase{"Finger", engine_events::Touch(PointerPhase::Down, 3, 0.5f, 0.5f), true},
                    AnyKeyCase{"PadButton", engine_events::PadButton(1, PadButton::X, true), true},
                    AnyKeyCase{"PadStick", engine_events::PadAxis(1, PadAxis::LeftX, 1), false},
                    AnyKeyCase{"UnnamedKey", InputEvent::KeyChange(static_cast<Key>(0xE9), true), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ec
