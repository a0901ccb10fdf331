/*
 * Moves the progress record between memory and its file. Init fills the record and then enables
 * saving on focus changes; destruction writes it a last time. Access from the methods here goes
 * through Loaded, which turns use before loading into an exception.
 */
#include "game/core/GameData.h"

#include <exception>
#include <stdexcept>

#include "engine/base/DataFolder.h"
#include "engine/base/FileSetAside.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/GameLoader.h"

namespace game {

namespace {

// The file's text, or nothing when there is no file: only a missing file is silently new.
std::optional<std::string> ReadProgressFile(const std::string& path) {
    try {
        return ec::Files::ReadIfPresent(path);
    } catch (const std::exception&) {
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
    const std::string path = FilePath();
    try {
        // With no file the text becomes "", for which FromJson returns nothing, so the second
        // value_or supplies the defaults.
        data = GameDataStruct::FromJson(ReadProgressFile(path).value_or("")).value_or(GameDataStruct());
        return;
    } catch (const std::exception& error) {
        ec::Log::Error(error.what());
    }
    // Set before the file is moved, so a record exists even when SetAside throws.
    data = GameDataStruct();
    // The player's progress is in that file: it is moved aside before anything is saved over it.
    try {
        ec::Log::Warning("the unusable progress file is kept as " + ec::FileSetAside::SetAside(path) +
                         "; starting from the defaults");
    } catch (const std::exception& error) {
        ec::Log::Error(error.what());
    }
}

void GameData::SaveData() {
    // Built first: a record that was never loaded throws here, before the folder or file is
    // touched.
    const std::string text = Loaded().ToJson();
    ec::DataFolder::MakeFolder(kSaveFolder);
    ec::Files::WriteAtomic(FilePath(), text);
}

LevelSaveData& GameData::GetCurrentLevelSaveData() { return Loaded().GetCurrentLevelSaveData(); }

void GameData::NextLevel() {
    GameDataStruct& record = Loaded();
    record.NextLevel();
    // Reads levelID after the advance: from level 2 this loads scene 3, from level 4 scene 1.
    GameLoader::Instance().LoadLevelScene(record.levelID);
}

void GameData::OnApplicationFocus(bool) {
    if (isInited) SaveData();
}

void GameData::OnDestroy() {
    // Tests the optional directly because Loaded would throw here.
    if (!data) return;
    data->isFirstGame = false;
    SaveData();
}

GameDataStruct& GameData::Loaded() {
    if (!data) throw std::logic_error("GameData is used before Init has loaded the progress");
    return *data;
}

void GameData::RegisterType() { ec::RegisterComponent<GameData>("GameData"); }

}  // namespace game
