#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/Point2.h"

namespace game {

// One level's part of the progress record.
class LevelSaveData {
public:
    // Where the egg broke, one entry per break, in order.
    std::vector<Point2> deathPoints;
    // Where the hen restarts; (0, 0) means none.
    Point2 respawnPoint;

    // {"deathPoints":[{"x":..,"y":..},...],"respawnPoint":{"x":..,"y":..}}. Every float is written
    // as the double of the same value, which reads back to the same float.
    nlohmann::ordered_json ToJson() const;
    // Missing keys keep their defaults, other keys are ignored; throws std::runtime_error naming
    // `where` and the key for a value of the wrong type.
    static LevelSaveData FromJson(const nlohmann::json& object, const std::string& where);
};

}  // namespace game
