#pragma once

#include <functional>

#include "game/services/AdModuleBase.h"

namespace game {

// The desktop module: no platform behind it, so every reward and share succeeds at once, inside
// the call.
class PC_Channel : public AdModuleBase {
public:
    void Init() override {}
    void ShowInterAd() override {}
    // Calls `completeCallback` before returning; throws std::invalid_argument without one.
    void ShowVideoAd(std::function<void()> completeCallback) override;
    void StartRecord() override {}
    void StopRecord() override {}
    // Calls `callback` before returning; throws std::invalid_argument without one.
    void Share(std::function<void()> callback) override;
    void FollowDouyin() override {}
    void AddToDesktop() override {}
};

}  // namespace game
