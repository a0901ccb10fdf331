/*
 * Keeps channel modules by key and hands each request to the one currently selected. A module must
 * be registered and its key put in _currentChannel before any request is made.
 */
#include "game/services/ADManager.h"

#include <stdexcept>
#include <utility>

namespace game {

AdModuleBase& ADManager::_currentModule() const {
    const auto found = _modules.find(_currentChannel);
    if (found == _modules.end()) {
        throw std::out_of_range("no channel module is registered under \"" + _currentChannel + "\"");
    }
    return *found->second;
}

void ADManager::RegisterModule(const std::string& key, std::unique_ptr<AdModuleBase> value) {
    // Refusing null here lets _currentModule dereference whatever it finds without a check.
    if (!value) throw std::invalid_argument("RegisterModule(\"" + key + "\") needs a module");
    // emplace leaves an existing entry untouched and reports false; the rejected module is
    // destroyed as the exception leaves.
    if (!_modules.emplace(key, std::move(value)).second) {
        throw std::invalid_argument("a channel module is already registered under \"" + key + "\"");
    }
}

void ADManager::Init() { _currentModule().Init(); }
void ADManager::ShowInterAd() { _currentModule().ShowInterAd(); }
// The callback is moved along, so the module becomes its holder and nothing is kept here.
void ADManager::ShowVideoAd(std::function<void()> callback) {
    _currentModule().ShowVideoAd(std::move(callback));
}
void ADManager::StartRecord() { _currentModule().StartRecord(); }
void ADManager::StopRecord() { _currentModule().StopRecord(); }
void ADManager::Share(std::function<void()> callback) { _currentModule().Share(std::move(callback)); }
void ADManager::FollowDouyin() { _currentModule().FollowDouyin(); }
void ADManager::AddToDesktop() { _currentModule().AddToDesktop(); }

}  // namespace game
