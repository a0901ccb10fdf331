#pragma once

#include "game/core/SingletonComponent.h"

namespace game {

// Measures the game time the player spends between focus changes and reports it to analytics as
// "游戏时间秒" at every focus loss and at shutdown. Game time is the engine's scaled time, so a
// paused game (time scale 0) does not count.
class TimeTicker : public SingletonComponent<TimeTicker> {
public:
    static constexpr const char* kEventName = "游戏时间秒";

    // The boot calls it so that the ticker exists, and counts, from its third step on.
    void Init() {}

    void Update() override;
    // Loss reports the count; gain starts it again from 0.
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // Enters TimeTicker in the component type table; content sets none of its fields.
    static void RegisterType();

private:
    void Report() const;

    // Seconds of game time since the ticker was made or the app last gained focus.
    float time = 0.0f;
};

}  // namespace game
