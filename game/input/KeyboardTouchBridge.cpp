#include "game/input/KeyboardTouchBridge.h"

#include <initializer_list>

#include "engine/async/PhaseWait.h"
#include "engine/input/Input.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/EventCenter.h"

namespace game {

namespace {

using Keys = std::initializer_list<const char*>;

const Keys leftKeys = {"Left", "A"};
const Keys rightKeys = {"Right", "D"};
const Keys jumpKeys = {"Space", "Up", "W"};

bool AnyHeld(const ec::Input& input, Keys keys) {
    for (const char* key : keys)
        if (input.GetKey(key)) return true;
    return false;
}

bool AnyDown(const ec::Input& input, Keys keys) {
    for (const char* key : keys)
        if (input.GetKeyDown(key)) return true;
    return false;
}

// One held control: raises its press when it goes down and its release when it comes up; a
// press that did not last to the end of the frame is raised as both.
void Track(const ec::Input& input, Keys keys, bool& held, EventName press, EventName release) {
    const bool holding = AnyHeld(input, keys);
    const bool tapped = AnyDown(input, keys);
    if (!held && (holding || tapped)) EventCenter::Broadcast(press);
    if ((held || tapped) && !holding) EventCenter::Broadcast(release);
    held = holding;
}

}  // namespace

void KeyboardTouchBridge::OnEnable() {
    leftHeld_ = false;
    rightHeld_ = false;
    StartCoroutine(Bridge());
}

ec::Task<void> KeyboardTouchBridge::Bridge() {
    for (;;) {
        co_await ec::NextPhase(ec::Phase::AfterEvents);
        Poll();
    }
}

void KeyboardTouchBridge::Poll() {
    const ec::Input& input = ec::Input::Current();
    Track(input, leftKeys, leftHeld_, EventName::input_left, EventName::input_left_unpress);
    Track(input, rightKeys, rightHeld_, EventName::input_right, EventName::input_right_unpress);
    if (AnyDown(input, jumpKeys)) EventCenter::Broadcast(EventName::input_jump);
}

void KeyboardTouchBridge::RegisterType() {
    ec::RegisterComponent<KeyboardTouchBridge>("KeyboardTouchBridge");
}

}  // namespace game
