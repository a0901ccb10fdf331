/*
 * Checks what an Input reports about single keys: the frame in which a key goes down or up, and
 * whether it is held between. Most tests call BeginFrame, send events and query at once, since key
 * answers change with each event and do not wait for EndEvents. Down and up last until the next
 * BeginFrame, while held lasts until a release or a loss of focus. Further tests cover key names
 * and the question whether anything at all was pressed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"

namespace ec {
namespace {

// "DH." = down this frame, held, not up; '.' marks a false answer.
std::string KeyState(const Input& input, const std::string& key) {
    return std::string(input.GetKeyDown(key) ? "D" : ".") + (input.GetKey(key) ? "H" : ".") +
           (input.GetKeyUp(key) ? "U" : ".");
}

struct EdgeCase {
    const char* name;
    std::vector<std::string> frames;    // per frame, the events of "Left": '+' press, '-' release
    std::vector<std::string> expected;  // per frame, KeyState after the events
};
// Makes GoogleTest show the case's name when a case fails, not the contents of the struct.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class KeyEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(KeyEdges, LastExactlyOneFrame) {
    // A fresh Input for each case, so no key is held over from another one.
    Input input{InputConfig{}};
    const EdgeCase& c = GetParam();
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        input.BeginFrame();
        // The events of one string all fall into the same frame and are applied from left to
        // right; any character but '+' would count as a release.
        for (char event : c.frames[frame]) input.KeyEvent("Left", event == '+');
        EXPECT_EQ(KeyState(input, "Left"), c.expected[frame]) << "frame " << frame;
    }
}

// Down and up are kept apart from held, so a tap within one frame, "+-", still reads "D.U" and is
// not lost. With the key already held, "-+" gives "DHU". A repeated press or a release of a key
// that is not held leaves no trace.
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
    // Starts a second frame so that the down answers of the first are gone; otherwise the keys
    // would read "D.U" after the focus loss.
    input.BeginFrame();
    input.FocusLost();
    EXPECT_EQ(KeyState(input, "Left"), "..U");
    EXPECT_EQ(KeyState(input, "Space"), "..U");
    input.BeginFrame();
    EXPECT_EQ(KeyState(input, "Left"), "...");
    // The key-up SDL may still send after the focus loss changes nothing; a new press works.
    input.KeyEvent("Left", false);
    // The key was already released by the focus loss, so a second up must not be reported.
    EXPECT_EQ(KeyState(input, "Left"), "...");
    input.KeyEvent("Left", true);
    EXPECT_EQ(KeyState(input, "Left"), "DH.");
}

TEST(KeyboardTest, NamesAreSdlKeyNamesInAnyCase) {
    Input input{InputConfig{}};
    input.BeginFrame();
    input.ApplySdlEvent(sdl_events::Key("R", true));
    EXPECT_TRUE(input.GetKeyDown("R"));
    // The same key asked for in lower case; the event was sent only once.
    EXPECT_TRUE(input.GetKeyDown("r"));
    input.ApplySdlEvent(sdl_events::Key("Return", true));
    EXPECT_TRUE(input.GetKey("return"));
    EXPECT_FALSE(input.GetKey("Escape"));
}

TEST(KeyboardTest, UnknownKeyNameIsAnErrorNamingIt) {
    Input input{InputConfig{}};
    // Takes any callable, runs it and requires an invalid_argument with exactly this text. The
    // failure after the call is reached only when nothing was thrown.
    const auto expectError = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "unknown key name \"Lefft\"");
        }
    };
    // Queries and KeyEvent alike must refuse the name, so that a typing error in game code is not
    // mistaken for a key that is never pressed.
    expectError([&] { input.GetKey("Lefft"); });
    expectError([&] { input.GetKeyDown("Lefft"); });
    expectError([&] { input.GetKeyUp("Lefft"); });
    expectError([&] { input.KeyEvent("Lefft", true); });
    EXPECT_THROW(input.GetKey(""), std::invalid_argument);
}

struct AnyKeyCase {
    const char* name;
    SDL_Event event;
    bool anyKeyDown;
};
void PrintTo(const AnyKeyCase& c, std::ostream* out) { *out << c.name; }

class AnyKey : public testing::TestWithParam<AnyKeyCase> {};

TEST_P(AnyKey, CountsPressesOfKeysMouseButtonsPadButtonsAndFingers) {
    Input input{InputConfig{}};
    input.BeginFrame();
    input.ApplySdlEvent(GetParam().event);
    // Asked before any EndEvents, so the event must count as soon as it is applied.
    EXPECT_EQ(input.AnyKeyDown(), GetParam().anyKeyDown);
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKeyDown()) << "lasts one frame";
}

// Only fresh presses count. A release, a key repeat and mouse motion do not, and neither does a
// stick, even at full travel.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, AnyKey,
    testing::Values(AnyKeyCase{"KeyDown", sdl_events::Key("B", true), true},
                    AnyKeyCase{"KeyUp", sdl_events::Key("B", false), false},
                    AnyKeyCase{"KeyRepeat", sdl_events::Key("B", true, true), false},
                    AnyKeyCase{"LeftMouseButton", sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 5, 5), true},
                    AnyKeyCase{"RightMouseButton", sdl_events::MouseButton(SDL_BUTTON_RIGHT, true, 5, 5),
                               true},
                    AnyKeyCase{"MouseMotion", sdl_events::MouseMotion(5, 5), false},
                    AnyKeyCase{"Finger", sdl_events::Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), true},
                    AnyKeyCase{"PadButton", sdl_events::PadButton(1, SDL_CONTROLLER_BUTTON_X, true), true},
                    AnyKeyCase{"PadStick", sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ec
