#include "game/input/MobileInput.h"

#include <stdexcept>

#include "engine/async/DelayWait.h"
#include "engine/async/StartTask.h"
#include "game/core/CallBack.h"
#include "game/core/EventCenter.h"
#include "game/core/GameData.h"

namespace game {

MobileInput::~MobileInput() {
    if (looping_) looping_->Cancel();
    Unsubscribe();
}

void MobileInput::Init() {
    EventCenter::AddListener(EventName::input_jump, CallBack<>(this, &MobileInput::OnInputJump));
    EventCenter::AddListener(EventName::input_left, CallBack<>(this, &MobileInput::OnInputLeft));
    EventCenter::AddListener(EventName::input_right, CallBack<>(this, &MobileInput::OnInputRight));
    EventCenter::AddListener(EventName::input_left_unpress,
                             CallBack<>(this, &MobileInput::OnInputLeftUnpress));
    EventCenter::AddListener(EventName::input_right_unpress,
                             CallBack<>(this, &MobileInput::OnInputRightUnPress));
    subscribed_ = true;

    looping_.emplace(GameData::Instance().DestroyToken());
    ec::StartTask(Looper(), looping_->Token());
}

ec::Task<void> MobileInput::Looper() {
    for (;;) {
        // Zero unscaled milliseconds at the end of the update phase: once per frame, after every
        // frame step, and on while the time scale is 0.
        co_await ec::Delay(0, ec::TimeKind::Unscaled, ec::Phase::EndOfUpdate);
        _isJump = false;
        _isThrow = false;
    }
}

void MobileInput::Unsubscribe() {
    if (!subscribed_) return;
    const auto remove = [this](EventName key, void (MobileInput::*handler)()) {
        try {
            EventCenter::RemoveListener(key, CallBack<>(this, handler));
        } catch (const std::runtime_error&) {
            // The bus was cleared since (a fresh game start inside one process): nothing to take off.
        }
    };
    remove(EventName::input_jump, &MobileInput::OnInputJump);
    remove(EventName::input_left, &MobileInput::OnInputLeft);
    remove(EventName::input_right, &MobileInput::OnInputRight);
    remove(EventName::input_left_unpress, &MobileInput::OnInputLeftUnpress);
    remove(EventName::input_right_unpress, &MobileInput::OnInputRightUnPress);
}

}  // namespace game
