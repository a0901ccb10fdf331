/*
 * Converts a level's progress to JSON and back. Writing sends each point through PointJson;
 * reading mirrors it with PointFromJson, which is given the path of the value so that an error
 * says where it lies. Reading stops at the first bad value and returns no partly filled record.
 */
#include "game/core/LevelSaveData.h"

#include <cmath>
#include <stdexcept>

#include "game/core/JsonFields.h"

namespace game {

namespace {

// JSON has no form for infinities and NaN; a physics fault must not make every later save fail,
// so such a coordinate is written as 0.
double Coordinate(float value) { return std::isfinite(value) ? static_cast<double>(value) : 0.0; }

nlohmann::ordered_json PointJson(const Point2& point) {
    return nlohmann::ordered_json{{"x", Coordinate(point.x)}, {"y", Coordinate(point.y)}};
}

// A missing coordinate stays 0, so {"x":2} gives (2, 0), while a null one is present and throws.
Point2 PointFromJson(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + " must be an object with x and y");
    Point2 point;
    if (const auto* x = JsonFields::Find(object, "x")) point.x = JsonFields::AsFloat(*x, where + ".x");
    if (const auto* y = JsonFields::Find(object, "y")) point.y = JsonFields::AsFloat(*y, where + ".y");
    return point;
}

}  // namespace

nlohmann::ordered_json LevelSaveData::ToJson() const {
    auto points = nlohmann::ordered_json::array();
    for (const Point2& point : deathPoints) {
        points.push_back(PointJson(point));
    }
    // ordered_json keeps insertion order, so deathPoints is written before respawnPoint.
    return nlohmann::ordered_json{{"deathPoints", std::move(points)},
                                  {"respawnPoint", PointJson(respawnPoint)}};
}

LevelSaveData LevelSaveData::FromJson(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + " must be an object");
    LevelSaveData data;
    if (const auto* points = JsonFields::Find(object, "deathPoints")) {
        if (!points->is_array()) throw std::runtime_error(where + ".deathPoints must be an array");
        // The index becomes part of the name, so a text as x of the third point is reported under
        // deathPoints[2].x.
        for (std::size_t i = 0; i < points->size(); ++i) {
            data.deathPoints.push_back(
                PointFromJson((*points)[i], where + ".deathPoints[" + std::to_string(i) + "]"));
        }
    }
    if (const auto* respawn = JsonFields::Find(object, "respawnPoint")) {
        data.respawnPoint = PointFromJson(*respawn, where + ".respawnPoint");
    }
    return data;
}

}  // namespace game
