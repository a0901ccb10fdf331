/*
 * Feeds gamepad events to an Input and checks the named buttons and axes it works out from them. A
 * small config in the code ties buttons, sticks and keys to names such as "Jump" and "Horizontal",
 * and sets the dead zone and press point that the expected numbers rest on. Frame plays one whole
 * frame, so the checks after it see that frame's presses and releases, while held buttons and
 * stick positions carry over to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/EngineEvents.h"

namespace ec {
namespace {

// A stick reads zero up to 0.2 and begins to count as a button at 0.5. "Vertical" inverts its
// stick, so the same raw value gives opposite signs on the two axes.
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

    // Down and up flags last for one frame, so an empty list is a useful call too: it moves time
    // on and shows what remains.
    void Frame(const std::vector<InputEvent>& events) {
        input.BeginFrame();
        for (const InputEvent& event : events) input.Apply(event);
        input.EndEvents(1.0f / 60);
    }
};

TEST_F(GamepadsTest, PadButtonsPressNamedButtons) {
    // The pad's id is first seen here, with no PadAdded event before it; a button event is enough
    // for the pad to count.
    Frame({engine_events::PadButton(7, PadButton::A, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButton("Pause"));
    Frame({});
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    Frame({engine_events::PadButton(7, PadButton::A, false)});
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
}

struct StickCase {
    float value;
    float horizontal;  // leftx
    float vertical;    // lefty, inverted by the config
};

TEST_F(GamepadsTest, SticksReadZeroInsideTheDeadZoneAndRescaleOutside) {
    const std::vector<StickCase> cases = {
        {0, 0, 0},      {0.18f, 0, 0},            // inside the dead zone
        {-0.18f, 0, 0}, {0.5f, 0.375f, -0.375f},  // half way: (0.5 - 0.2) / 0.8
        {1, 1, -1},     {-1.5f, -1, 1},           // past full travel: clamped
    };
    // The stick goes straight from one value to the next, and GetAxis must show the new one in the
    // same frame. For -1.5 the raw value is clamped to -1, which the inverted axis turns into 1.
    for (const StickCase& c : cases) {
        Frame({engine_events::PadAxis(1, PadAxis::LeftX, c.value),
               engine_events::PadAxis(1, PadAxis::LeftY, c.value)});
        EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.horizontal, 1e-4) << c.value;
        EXPECT_NEAR(input.GetAxis("Vertical"), c.vertical, 1e-4) << c.value;
    }
}

// Two thresholds keep a wavering stick steady: 0.3 does not press the button, but neither does it
// release one that 0.6 has pressed. Only 0.1, inside the dead zone, lets go. The order of the
// frames therefore matters.
TEST_F(GamepadsTest, StickCountsAsAButtonFromThePressPointUntilBackInTheDeadZone) {
    // Per frame: stick value, then held and down of the "Horizontal" button.
    const std::vector<std::tuple<float, bool, bool>> frames = {
        {0.3f, false, false},                        // past the dead zone, short of the press point
        {0.6f, true, true},                          // pressed
        {0.3f, true, false},                         // still pressed, no chatter near the press point
        {0.6f, true, false},  {0.1f, false, false},  // released
        {-0.6f, true, true},                         // the other side presses too
        {0.6f, true, true},                          // straight across: up and down again
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto [value, held, down] = frames[i];
        Frame({engine_events::PadAxis(1, PadAxis::LeftX, value)});
        EXPECT_EQ(input.GetButton("Horizontal"), held) << "frame " << i;
        EXPECT_EQ(input.GetButtonDown("Horizontal"), down) << "frame " << i;
    }
}

TEST_F(GamepadsTest, DpadAndKeysBeatAWeakerStick) {
    Frame({engine_events::PadAxis(1, PadAxis::LeftX, 0.5f)});
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.375f, 1e-4);
    // The D-pad's full -1 outweighs the stick's 0.375, though the stick is still held the other
    // way.
    Frame({engine_events::PadButton(1, PadButton::DpadLeft, true)});
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1);
    Frame({engine_events::PadButton(1, PadButton::DpadLeft, false)});
    // Left gives -1 and Right gives 1, which add up to 0. The stick has not moved from 0.5 since
    // the first frame, so its 0.375 shows again.
    input.KeyEvent("Left", true);
    input.KeyEvent("Right", true);
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.375f, 1e-4) << "both keys cancel, the stick remains";
}

TEST_F(GamepadsTest, SeveralPadsMerge) {
    Frame({engine_events::PadAxis(1, PadAxis::LeftX, 0.4f), engine_events::PadAxis(2, PadAxis::LeftX, -0.9f),
           engine_events::PadButton(2, PadButton::A, true)});
    // Distance from the centre decides, not sign or pad order: 0.4 rescales to 0.25 and -0.9 to
    // -(0.9 - 0.2) / 0.8 = -0.875.
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), -0.875f, 1e-3) << "the stick furthest out wins";
    EXPECT_TRUE(input.GetButton("Jump"));
    // "Jump" is already held by pad 2, yet a press on another pad still counts as a new down.
    Frame({engine_events::PadButton(1, PadButton::A, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "pad 1 pressed while pad 2 holds";
}

TEST_F(GamepadsTest, RemovedPadReleasesItsButtonsThisFrame) {
    // The stick at full travel is past the press point, so "Horizontal" is held as a button as
    // well and must be released along with "Pause".
    Frame(
        {engine_events::PadButton(3, PadButton::Start, true), engine_events::PadAxis(3, PadAxis::LeftX, 1)});
    Frame({InputEvent::PadDevice(InputEvent::Kind::PadRemoved, 3)});
    EXPECT_TRUE(input.GetButtonUp("Pause"));
    EXPECT_FALSE(input.GetButton("Pause"));
    EXPECT_TRUE(input.GetButtonUp("Horizontal"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    Frame({});
    EXPECT_FALSE(input.GetButtonUp("Pause"));
}

TEST_F(GamepadsTest, PadRemovedAndBackInOneFrameIsKept) {
    Frame({engine_events::PadButton(3, PadButton::A, true)});
    // The order inside the frame counts: the removal drops the held button, and the press after
    // the return is a fresh one.
    Frame({InputEvent::PadDevice(InputEvent::Kind::PadRemoved, 3),
           InputEvent::PadDevice(InputEvent::Kind::PadAdded, 3),
           engine_events::PadButton(3, PadButton::A, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "pressed again after it came back";
    // Starting a frame must not clear away a pad that was removed but has since come back.
    Frame({});
    EXPECT_TRUE(input.GetButton("Jump")) << "still there after the next frame starts";
}

TEST_F(GamepadsTest, OutOfRangeButtonsAndAxesAreIgnored) {
    // 200 stands for a value beyond the known buttons and axes; such an event must leave the state
    // as it was.
    Frame({engine_events::PadButton(1, static_cast<PadButton>(200), true),
           engine_events::PadAxis(1, static_cast<PadAxis>(200), 1)});
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
}

}  // namespace
}  // namespace ec
