/*
 * Plays the same input into two Input objects, one through Apply with engine events and one
 * through direct calls, and checks that they agree after each frame. Both start from the content's
 * own input.json. Each Step holds an event and the direct call that should match it, and Snapshot
 * turns the state that can be asked for into text for the comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/input/Input.h"
#include "tests/engine/input/EngineEvents.h"

namespace ec {
namespace {

// Everything the game can ask, as one text, so the two paths can be compared frame by frame.
std::string Snapshot(const Input& input) {
    std::ostringstream out;
    // Flags print as 0 or 1 in the order down, held, up, so a key pressed in this frame and still
    // held reads 110.
    for (const char* key : {"Left", "Right", "Space", "Escape", "R"})
        out << key << input.GetKeyDown(key) << input.GetKey(key) << input.GetKeyUp(key) << ' ';
    // Goes through the config's own inputs, so an input added to the file is compared without a
    // change here.
    for (const auto& entry : input.Config().inputs) {
        const std::string& name = entry.first;
        out << name << input.GetButtonDown(name) << input.GetButton(name) << input.GetButtonUp(name) << '='
            << input.GetAxisRaw(name) << ' ';
    }
    for (const Pointer& p : input.GetPointers().Active())
        out << "p" << p.id << '@' << p.position.x << ',' << p.position.y << p.state.down << p.state.held
            << p.state.up << ' ';
    out << "any" << input.AnyKeyDown();
    return out.str();
}

// One input told both ways; `direct` does nothing where an event has no counterpart among the
// device calls.
struct Step {
    InputEvent event;
    std::function<void(Input&)> direct;
};

TEST(EventPathsTest, EngineEventsAndDirectCallsGiveTheSameState) {
    const std::string config = Files::ReadText(std::string(EC_CONTENT_DIR) + "/input.json").value();
    Input viaEvents{InputConfig::Parse(config, "input.json")};
    Input direct{InputConfig::Parse(config, "input.json")};
    const auto nothing = [](Input&) {};
    // Touches come as fractions and the direct calls take pixels, so the numbers depend on the
    // window size of the moment. At first 0.25 and 0.5 give 320 and 360, which is a window of 1280
    // x 720. After the resize to 640 x 360, 0.5 and 0.5 give 320 and 180. Mouse positions are
    // pixels already and stay as they are. The last frame has no events and shows that both sides
    // carry held state over alike.
    const std::vector<std::vector<Step>> frames = {
        {{engine_events::Key("Right", true), [](Input& i) { i.KeyEvent("Right", true); }},
         {engine_events::Touch(PointerPhase::Down, 2, 0.25f, 0.5f),
          [](Input& i) { i.PointerEvent(2, PointerPhase::Down, 320, 360); }}},
        {{InputEvent::Of(InputEvent::Kind::FocusGained), nothing},  // the engine's, not the devices'
         {engine_events::Key("Space", true), [](Input& i) { i.KeyEvent("Space", true); }},
         {engine_events::Key("Space", false), [](Input& i) { i.KeyEvent("Space", false); }},
         {engine_events::Mouse(PointerPhase::Down, 10, 20),
          [](Input& i) { i.PointerEvent(Pointers::mouseId, PointerPhase::Down, 10, 20); }}},
        {{engine_events::PadButton(4, PadButton::Start, true),
          [](Input& i) { i.PadButtonEvent(4, PadButton::Start, true); }},
         {engine_events::PadAxis(4, PadAxis::LeftY, -1),
          [](Input& i) { i.PadAxisEvent(4, PadAxis::LeftY, -1); }},
         {engine_events::Mouse(PointerPhase::Move, 15, 25),
          [](Input& i) { i.PointerEvent(Pointers::mouseId, PointerPhase::Move, 15, 25); }}},
        {{engine_events::FocusLost(), [](Input& i) { i.FocusLost(); }},
         {InputEvent::WindowResize(640, 360), [](Input& i) { i.SetWindowSize(640, 360); }}},
        {{engine_events::Key("Escape", true), [](Input& i) { i.KeyEvent("Escape", true); }},
         {engine_events::Key("R", true), [](Input& i) { i.KeyEvent("R", true); }},
         {engine_events::Key("R", false), [](Input& i) { i.KeyEvent("R", false); }},
         {engine_events::Touch(PointerPhase::Down, 3, 0.5f, 0.5f),
          [](Input& i) { i.PointerEvent(3, PointerPhase::Down, 320, 180); }}},
        {},
    };
    // Events belong between BeginFrame and EndEvents, and both objects get the same time step, so
    // any difference comes from the events alone.
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        viaEvents.BeginFrame();
        direct.BeginFrame();
        for (const Step& step : frames[frame]) {
            viaEvents.Apply(step.event);
            step.direct(direct);
        }
        viaEvents.EndEvents(1.0f / 60);
        direct.EndEvents(1.0f / 60);
        EXPECT_EQ(Snapshot(viaEvents), Snapshot(direct)) << "frame " << frame;
    }
    // Both paths did something: Escape is still held.
    EXPECT_TRUE(viaEvents.GetButton("Pause"));
}

}  // namespace
}  // namespace ec
