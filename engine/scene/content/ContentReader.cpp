/*
 * Turns the JSON text of a scene or template into ObjectDef trees, checking as it goes and
 * throwing ContentError at the first fault. ReadScene and ReadTemplate set source_ for the
 * messages, then ReadObject descends through children and components, passing along a place string
 * that grows with the depth. A template instance takes its own path through ReadInstance, which
 * gets the template from the cache and reads only overrides. Ids and references are gathered on
 * the way in ids_ and references_, and compared by CheckReferences once the whole text is read.
 */
#include "engine/scene/content/ContentReader.h"

#include <exception>

#include "engine/base/JsonText.h"
#include "engine/scene/content/ContentError.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/types/ComponentType.h"
#include "engine/scene/types/FieldError.h"

namespace ec {
namespace {

using nlohmann::json;

// With an empty place, as at a template's root, the key stands alone: "name", not ".name".
std::string Join(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
}

std::string Index(const std::string& place, std::size_t i) { return place + "[" + std::to_string(i) + "]"; }

// Has to pass before ToVector, which reads the first two elements unchecked.
bool IsVector(const json& value) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
    for (const json& v : value)
        if (!v.is_number()) return false;
    return true;
}

// The caller picks the z of a two-number vector: [2, 3] becomes (2, 3, 0) as a position but (2, 3,
// 1) as a scale.
Vector3 ToVector(const json& value, float missingZ) {
    return {value[0].get<float>(), value[1].get<float>(),
            value.size() > 2 ? value[2].get<float>() : missingZ};
}

// True when the tree `def` makes has a component of exactly `type` on its root.
bool RootHas(const ObjectDef& def, const ComponentType& type) {
    for (const ComponentDef& component : def.components)
        if (component.type == &type) return true;
    // A template's root may itself be an instance of another template, so the search follows the
    // chain down until a root has the type or is no instance.
    return def.instanceOf && RootHas(def.instanceOf->root(), type);
}

}  // namespace

ContentReader::ContentReader(TemplateCache& templates, std::vector<std::string>& loading)
    : templates_(templates), project_(templates.project()), loading_(loading) {}

// Callers count on this not returning: they go on to use the value they have just tested. A fault
// in a nested property reads "Level1.scene: objects[3].name: expected a text"; with an empty place
// only the source precedes the message.
void ContentReader::Fail(const std::string& place, const std::string& message) const {
    throw ContentError(source_ + ": " + (place.empty() ? message : place + ": " + message));
}

json ContentReader::Parse(const std::string& text) {
    try {
        return JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        Fail("", error.what());
    }
}

std::vector<ObjectDef> ContentReader::ReadScene(const std::string& text, const std::string& source) {
    source_ = source;
    const json root = Parse(text);
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        Fail("", "expected {\"objects\": [...]}");
    for (const auto& [key, value] : root.items())
        if (key != "objects") Fail("", "unknown key \"" + key + "\"");
    std::vector<ObjectDef> objects;
    const json& list = root["objects"];
    for (std::size_t i = 0; i < list.size(); ++i) objects.push_back(ReadObject(list[i], Index("objects", i)));
    // Runs after the loop so that a field may refer to an object further down the list. Nothing
    // here empties ids_ or references_, so texts read by the same reader would share one set of
    // ids.
    CheckReferences();
    return objects;
}

ObjectDef ContentReader::ReadTemplate(const std::string& text, const std::string& source) {
    source_ = source;
    ObjectDef root = ReadObject(Parse(text), "");
    CheckReferences();
    return root;
}

