#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/scene/content/Template.h"
#include "game/core/Singleton.h"

namespace game {

// The game's asset keys: level scenes from the level table, UI page templates by page name and
// the claw marker's template. No other code builds these keys.
class GameLoader : public Singleton<GameLoader> {
public:
    static constexpr const char* kSceneFolder = "Assets/MyGame/Scenes/";
    static constexpr const char* kSceneExtension = ".scene";
    static constexpr const char* kUIFolder = "Assets/MyGame/Prefabs/UI/";
    static constexpr const char* kTemplateExtension = ".template";
    static constexpr const char* kJiZhuaKey = "Assets/MyGame/Prefabs/Game/jizhua_icon.template";

    // Starts the single-mode load of the level's scene (the `path` of its Level_Data row) and
    // returns at once; the scene exists from a later frame on. A level without a row, or a load
    // that fails, is logged as an unhandled task error and the current scene stays.
    void LoadLevelScene(std::int32_t id);
    // The page's template itself, loaded once for the run; `name` is used exactly as given.
    ec::Task<std::shared_ptr<const ec::Template>> LoadUI(std::string name);
    // The claw marker's template itself.
    ec::Task<std::shared_ptr<const ec::Template>> LoadJiZhua();

    // "Assets/MyGame/Scenes/<path>.scene" for the level's row; throws std::runtime_error when the
    // level table has no row for `id`.
    static std::string LevelSceneKey(std::int32_t id);

private:
    static ec::Task<void> LoadLevel(std::int32_t id);
};

}  // namespace game
