/*
 * Checks how the touch input installed by GameInput's Init turns EventCenter broadcasts into the
 * facade's answers. Left and right are held states that follow press and release events, while a
 * jump is a pending flag that a loop clears at the end of the frame. The tests broadcast directly,
 * without key events, and read the facade before and after stepping frames. The clearing loop
 * lives as long as the GameData object that existed at Init, whereas the bus handlers outlast it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/time/Time.h"
#include "game/core/EventCenter.h"
#include "game/core/GameData.h"
#include "game/input/GameInput.h"
#include "game/input/MobileInput.h"
#include "tests/game/input/InputTest.h"

namespace game {

namespace {

// Samples the facade's jump in every Update and LateUpdate.
class JumpReader : public ec::Component {
public:
    void Update() override { updates.push_back(GameInput::Instance()._input->isJump()); }
    void LateUpdate() override { lates.push_back(GameInput::Instance()._input->isJump()); }

    // Both lists grow by one entry a frame, so entry i belongs to the i-th frame stepped after the
    // reader was created, counting from zero.
    std::vector<bool> updates;
    std::vector<bool> lates;
};

// Raises a jump from its Update in its first frame, as a frame step would.
class JumpRaiser : public ec::Component {
public:
    void Update() override {
        if (!raised) EventCenter::Broadcast(EventName::input_jump);
        raised = true;
    }

    bool raised = false;
};

class MobileInputTest : public game::test::InputTest {
protected:
    MobileInputTest() { GameInput::Instance().Init(); }

    // The handlers run inside Broadcast, so the facade can be read right after this returns,
    // without a frame step.
    static void Raise(std::initializer_list<EventName> events) {
        for (EventName event : events) EventCenter::Broadcast(event);
    }
};

TEST_F(MobileInputTest, InitInstallsTheTouchInputWithEverythingReleased) {
    EXPECT_NE(dynamic_cast<MobileInput*>(GameInput::Instance()._input.get()), nullptr);
    EXPECT_FALSE(facade().isLeft());
    EXPECT_FALSE(facade().isRight());
    EXPECT_FALSE(facade().isJump());
    EXPECT_FALSE(facade().isThrow());
}

// The states are flags, not counters. With a counter, "released twice, pressed again" would go 1,
// 0, -1, 0 and end as not held, but the row expects right to be held.
TEST_F(MobileInputTest, HeldStatesFollowOnlyPressAndReleaseEvents) {
    struct Case {
        const char* name;
        std::initializer_list<EventName> events;
        bool left;
        bool right;
    };
    using enum EventName;
    const Case cases[] = {
        {"left", {input_left}, true, false},
        {"left and right together", {input_left, input_right}, true, true},
        {"pressed twice, held once", {input_left, input_left}, true, false},
        {"pressed and released", {input_left, input_left_unpress}, false, false},
        {"release of what is not held", {input_right_unpress, input_left_unpress}, false, false},
        {"one of two released", {input_left, input_right, input_right_unpress}, true, false},
        {"released twice, pressed again",
         {input_right, input_right_unpress, input_right_unpress, input_right},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one input, so both directions are released first to start each row from
        // the same state.
        Raise({input_left_unpress, input_right_unpress});
        Raise(c.events);
        EXPECT_EQ(facade().isLeft(), c.left);
        EXPECT_EQ(facade().isRight(), c.right);
        Frames(3);  // the clearing loop leaves held states alone
        EXPECT_EQ(facade().isLeft(), c.left);
        EXPECT_EQ(facade().isRight(), c.right);
    }
}

TEST_F(MobileInputTest, AJumpIsPendingUntilTheEndOfItsFrameAndReadingDoesNotClearIt) {
    Raise({EventName::input_jump, EventName::input_jump});
    EXPECT_TRUE(facade().isJump());
    EXPECT_TRUE(facade().isJump());
    // This one step runs the clearing loop; the two reads above left the flag set.
    Frames(1);
    EXPECT_FALSE(facade().isJump()) << "two presses in one frame are one pending press";
}

TEST_F(MobileInputTest, AJumpRaisedBeforeTheFrameStepsIsSeenByExactlyOneUpdate) {
    JumpReader& reader = ec::GameObject::Create("Reader").AddComponent<JumpReader>();
    // Two frames before the press and three after it give five entries, and the press falls into
    // the third, index 2.
    Frames(2);
    Raise({EventName::input_jump});  // as a touch button does in frame step 1
    Frames(3);
    EXPECT_EQ(reader.updates, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(reader.lates, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(MobileInputTest, TheClearingComesAfterTheLateStepsOfTheFrameOfThePress) {
    // The raiser's Update runs before the reader's: both of that frame's steps see the press.
    ec::GameObject::Create("Raiser").AddComponent<JumpRaiser>();
    // Created after the raiser, so its Update comes second and finds the flag set in the very
    // frame of the press, at index 0. Clearing before the late steps would turn the first entry of
    // lates false.
    JumpReader& reader = ec::GameObject::Create("Reader").AddComponent<JumpReader>();
    Frames(2);
    EXPECT_EQ(reader.updates, (std::vector<bool>{true, false}));
    EXPECT_EQ(reader.lates, (std::vector<bool>{true, false}));
}

TEST_F(MobileInputTest, WhilePausedTheJumpIsStillClearedAtTheEndOfTheFrame) {
    ec::Time::SetTimeScale(0.0f);
    // A whole frame passes at time scale zero before the press, so the loop has to keep running on
    // a stopped game clock.
    Frames(1);
    Raise({EventName::input_jump, EventName::input_left});
    Frames(1);
    EXPECT_FALSE(facade().isJump());
    EXPECT_TRUE(facade().isLeft());
}

// The jump raised alongside shows that the broadcasts do reach the input, so the false answer for
// throw is not due to a dead bus.
TEST_F(MobileInputTest, ThrowHasNoSubscriberSoItStaysFalse) {
    Raise({EventName::input_throw, EventName::input_jump});
    EXPECT_FALSE(facade().isThrow());
    EXPECT_TRUE(facade().isJump());
}

TEST_F(MobileInputTest, TheClearingLoopEndsWithGameDataAndTheFlagsKeepTheirValues) {
    Frames(1);
    // Destroying the holder ends the loop, so the jump raised next is still pending three frames
    // later.
    ec::Object::DestroyNow(&GameData::Instance().gameObject());
    Raise({EventName::input_jump, EventName::input_right});
    Frames(3);
    EXPECT_TRUE(facade().isJump());
    GameData::Instance();  // a new holder does not start the loop again
    Frames(2);
    EXPECT_TRUE(facade().isJump());
    EXPECT_TRUE(facade().isRight());
    Raise({EventName::input_right_unpress});
    EXPECT_FALSE(facade().isRight()) << "the bus handlers stay";
}

TEST_F(MobileInputTest, ASecondInitReplacesTheInputAndOnlyTheNewOneListens) {
    Raise({EventName::input_left});
    GameInput::Instance().Init();
    // Left was held on the replaced input; the state belongs to the input object, so the new one
    // starts released.
    EXPECT_FALSE(facade().isLeft());
    Raise({EventName::input_right, EventName::input_jump});
    EXPECT_TRUE(facade().isRight());
    Frames(1);
    EXPECT_FALSE(facade().isJump()) << "the new input has its own clearing loop";
}

}  // namespace

}  // namespace game
