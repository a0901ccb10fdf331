/*
 * Builds asset keys from level ids and page names and loads what they point to. Level loads are
 * started and left to run, while the template loads hand their task to the caller.
 */
#include "game/core/GameLoader.h"

#include <stdexcept>
#include <utility>

#include "engine/async/StartTask.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DataManager.h"
#include "game/core/Level_Data.h"
#include "game/core/ResManager.h"

namespace game {

void GameLoader::LoadLevelScene(std::int32_t id) { ec::StartTask(LoadLevel(id)); }

ec::Task<void> GameLoader::LoadLevel(std::int32_t id) {
    // The key is built inside the coroutine, so a missing row fails the task instead of throwing
    // out of LoadLevelScene.
    ec::Task<void> load = ec::SceneManager::LoadScene(LevelSceneKey(id));
    co_await load;
}

std::string GameLoader::LevelSceneKey(std::int32_t id) {
    const Level_Data* row = DataManager::Get<Level_Data>(id);
    if (row == nullptr) {
        throw std::runtime_error("the level table has no row for level " + std::to_string(id));
    }
    // A row path of "a" gives "Assets/MyGame/Scenes/a.scene".
    return kSceneFolder + row->path() + kSceneExtension;
}

// Taken by value so that the coroutine frame owns the text, whatever happens to the caller's
// string.
ec::Task<std::shared_ptr<const ec::Template>> GameLoader::LoadUI(std::string name) {
    ec::Task<std::shared_ptr<const ec::Template>> load =
        ResManager::Instance().LoadAssetAsync<ec::Template>(kUIFolder + name + kTemplateExtension);
    co_return co_await load;
}

ec::Task<std::shared_ptr<const ec::Template>> GameLoader::LoadJiZhua() {
    ec::Task<std::shared_ptr<const ec::Template>> load =
        ResManager::Instance().LoadAssetAsync<ec::Template>(kJiZhuaKey);
    co_return co_await load;
}

}  // namespace game
