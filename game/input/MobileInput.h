#pragma once

#include <optional>

#include "engine/async/CancellationSource.h"
#include "engine/async/Task.h"
#include "game/input/InputBase.h"

namespace game {

// The touch input: the on-screen buttons raise bus events, this object turns them into held
// and one-shot states. One-shot presses are cleared once per frame, at the end of the frame's
// update phase on unscaled time (so also while paused), by a loop that lives as long as the
// progress component GameData. The throw handler exists but nothing subscribes it: on touch
// input isThrow stays false. Main thread only.
class MobileInput final : public InputBase {
public:
    MobileInput() = default;
    // Takes this object's callbacks off the bus and ends its clearing loop, so that a replaced
    // input can never be called again.
    ~MobileInput() override;
    MobileInput(const MobileInput&) = delete;
    MobileInput& operator=(const MobileInput&) = delete;

    // Subscribes the five handlers (jump, left, right, left release, right release) and starts the
    // clearing loop without waiting for it. Makes GameData if it does not exist yet.
    void Init();

    bool isLeft() const override { return _isLeft; }
    bool isRight() const override { return _isRight; }
    bool isJump() const override { return _isJump; }
    bool isThrow() const override { return _isThrow; }

    void OnInputJump() { _isJump = true; }
    void OnInputLeft() { _isLeft = true; }
    void OnInputRight() { _isRight = true; }
    void OnInputThrow() { _isThrow = true; }
    void OnInputLeftUnpress() { _isLeft = false; }
    void OnInputRightUnPress() { _isRight = false; }

private:
    ec::Task<void> Looper();
    void Unsubscribe();

    bool _isJump = false;
    bool _isLeft = false;
    bool _isRight = false;
    bool _isThrow = false;
    bool subscribed_ = false;
    // Cancelled with GameData's destruction or this object's.
    std::optional<ec::CancellationSource> looping_;
};

}  // namespace game
