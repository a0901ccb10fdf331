#pragma once

#include <functional>

namespace game {

// A channel module: the game's one way to reach a publishing platform's advertising, sharing and
// recording services. The callbacks run only on success; a request that ends otherwise never
// calls them.
class AdModuleBase {
public:
    virtual ~AdModuleBase() = default;

    virtual void Init() = 0;
    virtual void ShowInterAd() = 0;
    // Shows a rewarded video; `completeCallback` grants the reward once it is earned.
    virtual void ShowVideoAd(std::function<void()> completeCallback) = 0;
    virtual void StartRecord() = 0;
    virtual void StopRecord() = 0;
    // Shares the game; `callback` runs once sharing has succeeded.
    virtual void Share(std::function<void()> callback) = 0;
    virtual void FollowDouyin() = 0;
    virtual void AddToDesktop() = 0;
};

}  // namespace game
