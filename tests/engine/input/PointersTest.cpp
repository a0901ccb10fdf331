/*
 * Sends touch, mouse and window events through an Input and compares the active pointers, in their
 * order, with a compact text. A frame is BeginFrame, then its events, then the query; a released
 * pointer is still listed in the frame of its release and is gone in the next. Touch events carry
 * fractions of the window, so their expected positions depend on the window size at the time they
 * are applied, while mouse positions are used as they come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/EngineEvents.h"

namespace ec {
namespace {

// "id@x,y:DHU" for each active pointer, '.' for a false flag.
std::string Describe(const Pointers& pointers) {
    std::string text;
    for (const Pointer& p : pointers.Active()) {
        // The casts cut positions to whole numbers, so 599.9 would read 599. Pointers are written
        // in the order Active() gives them, which makes that order part of each comparison.
        text += (text.empty() ? "" : " ") + std::to_string(p.id) + "@" + std::to_string(int(p.position.x)) +
                "," + std::to_string(int(p.position.y)) + ":" + (p.state.down ? "D" : ".") +
                (p.state.held ? "H" : ".") + (p.state.up ? "U" : ".");
    }
    return text;
}

class PointersTest : public testing::Test {
protected:
    Input input{InputConfig{}};

    void Frame(const std::vector<InputEvent>& events) {
        input.BeginFrame();
        for (const InputEvent& event : events) input.Apply(event);
    }
    std::string Active() const { return Describe(input.GetPointers()); }
};

TEST_F(PointersTest, SeveralFingersGoDownAndUpApart) {
    input.SetWindowSize(1000, 500);
    // With a window of 1000 x 500, a touch at 0.1, 0.2 is at 100,100. Pointers are listed in the
    // order they went down, not by id, so finger 2 comes after 9. An up event also moves its
    // pointer: finger 4 is let go at 0.2 of the width and so is reported at 200, not 100.
    const std::vector<std::pair<std::vector<InputEvent>, std::string>> frames = {
        {{engine_events::Touch(PointerPhase::Down, 4, 0.1f, 0.2f),
          engine_events::Touch(PointerPhase::Down, 9, 0.5f, 0.5f)},
         "4@100,100:DH. 9@500,250:DH."},
        {{engine_events::Touch(PointerPhase::Move, 9, 0.6f, 0.5f)}, "4@100,100:.H. 9@600,250:.H."},
        {{engine_events::Touch(PointerPhase::Up, 4, 0.2f, 0.2f),
          engine_events::Touch(PointerPhase::Down, 2, 0, 0)},
         "4@200,100:..U 9@600,250:.H. 2@0,0:DH."},
        {{}, "9@600,250:.H. 2@0,0:.H."},
        {{engine_events::Touch(PointerPhase::Up, 9, 0.6f, 0.5f),
          engine_events::Touch(PointerPhase::Up, 2, 0, 0)},
         "9@600,250:..U 2@0,0:..U"},
        {{}, ""},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame(frames[i].first);
        EXPECT_EQ(Active(), frames[i].second) << "frame " << i;
    }
}

TEST_F(PointersTest, TapInsideOneFrameIsSeenForThatFrame) {
    Frame({engine_events::Touch(PointerPhase::Down, 1, 0.5f, 0.5f),
           engine_events::Touch(PointerPhase::Up, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Active(), "1@640,360:D.U") << "default window size 1280 x 720";
    EXPECT_TRUE(input.AnyKeyDown());
    Frame({});
    EXPECT_EQ(Active(), "");
}

TEST_F(PointersTest, MouseLeftButtonIsAFingerAndMotionMovesTheHoverPosition) {
    // No mouse event has arrived yet, so there is no position to give, not even 0,0.
    EXPECT_FALSE(input.GetPointers().MousePosition().has_value());
    Frame({engine_events::Mouse(PointerPhase::Move, 30, 40)});
    EXPECT_EQ(Active(), "") << "hovering is not touching";
    ASSERT_TRUE(input.GetPointers().MousePosition().has_value());
    EXPECT_EQ(input.GetPointers().MousePosition()->x, 30);
    Frame(
        {engine_events::Mouse(PointerPhase::Down, 31, 41), engine_events::Mouse(PointerPhase::Move, 50, 60)});
    // The mouse takes part under id -1. Only the last position of the frame shows, 50,60 and not
    // the 31,41 of the press.
    EXPECT_EQ(Active(), "-1@50,60:DH.");
    Frame({InputEvent::OtherMouseButtonChange(true)});
    EXPECT_EQ(Active(), "-1@50,60:.H.") << "other buttons are not fingers";
    EXPECT_TRUE(input.AnyKeyDown());
    Frame({engine_events::Mouse(PointerPhase::Up, 70, 80)});
    EXPECT_EQ(Active(), "-1@70,80:..U");
    // The release also moves the hover position, which stays readable after the pointer is let go.
    EXPECT_EQ(input.GetPointers().MousePosition()->y, 80);
}

TEST_F(PointersTest, StrayPhasesChangeNothing) {
    input.BeginFrame();
    // PointerEvent is called directly here, with positions that are not scaled by the window size.
    input.PointerEvent(5, PointerPhase::Up, 1, 1);
    input.PointerEvent(5, PointerPhase::Move, 2, 2);
    EXPECT_EQ(Active(), "");
    input.PointerEvent(5, PointerPhase::Down, 3, 3);
    input.PointerEvent(5, PointerPhase::Down, 4, 4);
    EXPECT_EQ(Active(), "5@4,4:DH.") << "a second down only moves the pointer";
    EXPECT_EQ(input.GetPointers().Find(5)->position.x, 4);
    EXPECT_EQ(input.GetPointers().Find(6), nullptr);
}

TEST_F(PointersTest, WindowSizeEventsScaleLaterTouches) {
    // The resize is applied first within the same frame, so the touch is already scaled by 400 x
    // 200: half of each gives 200,100.
    Frame({InputEvent::WindowResize(400, 200), engine_events::Touch(PointerPhase::Down, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Active(), "1@200,100:DH.");
}

TEST_F(PointersTest, FocusLossReleasesTouchingPointers) {
    Frame({engine_events::Touch(PointerPhase::Down, 1, 0.5f, 0.5f),
           engine_events::Mouse(PointerPhase::Down, 5, 5)});
    Frame({engine_events::FocusLost()});
    // The release keeps the last known positions: half of the default 1280 x 720 for the finger,
    // and the unscaled 5,5 for the mouse.
    EXPECT_EQ(Active(), "1@640,360:..U -1@5,5:..U");
    Frame({});
    EXPECT_EQ(Active(), "");
}

}  // namespace
}  // namespace ec
