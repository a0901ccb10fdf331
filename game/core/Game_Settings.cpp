/*
 * Builds one settings-table row from a JSON object: FromJson requires all five columns and hands
 * them to the constructor, so a bad column throws before a row exists.
 */
#include "game/core/Game_Settings.h"

#include "game/core/JsonFields.h"

namespace game {

Game_Settings::Game_Settings(std::int32_t id, std::int32_t restoreLifeTime, std::int32_t maxLife,
                             float levelAdded, std::int32_t jizhuaPread)
    : _id(id),
      _restore_life_time(restoreLifeTime),
      _max_life(maxLife),
      _level_added(levelAdded),
      _jizhua_pread(jizhuaPread) {}

Game_Settings Game_Settings::FromJson(const nlohmann::json& row) {
    const auto integer = [&row](const char* column) {
        return JsonFields::AsInt32(JsonFields::Require(row, column), column);
    };
    // The order in which arguments are evaluated is unspecified, so with several bad columns the
    // error may name any one of them.
    return Game_Settings(integer("_id"), integer("_restore_life_time"), integer("_max_life"),
                         JsonFields::AsFloat(JsonFields::Require(row, "_level_added"), "_level_added"),
                         integer("_jizhua_pread"));
}

}  // namespace game
