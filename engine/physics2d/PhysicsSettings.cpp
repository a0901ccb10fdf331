/*
 * Reads the optional "physics" section of the project's JSON into a settings value, starting from
 * the defaults and overwriting what the section names. Reading is strict: a wrong shape, unknown
 * layer or unknown key throws through Fail, with the path of the offending value built up on the
 * way down.
 */
#include "engine/physics2d/PhysicsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/content/ProjectConfig.h"

namespace ec {
namespace {

using nlohmann::json;

// Marked noreturn so that ReadLayer may end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& place, const std::string& problem) {
    throw std::runtime_error(std::string(ProjectConfig::ContentKey) + ": " + place + ": " + problem);
}

// The type test comes first because get<double>() throws the JSON library's own error on a
// non-number, which would lack the place.
bool IsFiniteNumber(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

int ReadLayer(const ProjectConfig& project, const json& value, const std::string& place) {
    if (value.is_string()) {
        const int layer = project.LayerIndex(value.get<std::string>());
        if (layer < 0)
            Fail(place, "layer \"" + value.get<std::string>() + "\" is not defined in project.json");
        return layer;
    }
    if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < ProjectConfig::LayerCount)
        return value.get<int>();
    Fail(place, "expected a layer name or a number 0..31");
}

}  // namespace

PhysicsSettings PhysicsSettings::FromProject(const ProjectConfig& project) {
    PhysicsSettings settings;
    const json& raw = project.raw();
    // A project without the section is valid and gets default gravity and no rules.
    if (!raw.is_object() || !raw.contains("physics")) return settings;
    const json& section = raw["physics"];
    if (!section.is_object()) Fail("physics", "expected an object");
    for (const auto& [key, value] : section.items()) {
        const std::string place = "physics." + key;
        if (key == "gravity") {
            if (!value.is_array() || value.size() != 2 || !IsFiniteNumber(value[0]) ||
                !IsFiniteNumber(value[1]))
                Fail(place, "expected [x, y]");
            settings.gravity = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "layerCollisions") {
            if (!value.is_array()) Fail(place, "expected a list of [layer, layer, true or false]");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const json& rule = value[i];
                // The second layer of the third rule is reported as physics.layerCollisions[2][1].
                const std::string at = place + "[" + std::to_string(i) + "]";
                if (!rule.is_array() || rule.size() != 3 || !rule[2].is_boolean())
                    Fail(at, "expected [layer, layer, true or false]");
                // Braced initialisers are evaluated left to right, so the first bad layer is the
                // one reported. Rules keep their file order, in which PhysicsSystem applies them.
                settings.layerCollisions.push_back({ReadLayer(project, rule[0], at + "[0]"),
                                                    ReadLayer(project, rule[1], at + "[1]"),
                                                    rule[2].get<bool>()});
            }
        } else {
            Fail(place, "unknown key");
        }
    }
    return settings;
}

}  // namespace ec
