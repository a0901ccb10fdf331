#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/LevelSaveData.h"

namespace game {

// Everything the player owns or has reached. Its text form (the progress file) is one JSON object
// holding the public fields in declaration order, then "Eggs".
class GameDataStruct {
public:
    // Current level, 1 to 4.
    std::int32_t levelID = 1;
    // Local wall-clock time of the last focus loss, in 100-ns ticks from the start of year 1.
    std::int64_t lastestGameTime = 0;
    // Claws (respawn markers) owned.
    std::int32_t jizhua = 0;
    // Hen upgrade level.
    std::int32_t chickenLevel = 0;
    // The teaching page opens at boot while this is set.
    bool isFirstGame = true;
    LevelSaveData level1Data;
    LevelSaveData level2Data;
    LevelSaveData level4Data;
    LevelSaveData level3Data;

    // The egg count, clamped to 0..max_egg of the current remote settings in both directions;
    // throws std::logic_error before the remote settings are in place.
    std::int32_t Eggs() const;
    void Eggs(std::int32_t value);

    // The record of `levelID`: 2, 3 and 4 their own, every other value level 1's.
    LevelSaveData& GetCurrentLevelSaveData();
    const LevelSaveData& GetCurrentLevelSaveData() const;

    // The next level; after level 4 (or any id above it) level 1 again, with all four level records
    // emptied.
    void NextLevel();

    std::string ToJson() const;
    // The record of a progress text, or nothing for an empty text or JSON null. Starts from the
    // defaults and fills in the keys found ("Eggs" through the clamp). Throws std::runtime_error
    // for text that is not JSON (or nests deeper than ec::JsonText allows) and for a value of the
    // wrong type.
    static std::optional<GameDataStruct> FromJson(const std::string& text);

private:
    std::int32_t eggs = 1;
};

}  // namespace game
