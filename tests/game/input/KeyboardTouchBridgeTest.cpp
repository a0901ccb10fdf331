/*
 * Feeds scripted key events through the engine to a KeyboardTouchBridge and checks the result at
 * two levels: the names broadcast on the EventCenter, and the answers of the facade in
 * GameInput::Instance()._input. Key() queues an event for the next frame, Frames() steps the
 * engine, and then Raised() or the facade is read. Tests that go through the facade call
 * GameInput's Init first, while those that compare bus events do without it. Key states carry over
 * from one frame to the next, so a loop over several cases has to release what it pressed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/time/Time.h"
#include "game/core/CallBack.h"
#include "game/core/EventCenter.h"
#include "game/input/GameInput.h"
#include "game/input/KeyboardTouchBridge.h"
#include "tests/game/input/InputTest.h"

namespace game {

namespace {

// Counts the Updates that see a pending jump.
class JumpCounter : public ec::Component {
public:
    // Adds one for each Update, not for each press: a jump left pending over two Updates would
    // count twice, and one cleared too early would not count.
    void Update() override { seen += GameInput::Instance()._input->isJump() ? 1 : 0; }
    int seen = 0;
};

// Remembers the first frame whose physics steps saw Right held.
class RightWatcher : public ec::Component {
public:
    void FixedUpdate() override {
        // Zero means "not seen yet", so later steps of the same press leave the stored frame
        // alone.
        if (firstFrame == 0 && GameInput::Instance()._input->isRight()) firstFrame = ec::Time::frameCount();
    }
    long firstFrame = 0;
};

class KeyboardTouchBridgeTest : public game::test::InputTest {
protected:
    // Listens to all six input events, input_throw included, so that an event no test expects
    // still shows up in a comparison.
    KeyboardTouchBridgeTest() {
        for (EventName event :
             {EventName::input_jump, EventName::input_left, EventName::input_right, EventName::input_throw,
              EventName::input_left_unpress, EventName::input_right_unpress})
            EventCenter::AddListener(event,
                                     CallBack<>(this, [this, event] { raised_.push_back(ToString(event)); }));
    }

    void AddBridge() { ec::GameObject::Create("Mobile Manager").AddComponent<KeyboardTouchBridge>(); }

    // The bus events raised since the last call.
    std::vector<std::string> Raised() { return std::exchange(raised_, {}); }

private:
    // Filled in broadcast order, which lets the tests check the order as well as the names.
    std::vector<std::string> raised_;
};

struct KeyEvent {
    const char* key;
    bool down;
};

// The table's two lists run in parallel: raised[i] is what frame i must broadcast, so both need
// the same length. In "A and Left are one control", A down raises input_left, Left down adds
// nothing because the control is held already, A up raises nothing because Left still holds it,
// and only Left up raises input_left_unpress.
TEST_F(KeyboardTouchBridgeTest, KeysRaiseTheTouchButtonEventsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<KeyEvent>> frames;     // key events of each frame
        std::vector<std::vector<std::string>> raised;  // bus events of each frame
    };
    // In "both directions together" Right is queued before Left, yet input_left is expected first:
    // the order belongs to the controls, not to the arrival of the keys. The tap row expects press
    // and release from a single frame, so a key that is up again by the frame's end is not lost.
    const Case cases[] = {
        {"left held, then released",
         {{{"Left", true}}, {}, {{"Left", false}}},
         {{"input_left"}, {}, {"input_left_unpress"}}},
        {"D is right", {{{"D", true}}, {{"D", false}}}, {{"input_right"}, {"input_right_unpress"}}},
        {"A and Left are one control",
         {{{"A", true}}, {{"Left", true}}, {{"A", false}}, {{"Left", false}}},
         {{"input_left"}, {}, {}, {"input_left_unpress"}}},
        {"both directions together",
         {{{"Right", true}, {"Left", true}}, {{"Left", false}, {"Right", false}}},
         {{"input_left", "input_right"}, {"input_left_unpress", "input_right_unpress"}}},
        {"a tap within one frame",
         {{{"Left", true}, {"Left", false}}},
         {{"input_left", "input_left_unpress"}}},
        {"space is one jump however long it is held",
         {{{"Space", true}}, {}, {}, {{"Space", false}}},
         {{"input_jump"}, {}, {}, {}}},
        {"jump comes after the directions",
         {{{"Space", true}, {"Right", true}}, {{"Space", false}, {"Right", false}}},
         {{"input_right", "input_jump"}, {"input_right_unpress"}}},
        {"other keys raise nothing",
         {{{"G", true}, {"Down", true}}, {{"G", false}, {"Down", false}}},
         {{}, {}}},
    };
    // One bridge serves all rows, so a key left down by one row would change what the next one
    // raises.
    AddBridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            for (const KeyEvent& event : c.frames[frame]) Key(event.key, event.down);
            Frames(1);
            EXPECT_EQ(Raised(), c.raised[frame]) << "frame " << frame;
        }
    }
}

TEST_F(KeyboardTouchBridgeTest, SpaceUpAndWJumpAsTheConfigsJumpDoesAndNoOtherKeyJumps) {
    GameInput::Instance().Init();
    JumpCounter& counter = ec::GameObject::Create("Chicken").AddComponent<JumpCounter>();
    AddBridge();
    const std::set<std::string> jumpKeys = {"Space", "Up", "W"};
    for (const char* key :
         {"Space", "Up", "W", "Down", "S", "Left", "Right", "A", "D", "G", "R", "Escape", "Return"}) {
        SCOPED_TRACE(key);
        const bool jumps = jumpKeys.count(key) > 0;
        // The counter runs on over all keys, so each key is judged by the difference across its
        // press and release frames.
        const int seenBefore = counter.seen;
        Key(key, true);
        Frames(1);
        // Asked in the press frame, before the release is queued, because a button's down edge
        // lasts one frame.
        EXPECT_EQ(ec::Input::Current().GetButtonDown("Jump"), jumps) << "the chicks follow \"Jump\"";
        Key(key, false);
        Frames(1);
        EXPECT_EQ(counter.seen - seenBefore, jumps ? 1 : 0) << "jumps the hen sees";
    }
}

TEST_F(KeyboardTouchBridgeTest, AKeyAlreadyHeldWhenTheBridgeStartsIsPressed) {
    Key("Right", true);
    Frames(1);
    // The press frame has passed without a bridge, so input_right must come from the key's held
    // state and not from its down edge.
    AddBridge();
    Frames(1);
    EXPECT_EQ(Raised(), std::vector<std::string>{"input_right"});
}

TEST_F(KeyboardTouchBridgeTest, ThroughTheTouchInputEveryUpdateSeesTheStatesOnce) {
    GameInput::Instance().Init();
    // The counter steps before the bridge: the jump must still reach it.
    JumpCounter& counter = ec::GameObject::Create("Chicken").AddComponent<JumpCounter>();
    AddBridge();
    Key("Space", true);
    Key("Left", true);
    Frames(1);
    EXPECT_TRUE(facade().isLeft());
    Frames(3);
    // Space has been held for four frames by now, but just one Update saw a jump.
    EXPECT_EQ(counter.seen, 1);
    EXPECT_FALSE(facade().isJump());
    Key("Left", false);
    Key("Space", false);
    Frames(1);
    EXPECT_FALSE(facade().isLeft());

    ec::Time::SetTimeScale(0.0f);
    Key("Space", true);
    // Space was released above, so this is a new press; three frames at time scale zero raise the
    // count from 1 to 2.
    Frames(3);
    EXPECT_EQ(counter.seen, 2) << "the bridge runs on while paused";
}

TEST_F(KeyboardTouchBridgeTest, AKeyPressedBeforeAFrameReachesThatFramesPhysicsSteps) {
    GameInput::Instance().Init();
    RightWatcher& watcher = ec::GameObject::Create("Chicken").AddComponent<RightWatcher>();
    AddBridge();
    Frames(3);
    Key("Right", true);
    // The queued event is taken up by the next frame, whose number is one above the current count.
    const long pressFrame = ec::Time::frameCount() + 1;
    // Enough frames for a physics step to be owed whatever the frame time.
    Frames(3);
    EXPECT_EQ(watcher.firstFrame, pressFrame);
}

}  // namespace

}  // namespace game
