/*
 * Checks how Input turns SDL finger and mouse events into one list of active pointers. A frame is
 * BeginFrame followed by the events, and the list is then compared as text, so order, ids,
 * positions and flags are checked together. A pointer that goes up stays listed until the next
 * BeginFrame. Finger positions arrive as window fractions and are scaled to pixels, while mouse
 * positions are already pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"

namespace ec {
namespace {

// "id@x,y:DHU" for each active pointer, '.' for a false flag.
std::string Describe(const Pointers& pointers) {
    std::string text;
    for (const Pointer& p : pointers.Active()) {
        // The casts cut off decimals, so a position just under a whole pixel would show as one
        // less.
        text += (text.empty() ? "" : " ") + std::to_string(p.id) + "@" + std::to_string(int(p.position.x)) +
                "," + std::to_string(int(p.position.y)) + ":" + (p.state.down ? "D" : ".") +
                (p.state.held ? "H" : ".") + (p.state.up ? "U" : ".");
    }
    return text;
}

class PointersTest : public testing::Test {
protected:
    Input input{InputConfig{}};

    // EndEvents is not called, since pointer state can be read as soon as an event has been
    // applied.
    void Frame(const std::vector<SDL_Event>& events) {
        input.BeginFrame();
        for (const SDL_Event& event : events) input.ApplySdlEvent(event);
    }
    std::string Active() const { return Describe(input.GetPointers()); }
};

TEST_F(PointersTest, SeveralFingersGoDownAndUpApart) {
    input.SetWindowSize(1000, 500);
    // Pointers are listed in order of arrival, not by id, so finger 2 comes after 9. The up event
    // of finger 4 also carries a position, 0.2 * 1000 = 200, which replaces the earlier 100.
    const std::vector<std::pair<std::vector<SDL_Event>, std::string>> frames = {
        {{sdl_events::Finger(SDL_FINGERDOWN, 4, 0.1f, 0.2f),
          sdl_events::Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)},
         "4@100,100:DH. 9@500,250:DH."},
        {{sdl_events::Finger(SDL_FINGERMOTION, 9, 0.6f, 0.5f)}, "4@100,100:.H. 9@600,250:.H."},
        {{sdl_events::Finger(SDL_FINGERUP, 4, 0.2f, 0.2f), sdl_events::Finger(SDL_FINGERDOWN, 2, 0, 0)},
         "4@200,100:..U 9@600,250:.H. 2@0,0:DH."},
        {{}, "9@600,250:.H. 2@0,0:.H."},
        {{sdl_events::Finger(SDL_FINGERUP, 9, 0.6f, 0.5f), sdl_events::Finger(SDL_FINGERUP, 2, 0, 0)},
         "9@600,250:..U 2@0,0:..U"},
        {{}, ""},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame(frames[i].first);
        EXPECT_EQ(Active(), frames[i].second) << "frame " << i;
    }
}

TEST_F(PointersTest, TapInsideOneFrameIsSeenForThatFrame) {
    Frame(
        {sdl_events::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), sdl_events::Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Active(), "1@640,360:D.U") << "default window size 1280 x 720";
    EXPECT_TRUE(input.AnyKeyDown());
    Frame({});
    EXPECT_EQ(Active(), "");
}

TEST_F(PointersTest, MouseLeftButtonIsAFingerAndMotionMovesTheHoverPosition) {
    // There is no hover position until a mouse event has come in, which is different from being at
    // 0,0.
    EXPECT_FALSE(input.GetPointers().MousePosition().has_value());
    Frame({sdl_events::MouseMotion(30, 40)});
    EXPECT_EQ(Active(), "") << "hovering is not touching";
    ASSERT_TRUE(input.GetPointers().MousePosition().has_value());
    EXPECT_EQ(input.GetPointers().MousePosition()->x, 30);
    // The later motion wins over the position of the press, so the pointer ends the frame at
    // 50,60. The left button uses id -1.
    Frame({sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 31, 41), sdl_events::MouseMotion(50, 60)});
    EXPECT_EQ(Active(), "-1@50,60:DH.");
    // The left button went down a frame earlier, so only the right button can make AnyKeyDown true
    // here.
    Frame({sdl_events::MouseButton(SDL_BUTTON_RIGHT, true, 50, 60)});
    EXPECT_EQ(Active(), "-1@50,60:.H.") << "other buttons are not fingers";
    EXPECT_TRUE(input.AnyKeyDown());
    Frame({sdl_events::MouseButton(SDL_BUTTON_LEFT, false, 70, 80)});
    EXPECT_EQ(Active(), "-1@70,80:..U");
    EXPECT_EQ(input.GetPointers().MousePosition()->y, 80);
}

TEST_F(PointersTest, EventsSdlMakesUpFromTheOtherDeviceAreIgnored) {
    // SDL can mirror touches as mouse events and the mouse as touches, marked by these device ids.
    // Accepting both would count one press twice.
    Frame({sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID),
           sdl_events::MouseMotion(6, 6, SDL_TOUCH_MOUSEID),
           sdl_events::Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(Active(), "");
    EXPECT_FALSE(input.GetPointers().MousePosition().has_value());
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(PointersTest, StrayPhasesChangeNothing) {
    input.BeginFrame();
    // An up or a move for an id that is not down must not create a pointer.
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
    // The resize comes before the touch in the same frame, so the new size already applies: 0.5 *
    // 400 = 200 and 0.5 * 200 = 100.
    Frame({sdl_events::Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 200),
           sdl_events::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Active(), "1@200,100:DH.");
}

TEST_F(PointersTest, FocusLossReleasesTouchingPointers) {
    Frame({sdl_events::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
           sdl_events::MouseButton(SDL_BUTTON_LEFT, true, 5, 5)});
    // No up events follow the loss of focus, so Input has to release both pointers itself, at
    // their last positions.
    Frame({sdl_events::Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(Active(), "1@640,360:..U -1@5,5:..U");
    Frame({});
    EXPECT_EQ(Active(), "");
}

}  // namespace
}  // namespace ec