ObjectDef ContentReader::ReadObject(const json& value, const std::string& place) {
    if (!value.is_object()) Fail(place, "expected an object");
    ObjectDef def;
    def.place = place;
    // The "template" key alone decides the form. An instance may not have "components" or
    // "children" of its own beside it.
    if (value.contains("template")) {
        ReadInstance(value, place, def);
        return def;
    }
    for (const auto& [key, v] : value.items()) {
        const std::string at = Join(place, key);
        if (key == "id") {
            NoteId(v, at, def);
        } else if (key == "components") {
            if (!v.is_array()) Fail(at, "expected a list");
            for (std::size_t i = 0; i < v.size(); ++i)
                def.components.push_back(ReadComponent(v[i], Index(at, i)));
        } else if (key == "children") {
            if (!v.is_array()) Fail(at, "expected a list");
            for (std::size_t i = 0; i < v.size(); ++i) def.children.push_back(ReadObject(v[i], Index(at, i)));
        } else {
            ReadProperty(key, v, at, def);
        }
    }
    return def;
}

void ContentReader::ReadInstance(const json& value, const std::string& place, ObjectDef& def) {
    const std::string templateAt = Join(place, "template");
    if (!value["template"].is_string()) Fail(templateAt, "expected a content key");
    // Each nested template is read, built and copied recursively: the chain stays short.
    if (loading_.size() >= kMaxTemplateNesting)
        Fail(templateAt, "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
    // Comes before the loop over the keys because ReadOverride searches def.instanceOf. The loop
    // cannot be relied on for that order: nlohmann::json iterates an object's keys sorted, so
    // "overrides" comes before "template".
    try {
        def.instanceOf = templates_.Get(value["template"].get<std::string>(), loading_);
    } catch (const std::exception& error) {
        // Rethrown with this instance's place, so the message also tells which object asked for
        // the template.
        Fail(templateAt, error.what());
    }
    for (const auto& [key, v] : value.items()) {
        const std::string at = Join(place, key);
        if (key == "template") continue;
        if (key == "id") {
            NoteId(v, at, def);
        } else if (key == "overrides") {
            if (!v.is_object()) Fail(at, "expected an object");
            for (const auto& [property, override] : v.items()) {
                const std::string overrideAt = Join(at, property);
                // Properties are overridden with the same keys and checks as on a plain object.
                // Only "components" differs: here it is an object keyed by type name, not a list.
                if (property != "components") {
                    ReadProperty(property, override, overrideAt, def);
                    continue;
                }
                if (!override.is_object()) Fail(overrideAt, "expected an object of type name -> fields");
                // {"Mover": {"speed": 3}} adds one ComponentDef of type Mover that holds just
                // speed; for an instance, def.components lists changes to the root's components,
                // not new ones.
                for (const auto& [typeName, fields] : override.items())
                    def.components.push_back(ReadOverride(def, typeName, fields, Join(overrideAt, typeName)));
            }
        } else {
            Fail(at, "a template instance has only \"template\", \"id\" and \"overrides\"");
        }
    }
}

// Shared by plain objects and instance overrides. Only keys present in the JSON reach def, and a
// key not known here fails, which also catches misspelt keys of a plain object.
void ContentReader::ReadProperty(const std::string& key, const json& value, const std::string& place,
                                 ObjectDef& def) {
    if (key == "name") {
        if (!value.is_string()) Fail(place, "expected a text");
        def.name = value.get<std::string>();
    } else if (key == "tag") {
        if (!value.is_string()) Fail(place, "expected a text");
        if (!project_.HasTag(value.get<std::string>()))
            Fail(place, "tag \"" + value.get<std::string>() + "\" is not defined in project.json");
        def.tag = value.get<std::string>();
    } else if (key == "layer") {
        if (value.is_string()) {
            // A negative index means that the project defines no layer of this name.
            const int layer = project_.LayerIndex(value.get<std::string>());
            if (layer < 0)
                Fail(place, "layer \"" + value.get<std::string>() + "\" is not defined in project.json");
            def.layer = layer;
        } else if (value.is_number_integer() && value.get<int>() >= 0 &&
                   value.get<int>() < ProjectConfig::LayerCount) {
            def.layer = value.get<int>();
        } else {
            Fail(place, "expected a layer name or a number 0..31");
        }
    } else if (key == "active") {
        if (!value.is_boolean()) Fail(place, "expected true or false");
        def.active = value.get<bool>();
    } else if (key == "position") {
        if (!IsVector(value)) Fail(place, "expected [x, y] or [x, y, z]");
        def.position = ToVector(value, 0.0f);
    } else if (key == "rotation") {
        if (!value.is_number()) Fail(place, "expected a number (degrees)");
        def.rotation = value.get<float>();
    } else if (key == "scale") {
        if (!IsVector(value)) Fail(place, "expected [x, y] or [x, y, z]");
        def.scale = ToVector(value, 1.0f);
    } else {
        Fail(place, "unknown key");
    }
}

ComponentDef ContentReader::ReadComponent(const json& value, const std::string& place) {
    if (!value.is_object()) Fail(place, "expected an object");
    if (!value.contains("type") || !value["type"].is_string())
        Fail(Join(place, "type"), "expected a component type name");
    const std::string typeName = value["type"].get<std::string>();
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) Fail(Join(place, "type"), "unknown component type \"" + typeName + "\"");
    // Checked while reading, so that the error can still name the file and the place.
    if (!type->CanCreate()) Fail(Join(place, "type"), "component type \"" + typeName + "\" is abstract");
    ComponentDef def;
    def.type = type;
    def.place = place;
    // A default json value is null; this makes fields an empty object even for a component that
    // sets none.
    def.fields = json::object();
    for (const auto& [key, v] : value.items())
        if (key != "type") ReadField(*type, key, v, place, def);
    return def;
}

