/*
 * Holds the progress record in memory and moves it to and from disk. Init fills `data` from the
 * file, the level methods work on the record in place, and SaveData writes it back whole. Init has
 * to come first, because Loaded throws while `data` is empty.
 */
#include "game/core/GameData.h"

#include <exception>
#include <stdexcept>

#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "game/core/GameLoader.h"

namespace {

// The file's text, or nothing when there is no file: only a missing file is silently new.
std::optional<std::string> ReadProgressFile(const std::string& path) {
    try {
        return ec::Files::ReadIfPresent(path);
    } catch (const std::exception&) {
        // Replaces the error's own text, so the log names the file but not its folder.
        throw std::runtime_error("cannot read the progress file " + std::string(GameData::fileName));
    }
}

}  // namespace

std::string GameData::FilePath() { return ec::DataFolder::Path(std::string(kSaveFolder) + "/" + fileName); }

void GameData::Init() {
    LoadData();
    isInited = true;
}

void GameData::LoadData() {
    try {
        data = GameDataStruct::FromFileText(ReadProgressFile(FilePath()));
    } catch (const std::exception& error) {
        ec::Log::Error(error.what());
        // Sets `data` even after a failed read, so Loaded works from here on.
        data = GameDataStruct();
    }
}

void GameData::SaveData() {
    // Built before the folder or file is touched, so an unloaded record throws with the disk
    // unchanged.
    const std::string text = Loaded().ToJson();
    ec::DataFolder::MakeFolder(kSaveFolder);
    ec::Files::WriteAtomic(FilePath(), text);
}

LevelSaveData& GameData::GetCurrentLevelSaveData() { return Loaded().GetCurrentLevelSaveData(); }

void GameData::NextLevel() {
    GameDataStruct& record = Loaded();
    record.NextLevel();
    GameLoader::Instance().LoadLevelScene(record.levelID);
}

void GameData::OnApplicationFocus(bool) {
    // A focus change before Init would otherwise throw in Loaded.
    if (isInited) SaveData();
}

void GameData::OnDestroy() {
    if (!data) return;
    data->isFirstGame = false;
    SaveData();
}

GameDataStruct& GameData::Loaded() {
    if (!data) throw std::logic_error("GameData is used before Init has loaded the progress");
    return *data;
}
