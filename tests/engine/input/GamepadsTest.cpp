/*
 * Sends SDL controller events to an Input and checks the named buttons and axes that its bindings
 * derive from them. Frame plays one whole frame, and the queries after it see that frame's state
 * until the next call. Pad state carries over between frames, so a stick or button stays as it was
 * until another event changes it. The cases cover the dead zone, the press point, several pads at
 * once and the removal of a pad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"

namespace ec {
namespace {

// The numbers the tests rely on: travel up to 0.2 reads as zero, and a stick starts to count as a
// button at 0.5. No input sets a sensitivity, so GetAxis gives its full value in the same frame.
// "Vertical" inverts its stick.
const char* const kConfig = R"({"dead_zone": 0.2, "press_point": 0.5, "inputs": {
    "Horizontal": {"keys": ["Right"], "negative_keys": ["Left"], "pad_buttons": ["dpright"],
                   "negative_pad_buttons": ["dpleft"], "pad_axes": [{"axis": "leftx"}]},
    "Vertical": {"keys": ["Up"], "negative_keys": ["Down"], "pad_axes": [{"axis": "lefty", "invert": true}]},
    "Jump": {"keys": ["Space"], "pad_buttons": ["a"]},
    "Pause": {"keys": ["Escape"], "pad_buttons": ["start"]}
}})";

class GamepadsTest : public testing::Test {
protected:
    Input input{InputConfig::Parse(kConfig, "test.json")};

    // BeginFrame ends the previous frame's down and up answers, and EndEvents closes the frame
    // after its last event. An empty list still advances a frame while held input stays held.
    void Frame(const std::vector<SDL_Event>& events) {
        input.BeginFrame();
        for (const SDL_Event& event : events) input.ApplySdlEvent(event);
        input.EndEvents(1.0f / 60);
    }
};

TEST_F(GamepadsTest, PadButtonsPressNamedButtons) {
    Frame({sdl_events::PadButton(7, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButton("Pause"));
    Frame({});
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    Frame({sdl_events::PadButton(7, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
}

struct StickCase {
    Sint16 value;
    float horizontal;  // leftx
    float vertical;    // lefty, inverted by the config
};

TEST_F(GamepadsTest, SticksReadZeroInsideTheDeadZoneAndRescaleOutside) {
    // Travel is the value over 32767, so 6000 is about 0.18 and reads zero. Rescaling makes the
    // axis start from 0 at the edge of the dead zone and still reach 1 at full travel. The
    // tolerance covers 16384 being slightly more than half.
    const std::vector<StickCase> cases = {
        {0, 0, 0},      {6000, 0, 0},              // 0.18 of full travel
        {-6000, 0, 0},  {16384, 0.375f, -0.375f},  // half way: (0.5 - 0.2) / 0.8
        {32767, 1, -1}, {-32768, -1, 1},
    };
    for (const StickCase& c : cases) {
        Frame({sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, c.value),
               sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, c.value)});
        EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.horizontal, 1e-4) << c.value;
        EXPECT_NEAR(input.GetAxis("Vertical"), c.vertical, 1e-4) << c.value;
    }
}

TEST_F(GamepadsTest, StickCountsAsAButtonFromThePressPointUntilBackInTheDeadZone) {
    // Per frame: stick value, then held and down of the "Horizontal" button.
    const std::vector<std::tuple<Sint16, bool, bool>> frames = {
        {9830, false, false},                        // 0.3: past the dead zone, short of the press point
        {19661, true, true},                         // 0.6: pressed
        {9830, true, false},                         // 0.3: still pressed, no chatter near the press point
        {19661, true, false}, {3277, false, false},  // 0.1: released
        {-19661, true, true},                        // the other side presses too
        {19661, true, true},                         // straight across: up and down again
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto [value, held, down] = frames[i];
        Frame({sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, value)});
        EXPECT_EQ(input.GetButton("Horizontal"), held) << "frame " << i;
        EXPECT_EQ(input.GetButtonDown("Horizontal"), down) << "frame " << i;
    }
}

TEST_F(GamepadsTest, DpadAndKeysBeatAWeakerStick) {
    Frame({sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 16384)});
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.375f, 1e-4);
    // The stick still reads 0.375 to the right, but the d-pad gives a full -1, and the value
    // furthest from zero wins.
    Frame({sdl_events::PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1);
    Frame({sdl_events::PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)});
    // These events come after Frame has returned, and with no BeginFrame in between they belong to
    // the same frame.
    input.KeyEvent("Left", true);
    input.KeyEvent("Right", true);
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.375f, 1e-4) << "both keys cancel, the stick remains";
}

TEST_F(GamepadsTest, SeveralPadsMerge) {
    // Past the dead zone the sticks read (0.4 - 0.2) / 0.8 = 0.25 and -(0.9 - 0.2) / 0.8 = -0.875.
    // They are neither added nor averaged.
    Frame({sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 13107),   // 0.4
           sdl_events::PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -29491),  // -0.9
           sdl_events::PadButton(2, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), -0.875f, 1e-3) << "the stick furthest out wins";
    EXPECT_TRUE(input.GetButton("Jump"));
    Frame({sdl_events::PadButton(1, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "pad 1 pressed while pad 2 holds";
}

TEST_F(GamepadsTest, RemovedPadReleasesItsButtonsThisFrame) {
    Frame({sdl_events::PadButton(3, SDL_CONTROLLER_BUTTON_START, true),
           sdl_events::PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    // The pad sends no release events of its own here, so the removal alone has to let go of the
    // button and centre the stick. The stick counted as a held "Horizontal" button, which is why
    // that one reports up as well.
    Frame({sdl_events::PadDevice(SDL_CONTROLLERDEVICEREMOVED, 3)});
    EXPECT_TRUE(input.GetButtonUp("Pause"));
    EXPECT_FALSE(input.GetButton("Pause"));
    EXPECT_TRUE(input.GetButtonUp("Horizontal"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    Frame({});
    EXPECT_FALSE(input.GetButtonUp("Pause"));
}

TEST_F(GamepadsTest, PadThatCannotBeOpenedIsLoggedAndIgnored) {
    // The capture has to exist before the frame runs, or the message would be missed.
    LogCapture log;  // no game-controller subsystem in tests, so opening fails
    Frame({sdl_events::PadDevice(SDL_CONTROLLERDEVICEADDED, 0)});
    EXPECT_TRUE(log.Contains("gamepad 0 could not be opened: "))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(GamepadsTest, OutOfRangeButtonsAndAxesAreIgnored) {
    SDL_Event button = sdl_events::PadButton(1, SDL_CONTROLLER_BUTTON_A, true);
    // The events are built valid and then altered, so the index 200, beyond SDL's buttons and
    // axes, is the only thing wrong with them.
    button.cbutton.button = 200;
    SDL_Event axis = sdl_events::PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis.caxis.axis = 200;
    Frame({button, axis});
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
}

}  // namespace
}  // namespace ec
