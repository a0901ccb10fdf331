#include "game/core/Launcher.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/async/StartTask.h"
#include "engine/base/Log.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameLoader.h"
#include "game/core/GameSettings.h"
#include "game/core/Level_Data.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/core/TimeTicker.h"
#include "game/input/GameInput.h"
#include "game/services/ADManager.h"
#include "game/services/AliAnalytic.h"
#include "game/services/PC_Channel.h"

namespace game {

void Launcher::Awake() { ec::StartTask(Boot()); }

ec::Task<void> Launcher::Boot() {
    // 1. Remote settings: the only wait; it ends with a usable record whatever the network does.
    ec::Task<void> settings = RemoteSettings<RemoteSettingData>::Instance().Init(kAppId);
    co_await settings;

    // 2. Channel.
    ADManager& ads = ADManager::Instance();
    ads.RegisterModule(kChannelKey, std::make_unique<PC_Channel>());
    ads._currentChannel = kChannelKey;
    ads.Init();

    // 3. Play-time ticker: its clock starts now.
    TimeTicker::Instance().Init();

    // 4. Analytics.
    AliAnalytic::Instance().Init(kAppId, GameSettings::Current().LogProject(), "engine", "platform",
                                 "cversion", "channel");

    // 5. Input: the touch input and its bus listeners.
    GameInput::Instance().Init();

    // 6. Configuration tables.
    DataManager::Instance().Init();

    // 7. Progress, after the remote settings: reading the egg count clamps it to max_egg.
    GameData& progress = GameData::Instance();
    progress.Init();

    // Until the page manager opens the main panel (whose callback loads the level), the boot
    // loads the player's level itself.
    KeepLevelPlayable(*progress.data);
    GameLoader::Instance().LoadLevelScene(progress.data->levelID);
}

void Launcher::KeepLevelPlayable(GameDataStruct& progress) {
    if (DataManager::Get<Level_Data>(progress.levelID) != nullptr) return;
    const std::vector<Level_Data>& levels = DataManager::GetList<Level_Data>();
    // With no level at all the load fails and says so.
    if (levels.empty()) return;
    ec::Log::Warning("the level table has no row for the saved level " + std::to_string(progress.levelID) +
                     "; starting level " + std::to_string(levels.front().id()) + " instead");
    progress.levelID = levels.front().id();
}

void Launcher::RegisterType() { ec::RegisterComponent<Launcher>("Launcher"); }

}  // namespace game
