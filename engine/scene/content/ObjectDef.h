#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/values/Vector3.h"

namespace ec {

class ComponentType;
class Template;

// One component of a content file: its type and field values (checked against the type table).
// Its implicit moves are noexcept, as nlohmann::json declares its own; the check reports a throw it
// finds inside the library.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct ComponentDef {
    const ComponentType* type = nullptr;
    nlohmann::json fields;  // an object: field name -> value
    std::optional<bool> enabled;
    std::string place;  // JSON place in the file, e.g. "objects[3].components[1]"
};

// One object of a content file, already checked. Either a plain object (properties left unset take
// their defaults) or an instance of a template (set properties and components override the
// template root's).
struct ObjectDef {
    std::string place;
    std::string id;  // its "id" in the file, or empty
    std::shared_ptr<const Template> instanceOf;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<float> rotation;
    std::optional<Vector3> scale;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
};

}  // namespace ec
