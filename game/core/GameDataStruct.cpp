/*
 * Holds the rules of the progress record: the egg limit, the choice and advance of the level, and
 * the conversion to and from JSON. The egg count passes through one clamp when set, read, written
 * and parsed, so those paths need the remote settings in place. Parsing fills a fresh record and
 * returns it only when every key found has converted, so a failure never yields a half-filled one.
 */
#include "game/core/GameDataStruct.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/JsonText.h"
#include "game/core/JsonFields.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"

namespace game {

namespace {

// With max_egg 50, -3 gives 0 and 70 gives 50. A negative max_egg counts as 0, because std::clamp
// is undefined when the upper bound is below the lower.
std::int32_t ClampEggs(std::int32_t value) {
    const std::int32_t maxEgg = RemoteSettings<RemoteSettingData>::Instance().ConfigData().max_egg;
    return std::clamp(value, 0, std::max(maxEgg, 0));
}

bool IsBlank(const std::string& text) {
    // all_of is true for an empty range, so an empty text counts as blank too.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

// Clamped again on reading, since the initial 1 never went through the setter and the limit may
// have become lower since the last set.
std::int32_t GameDataStruct::Eggs() const { return ClampEggs(eggs); }

void GameDataStruct::Eggs(std::int32_t value) { eggs = ClampEggs(value); }

LevelSaveData& GameDataStruct::GetCurrentLevelSaveData() {
    switch (levelID) {
        case 2:
            return level2Data;
        case 3:
            return level3Data;
        case 4:
            return level4Data;
        default:
            return level1Data;
    }
}

const LevelSaveData& GameDataStruct::GetCurrentLevelSaveData() const {
    // The cast is harmless because the other overload only picks a member and writes nothing.
    return const_cast<GameDataStruct&>(*this).GetCurrentLevelSaveData();
}

void GameDataStruct::NextLevel() {
    // Compared before adding, so that the largest id cannot overflow.
    if (levelID < 4) {
        ++levelID;
        return;
    }
    // Only the level and its four records start over; eggs, jizhua, chickenLevel and the other
    // fields carry on.
    levelID = 1;
    level1Data = LevelSaveData();
    level2Data = LevelSaveData();
    level3Data = LevelSaveData();
    level4Data = LevelSaveData();
}

std::string GameDataStruct::ToJson() const {
    // ordered_json keeps insertion order, where plain json would sort the keys, so the order of
    // these assignments is the order in the file.
    nlohmann::ordered_json root;
    root["levelID"] = levelID;
    root["lastestGameTime"] = lastestGameTime;
    root["jizhua"] = jizhua;
    root["chickenLevel"] = chickenLevel;
    root["isFirstGame"] = isFirstGame;
    root["level1Data"] = level1Data.ToJson();
    root["level2Data"] = level2Data.ToJson();
    root["level4Data"] = level4Data.ToJson();
    root["level3Data"] = level3Data.ToJson();
    root["Eggs"] = Eggs();
    return root.dump();
}

std::optional<GameDataStruct> GameDataStruct::FromJson(const std::string& text) {
    // Must come before parsing, because blank text is not valid JSON and would throw instead of
    // meaning "no record".
    if (IsBlank(text)) return std::nullopt;
    nlohmann::json root;
    try {
        root = ec::JsonText::Parse(text);
    } catch (const ec::JsonTextError& error) {
        throw std::runtime_error(std::string("the progress text cannot be read: ") + error.what());
    }
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) throw std::runtime_error("the progress text is not a JSON object");

    GameDataStruct data;
    if (const auto* v = JsonFields::Find(root, "levelID")) data.levelID = JsonFields::AsInt32(*v, "levelID");
    if (const auto* v = JsonFields::Find(root, "lastestGameTime")) {
        data.lastestGameTime = JsonFields::AsInt64(*v, "lastestGameTime");
    }
    if (const auto* v = JsonFields::Find(root, "jizhua")) data.jizhua = JsonFields::AsInt32(*v, "jizhua");
    if (const auto* v = JsonFields::Find(root, "chickenLevel"))
        data.chickenLevel = JsonFields::AsInt32(*v, "chickenLevel");
    if (const auto* v = JsonFields::Find(root, "isFirstGame"))
        data.isFirstGame = JsonFields::AsBool(*v, "isFirstGame");
    if (const auto* v = JsonFields::Find(root, "level1Data"))
        data.level1Data = LevelSaveData::FromJson(*v, "level1Data");
    if (const auto* v = JsonFields::Find(root, "level2Data"))
        data.level2Data = LevelSaveData::FromJson(*v, "level2Data");
    if (const auto* v = JsonFields::Find(root, "level4Data"))
        data.level4Data = LevelSaveData::FromJson(*v, "level4Data");
    if (const auto* v = JsonFields::Find(root, "level3Data"))
        data.level3Data = LevelSaveData::FromJson(*v, "level3Data");
    // A stored 70 with max_egg 50 becomes 50; without the key the count keeps its initial 1.
    if (const auto* v = JsonFields::Find(root, "Eggs")) data.Eggs(JsonFields::AsInt32(*v, "Eggs"));
    return data;
}

}  // namespace game
