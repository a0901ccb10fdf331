#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/SettingDataSheet.h"
#include "game/core/TableRow.h"

namespace game {

// A row of the level table: level id to the level's scene name.
class Level_Data : public TableRow {
public:
    static constexpr const char* TableName = "Level_Data";

    Level_Data(std::int32_t id, std::string path);
    // A row object {"_id": 1, "_path": "Level1"}; throws std::runtime_error naming a missing or
    // mistyped column.
    static Level_Data FromJson(const nlohmann::json& row);

    std::int32_t id() const override { return _id; }
    // The level's scene name, relative to the scene folder, without extension.
    const std::string& path() const { return _path; }
    void OnAfterSerialized() override {}

private:
    std::int32_t _id;
    std::string _path;
};

using SettingData_Level_Data_Sheet = SettingDataSheet<Level_Data>;

}  // namespace game
