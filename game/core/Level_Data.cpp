/*
 * Builds a level-table row from JSON; both columns are required, and the path is taken by value
 * and moved into the row.
 */
#include "game/core/Level_Data.h"

#include <utility>

#include "game/core/JsonFields.h"

namespace game {

Level_Data::Level_Data(std::int32_t id, std::string path) : _id(id), _path(std::move(path)) {}

Level_Data Level_Data::FromJson(const nlohmann::json& row) {
    return Level_Data(JsonFields::AsInt32(JsonFields::Require(row, "_id"), "_id"),
                      JsonFields::AsString(JsonFields::Require(row, "_path"), "_path"));
}

}  // namespace game
