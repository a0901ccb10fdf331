#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/core/SettingDataSheet.h"
#include "game/core/TableRow.h"

namespace game {

// A row of the settings table. Loaded with the others; the game's tuning comes from the remote
// settings instead.
class Game_Settings : public TableRow {
public:
    static constexpr const char* TableName = "Game_Settings";

    Game_Settings(std::int32_t id, std::int32_t restoreLifeTime, std::int32_t maxLife, float levelAdded,
                  std::int32_t jizhuaPread);
    // A row object with the columns _id, _restore_life_time, _max_life, _level_added and
    // _jizhua_pread; throws std::runtime_error naming a missing or mistyped column.
    static Game_Settings FromJson(const nlohmann::json& row);

    std::int32_t id() const override { return _id; }
    std::int32_t restore_life_time() const { return _restore_life_time; }
    std::int32_t max_life() const { return _max_life; }
    float level_added() const { return _level_added; }
    std::int32_t jizhua_pread() const { return _jizhua_pread; }
    void OnAfterSerialized() override {}

private:
    std::int32_t _id;
    std::int32_t _restore_life_time;
    std::int32_t _max_life;
    float _level_added;
    std::int32_t _jizhua_pread;
};

using SettingData_Game_Settings_Sheet = SettingDataSheet<Game_Settings>;

}  // namespace game
