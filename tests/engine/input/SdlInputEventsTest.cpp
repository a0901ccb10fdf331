/*
 * Checks the border between SDL and the engine: what an SDL event turns into, and whether the
 * engine's names for keys, pad buttons and pad axes agree with SDL's. The translation table goes
 * through Translate and then Describe, which writes the result as text and a dropped event as
 * "none". The name tests take the linked SDL as the reference: they walk its numbers, ask it for
 * the names, and compare what InputNames finds for them with what SDL's own lookup or a translated
 * event gives.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/internal/SdlInputEvents.h"
#include "tests/engine/input/SdlEvents.h"

namespace ec {
namespace {

// The %g format drops trailing zeros and keeps six significant digits, so 97 prints as "97" and
// -16384 / 32767 as "-0.500015".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string PhaseName(PointerPhase phase) {
    return phase == PointerPhase::Down ? "down" : phase == PointerPhase::Up ? "up" : "move";
}

// The fields the event's kind uses, as one text.
std::string Describe(const std::optional<InputEvent>& event) {
    if (!event) return "none";
    const InputEvent& e = *event;
    const std::string edge = e.down ? "down" : "up";
    // There is no default branch, so a compiler that warns about switches can point out a kind
    // added later; such a kind would read "?".
    switch (e.kind) {
        case InputEvent::Kind::Key:
            return "key " + Number(static_cast<double>(e.key)) + " " + edge;
        case InputEvent::Kind::Pointer:
        case InputEvent::Kind::Touch:
            // Both kinds share one layout but not one unit: the mouse rows expect window positions
            // such as 10,20, the touch rows fractions such as 0.25,0.5.
            return std::string(e.kind == InputEvent::Kind::Pointer ? "pointer " : "touch ") +
                   std::to_string(e.pointer) + " " + PhaseName(e.phase) + " " + Number(e.x) + "," +
                   Number(e.y);
        case InputEvent::Kind::OtherMouseButton:
            return "other mouse button " + edge;
        case InputEvent::Kind::PadAdded:
            return "pad added " + std::to_string(e.pad);
        case InputEvent::Kind::PadRemoved:
            return "pad removed " + std::to_string(e.pad);
        case InputEvent::Kind::PadButton:
            return "pad " + std::to_string(e.pad) + " button " +
                   std::to_string(static_cast<int>(e.padButton)) + " " + edge;
        case InputEvent::Kind::PadAxis:
            return "pad " + std::to_string(e.pad) + " axis " + std::to_string(static_cast<int>(e.padAxis)) +
                   " " + Number(e.value);
        case InputEvent::Kind::FocusGained:
            return "focus gained";
        case InputEvent::Kind::FocusLost:
            return "focus lost";
        case InputEvent::Kind::WindowSize:
            return "window " + std::to_string(e.width) + "x" + std::to_string(e.height);
        case InputEvent::Kind::Quit:
            return "quit";
    }
    return "?";
}

struct TranslationCase {
    const char* what;
    SDL_Event event;
    std::string expected;
};

// Serves the rows in which the type alone decides the result.
SDL_Event OfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlInputEventsTest, TurnsEachSdlEventIntoTheEnginesOwnOrDropsIt) {
    // The helper takes SDL's enum, so the raw field is overwritten afterwards with 200, a number
    // beyond SDL's last button. The axis below is treated the same way; its value of 100 is an
    // ordinary one, so only the number can be the reason for dropping it.
    SDL_Event outOfRangeButton = sdl_events::PadButton(1, SDL_CONTROLLER_BUTTON_A, true);
    outOfRangeButton.cbutton.button = 200;
    SDL_Event outOfRangeAxis = sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 100);
    outOfRangeAxis.caxis.axis = 200;
    // SDL can make up mouse events from touches and touches from the mouse, marked by
    // SDL_TOUCH_MOUSEID and SDL_MOUSE_TOUCHID; both are dropped, or one press would count twice.
    // Key repeats are dropped because the key is already down. Axis values are divided by 32767,
    // so full right is exactly 1. The "A" key carries 97, the character code of the small letter.
    const std::vector<TranslationCase> cases = {
        {"key down", sdl_events::Key("A", true), "key 97 down"},
        {"named key up", sdl_events::Key("Left", false),
         "key " + Number(static_cast<double>(Key::Left)) + " up"},
        {"keypad key", sdl_events::Key("Keypad Enter", true),
         "key " + Number(static_cast<double>(Key::KeypadEnter)) + " down"},
        {"key repeat", sdl_events::Key("A", true, true), "none"},
        {"left button", sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 10, 20), "pointer -1 down 10,20"},
        {"left button up", sdl_events::MouseButton(SDL_BUTTON_LEFT, false, 11, 21), "pointer -1 up 11,21"},
        {"right button", sdl_events::MouseButton(SDL_BUTTON_RIGHT, true, 10, 20), "other mouse button down"},
        {"middle button up", sdl_events::MouseButton(SDL_BUTTON_MIDDLE, false, 10, 20),
         "other mouse button up"},
        {"mouse motion", sdl_events::MouseMotion(15, 25), "pointer -1 move 15,25"},
        {"button made up from a touch",
         sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID), "none"},
        {"motion made up from a touch", sdl_events::MouseMotion(6, 6, SDL_TOUCH_MOUSEID), "none"},
        {"finger down", sdl_events::Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f), "touch 2 down 0.25,0.5"},
        {"finger motion", sdl_events::Finger(SDL_FINGERMOTION, 2, 0.5f, 0.75f), "touch 2 move 0.5,0.75"},
        {"finger up", sdl_events::Finger(SDL_FINGERUP, 2, 1, 1), "touch 2 up 1,1"},
        {"touch made up from the mouse", sdl_events::Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
         "none"},
        {"pad button", sdl_events::PadButton(7, SDL_CONTROLLER_BUTTON_A, true), "pad 7 button 0 down"},
        {"pad button up", sdl_events::PadButton(7, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
         "pad 7 button 13 up"},
        {"pad button beyond the engine's", outOfRangeButton, "none"},
        {"stick full right", sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767), "pad 1 axis 0 1"},
        {"stick half up", sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -16384),
         "pad 1 axis 1 -0.500015"},
        {"trigger", sdl_events::PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), "pad 2 axis 5 1"},
        {"pad axis beyond the engine's", outOfRangeAxis, "none"},
        {"pad removed", sdl_events::PadDevice(SDL_CONTROLLERDEVICEREMOVED, 3), "pad removed 3"},
        {"focus lost", sdl_events::Window(SDL_WINDOWEVENT_FOCUS_LOST), "focus lost"},
        {"focus gained", sdl_events::Window(SDL_WINDOWEVENT_FOCUS_GAINED), "focus gained"},
        {"size changed", sdl_events::Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 200), "window 400x200"},
        {"window moved", sdl_events::Window(SDL_WINDOWEVENT_MOVED, 400, 200), "none"},
        {"quit", OfType(SDL_QUIT), "quit"},
        {"typed text", OfType(SDL_TEXTINPUT), "none"},
        {"mouse wheel", OfType(SDL_MOUSEWHEEL), "none"},
    };
    SdlInputEvents backend;
    for (const TranslationCase& c : cases) {
        // Adds the row's description to a failure, which would otherwise show only the two texts.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(backend.Translate(c.event)), c.expected);
    }
}

TEST(SdlInputEventsTest, PadThatCannotBeOpenedIsLoggedAndLeftOut) {
    LogCapture log;  // no game-controller subsystem in tests, so opening fails
    SdlInputEvents backend;
    // For an added pad SDL gives a device index, not the instance id that its later events carry,
    // so the pad must be opened before it can be reported. When that fails there is no id to pass
    // on, and the event is dropped.
    EXPECT_EQ(Describe(backend.Translate(sdl_events::PadDevice(SDL_CONTROLLERDEVICEADDED, 0))), "none");
    EXPECT_TRUE(log.Contains("gamepad 0 could not be opened: "))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
}

// Content names keys as SDL did: every name SDL knows, in any case, names the key SDL's event for it
// turns into, and what SDL rejects stays rejected.
TEST(SdlInputEventsTest, EveryKeyNameSdlKnowsNamesTheKeyItsEventsCarry) {
    int named = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        // SDL gives an empty name for scancodes it has no name for. The others are counted, so the
        // check after the loop fails if nearly all were skipped and the loop proved nothing.
        if (name.empty()) continue;
        ++named;
        std::string upper = name;
        // toupper and tolower are defined only for values of unsigned char and EOF, so a negative
        // char must be cast before the call.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& spelling : {name, upper, lower}) {
            SCOPED_TRACE(spelling);
            // The expected key takes the path of a real event: SDL's lookup of the name, then
            // KeyOf on the key code.
            const Key expected = SdlInputEvents::KeyOf(SDL_GetKeyFromName(spelling.c_str()));
            // Without this check, a key that KeyOf does not know could match a lookup that also
            // ended in Unknown.
            ASSERT_NE(expected, Key::Unknown);
            EXPECT_EQ(InputNames::KeyNamed(spelling), expected);
        }
    }
    EXPECT_GT(named, 200) << "SDL's scancode names were not found";
    // Characters outside ASCII, taking two, three and four bytes in UTF-8, must count as a single
    // key name each.
    for (const char* character : {"é", "ß", "€", "ü", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(character);
        EXPECT_EQ(InputNames::KeyNamed(character), SdlInputEvents::KeyOf(SDL_GetKeyFromName(character)));
    }
    // These show that a lookup neither trims nor completes: "Left " ends in a space, "Keypad" is
    // only the start of longer names, and "\xC3" is the first byte of a two-byte character without
    // its second. SDL's answer is checked too, so the list cannot drift away from what SDL
    // rejects.
    for (const char* unknown : {"", "Lefft", "Keypad", "Left ", "\xC3", "ab"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(SDL_GetKeyFromName(unknown), SDLK_UNKNOWN);
        EXPECT_THROW(InputNames::KeyNamed(unknown), std::invalid_argument);
    }
}

TEST(SdlInputEventsTest, PadNamesAndNumbersAreSdls) {
    // The loops below cast one number to both enums, so the enums must agree in length and in
    // order. The counts are compared here, the order through the names.
    EXPECT_EQ(static_cast<int>(PadButton::Count), SDL_CONTROLLER_BUTTON_MAX);
    EXPECT_EQ(static_cast<int>(PadAxis::Count), SDL_CONTROLLER_AXIS_MAX);
    SdlInputEvents backend;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        const std::string name = SDL_GameControllerGetStringForButton(button);
        SCOPED_TRACE(name);
        EXPECT_EQ(InputNames::PadButtonNamed(name), static_cast<PadButton>(b));
        EXPECT_EQ(backend.Translate(sdl_events::PadButton(1, button, true))->padButton,
                  static_cast<PadButton>(b));
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const auto axis = static_cast<SDL_GameControllerAxis>(a);
        const std::string name = SDL_GameControllerGetStringForAxis(axis);
        SCOPED_TRACE(name);
        // A sign before an axis name is accepted by SDL and must not change which axis is found.
        for (const std::string& spelling : {name, "+" + name, "-" + name}) {
            EXPECT_EQ(SDL_GameControllerGetAxisFromString(spelling.c_str()), axis);
            EXPECT_EQ(InputNames::PadAxisNamed(spelling), static_cast<PadAxis>(a));
        }
        EXPECT_EQ(backend.Translate(sdl_events::PadAxis(1, axis, 1))->padAxis, static_cast<PadAxis>(a));
    }
    // Upper and lower case make no difference for pad buttons: "DpLeft" must find the same button
    // in both lookups.
    for (const char* spelling : {"A", "DpLeft", "START"})
        EXPECT_EQ(InputNames::PadButtonNamed(spelling),
                  static_cast<PadButton>(SDL_GameControllerGetButtonFromString(spelling)));
    // "+a" is refused because a leading sign is allowed for axes only, and "leftx " because it is
    // an axis name and no button.
    for (const char* unknown : {"", "z", "+a", "leftx "}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(SDL_GameControllerGetButtonFromString(unknown), SDL_CONTROLLER_BUTTON_INVALID);
        EXPECT_THROW(InputNames::PadButtonNamed(unknown), std::invalid_argument);
    }
    // At most one sign is allowed, and a name must follow it.
    for (const char* unknown : {"", "+", "leftz", "++leftx"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(SDL_GameControllerGetAxisFromString(unknown), SDL_CONTROLLER_AXIS_INVALID);
        EXPECT_THROW(InputNames::PadAxisNamed(unknown), std::invalid_argument);
    }
}

}  // namespace
}  // namespace ec
