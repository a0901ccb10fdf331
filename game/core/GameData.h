#pragma once

#include <optional>
#include <string>

#include "game/core/GameDataStruct.h"
#include "game/core/LevelSaveData.h"
#include "game/core/SingletonComponent.h"

namespace game {

// The player's progress record and its file "saved_data" in the data folder's "MyGame/Progress"
// sub-folder. Made at boot after the remote settings (reading the egg count needs max_egg);
// saves at every focus change once initialised and when destroyed (at shutdown).
class GameData : public SingletonComponent<GameData> {
public:
    static constexpr const char* fileName = "saved_data";
    // The progress file's folder under the data folder: base folder, then save folder.
    static constexpr const char* kSaveFolder = "MyGame/Progress";

    // Loads the file once and marks the component initialised.
    void Init();
    // `data` becomes the file's record, or the defaults when there is no file or it holds nothing.
    // A file that cannot be read or parsed is logged (the message only), set aside as
    // "saved_data.bad" (see ec::FileSetAside) and gives the defaults.
    void LoadData();
    // Writes `data` as the whole file, atomically: a save that is cut short leaves the previous
    // file. Throws what the writing throws, and std::logic_error when `data` was never loaded.
    void SaveData();
    // The record of the current level; throws std::logic_error when `data` was never loaded.
    LevelSaveData& GetCurrentLevelSaveData();
    // Advances the level (after level 4: level 1 with all level records emptied) and starts the
    // load of its scene. Does not save.
    void NextLevel();

    void OnApplicationFocus(bool hasFocus) override;
    // Clears the first-game flag and saves; a record that was never loaded is left alone, so a
    // stray GameData never overwrites the file.
    void OnDestroy() override;

    // The progress file's path.
    static std::string FilePath();

    // Empty until Init has run, then always set; other parts change its fields in place.
    std::optional<GameDataStruct> data;
    bool isInited = false;

    // Enters GameData in the component type table; content sets none of its fields.
    static void RegisterType();

private:
    GameDataStruct& Loaded();
};

}  // namespace game