// Unlike ReadComponent, this does not ask CanCreate: the override changes a component that the
// template's root already has. The type must match exactly, so naming a base type fails.
ComponentDef ContentReader::ReadOverride(const ObjectDef& target, const std::string& typeName,
                                         const json& value, const std::string& place) {
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) Fail(place, "unknown component type \"" + typeName + "\"");
    if (!RootHas(target, *type)) Fail(place, "the template's root has no " + typeName + " component");
    if (!value.is_object()) Fail(place, "expected an object of field name -> value");
    ComponentDef def;
    def.type = type;
    def.place = place;
    def.fields = json::object();
    for (const auto& [key, v] : value.items()) ReadField(*type, key, v, place, def);
    return def;
}

void ContentReader::ReadField(const ComponentType& type, const std::string& key, const json& value,
                              const std::string& place, ComponentDef& def) {
    const std::string at = Join(place, key);
    // Handled before the field lookup because it goes to def.enabled, not into fields; a type's
    // own field called "enabled" could not be reached from here.
    if (key == "enabled") {
        if (!value.is_boolean()) Fail(at, "expected true or false");
        def.enabled = value.get<bool>();
        return;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) Fail(at, type.name() + " has no field \"" + key + "\"");
    std::vector<std::string> ids;
    try {
        field->access->Check(value, ids);
    } catch (const FieldError& error) {
        // Does not go through Fail, since error.At already puts the place into the message.
        throw ContentError(source_ + ": " + error.At(at));
    }
    // Kept with the place of the field, because whether the id exists can be told only after the
    // last object is read.
    for (std::string& id : ids) references_.emplace_back(std::move(id), at);
    def.fields[key] = value;
}

void ContentReader::NoteId(const json& value, const std::string& place, ObjectDef& def) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(place, "expected a text");
    def.id = value.get<std::string>();
    // emplace leaves an existing entry alone, so on a duplicate the message can name both places:
    // the new one and the one that used the id first.
    auto [existing, added] = ids_.emplace(def.id, place);
    if (!added) Fail(place, "id \"" + def.id + "\" is already used at " + existing->second);
}

void ContentReader::CheckReferences() const {
    for (const auto& [id, place] : references_)
        if (!ids_.count(id)) Fail(place, "no object with id \"" + id + "\"");
}

}  // namespace ec
