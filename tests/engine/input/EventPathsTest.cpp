/*
 * Feeds the same input to two Input objects, one through SDL events and one through direct calls,
 * and requires equal answers after each frame. Both start from the content file's bindings. Each
 * frame runs BeginFrame, its events in order, then EndEvents, and the state of both is turned into
 * text and compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"

namespace ec {
namespace {

// Everything the game can ask, as one text, so the two paths can be compared frame by frame.
std::string Snapshot(const Input& input) {
    // Key, button and pointer flags are written as 0 or 1 in the order down, held, up, so a
    // mismatch shows which answer differs. Named inputs come from the configuration itself, so a
    // binding added to the content file is compared without a change here.
    std::ostringstream out;
    for (const char* key : {"Left", "Right", "Space", "Escape", "R"})
        out << key << input.GetKeyDown(key) << input.GetKey(key) << input.GetKeyUp(key) << ' ';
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

// One input in both forms; the two must have the same effect on an Input.
struct Step {
    SDL_Event sdl;
    std::function<void(Input&)> direct;
};

TEST(EventPathsTest, SdlEventsAndDirectCallsGiveTheSameState) {
    const std::string config = Files::ReadText(std::string(EC_CONTENT_DIR) + "/input.json").value();
    Input viaSdl{InputConfig::Parse(config, "input.json")};
    Input direct{InputConfig::Parse(config, "input.json")};
    // Stands in for the direct call where the SDL event must have no effect, as for a key repeat.
    const auto nothing = [](Input&) {};
    // The numbers pair SDL units with engine units: a finger at 0.25, 0.5 must arrive at 320, 360,
    // which is a 1280 x 720 area, and an axis value of -32767 must arrive as -1. The focus loss
    // comes while keys, pointers and a pad are in use, so releasing them is compared too. The last
    // frame has no events and checks that the one-frame answers end alike.
    const std::vector<std::vector<Step>> frames = {
        {{sdl_events::Key("Right", true), [](Input& i) { i.KeyEvent("Right", true); }},
         {sdl_events::Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f),
          [](Input& i) { i.PointerEvent(2, PointerPhase::Down, 320, 360); }}},
        {{sdl_events::Key("Right", true, true), nothing},  // key repeat
         {sdl_events::Key("Space", true), [](Input& i) { i.KeyEvent("Space", true); }},
         {sdl_events::Key("Space", false), [](Input& i) { i.KeyEvent("Space", false); }},
         {sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 10, 20),
          [](Input& i) { i.PointerEvent(Pointers::mouseId, PointerPhase::Down, 10, 20); }}},
        {{sdl_events::PadButton(4, SDL_CONTROLLER_BUTTON_START, true),
          [](Input& i) { i.PadButtonEvent(4, SDL_CONTROLLER_BUTTON_START, true); }},
         {sdl_events::PadAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -32767),
          [](Input& i) { i.PadAxisEvent(4, SDL_CONTROLLER_AXIS_LEFTY, -1); }},
         {sdl_events::MouseMotion(15, 25),
          [](Input& i) { i.PointerEvent(Pointers::mouseId, PointerPhase::Move, 15, 25); }}},
        {{sdl_events::Window(SDL_WINDOWEVENT_FOCUS_LOST), [](Input& i) { i.FocusLost(); }}},
        {{sdl_events::Key("Escape", true), [](Input& i) { i.KeyEvent("Escape", true); }},
         {sdl_events::Key("R", true), [](Input& i) { i.KeyEvent("R", true); }},
         {sdl_events::Key("R", false), [](Input& i) { i.KeyEvent("R", false); }}},
        {},
    };
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        viaSdl.BeginFrame();
        direct.BeginFrame();
        for (const Step& step : frames[frame]) {
            viaSdl.ApplySdlEvent(step.sdl);
            step.direct(direct);
        }
        // Both sides get the same time step, so an axis that changes over time cannot drift apart
        // between them.
        viaSdl.EndEvents(1.0f / 60);
        direct.EndEvents(1.0f / 60);
        EXPECT_EQ(Snapshot(viaSdl), Snapshot(direct)) << "frame " << frame;
    }
    // Both paths did something: Escape is still held.
    EXPECT_TRUE(viaSdl.GetButton("Pause"));
}

}  // namespace
}  // namespace ec
