#pragma once

#include <memory>

#include "game/core/GameServices.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/services/ADManager.h"
#include "game/services/PC_Channel.h"

namespace game::test {

// Puts the game's process-wide services back to how a fresh program start finds them: the next
// use of each makes it anew, from the settings that are current then. Component singletons need
// nothing: their holders go with the engine that made them. Call it once no engine runs and the
// HTTP client has stopped delivering (see GameServices).
inline void ResetGameState() { GameServices::Reset(); }

// The services as the boot leaves them for a level when no settings server answers: the default
// remote settings and the desktop channel selected.
inline void UseLevelServices() {
    RemoteSettings<RemoteSettingData>::Instance()._configData = RemoteSettingData();
    ADManager::Instance().RegisterModule("pc", std::make_unique<PC_Channel>());
    ADManager::Instance()._currentChannel = "pc";
}

}  // namespace game::test
