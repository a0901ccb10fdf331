#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/services/AdModuleBase.h"

namespace game {

// Forwards every advertising, sharing and recording request to the module registered under
// `_currentChannel`, looked up at each call.
class ADManager : public Singleton<ADManager> {
public:
    // Key of the module that receives the calls; empty until the boot selects one.
    std::string _currentChannel;

    // The module registered under `_currentChannel`; throws std::out_of_range naming the key when
    // there is none, so a forwarding call then reaches no module.
    AdModuleBase& _currentModule() const;

    // Throws std::invalid_argument when the key is taken; the first module stays.
    void RegisterModule(const std::string& key, std::unique_ptr<AdModuleBase> value);

    void Init();
    void ShowInterAd();
    void ShowVideoAd(std::function<void()> callback);
    void StartRecord();
    void StopRecord();
    void Share(std::function<void()> callback);
    void FollowDouyin();
    void AddToDesktop();

private:
    std::map<std::string, std::unique_ptr<AdModuleBase>> _modules;
};

}  // namespace game
