#pragma once

#include "engine/base/Settings.h"
#include "game/core/DataManager.h"
#include "game/core/EventCenter.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/core/TableLoader.h"
#include "game/input/GameInput.h"
#include "game/services/ADManager.h"
#include "game/services/AliAnalytic.h"

namespace game::test {

// Puts the game's process-wide services back to how a fresh program start finds them, reading
// the settings that are current now. Component singletons need nothing: their holders go with
// the engine that made them.
inline void ResetGameState() {
    // Before the bus is cleared, so that the old input takes its own listeners off.
    GameInput::Instance()._input.reset();
    EventCenter::Clear();
    RemoteSettings<RemoteSettingData>& remote = RemoteSettings<RemoteSettingData>::Instance();
    remote._ur.reset();
    remote._configData.reset();
    remote._baseUrl = ec::Settings::Current().SettingsBaseUrl();
    remote._url.clear();
    ADManager::Instance().Clear();
    AliAnalytic::ResetInstance();
    DataManager::Instance().dataManager = TableLoader();
}

}  // namespace game::test
