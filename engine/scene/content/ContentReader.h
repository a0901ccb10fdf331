#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/content/ObjectDef.h"

namespace ec {

class ComponentType;
class ProjectConfig;
class TemplateCache;

// Reads scene and template files (format in docs/content.md) into checked object definitions: every
// type, field, tag, layer and reference is checked before anything is built. Errors are
// ContentError "<file>: <JSON place>: <problem>". One reader reads one file.
class ContentReader {
public:
    // Templates inside templates, the outermost counted; real content nests two or three.
    static constexpr std::size_t kMaxTemplateNesting = 16;

    // Nested templates come from `templates`; `loading` lists the template files being read
    // around this one (to report a template that includes itself).
    ContentReader(TemplateCache& templates, std::vector<std::string>& loading);

    // A scene file: {"objects": [...]}.
    std::vector<ObjectDef> ReadScene(const std::string& text, const std::string& source);
    // A template file: one object (plain or itself a template instance).
    ObjectDef ReadTemplate(const std::string& text, const std::string& source);

private:
    nlohmann::json Parse(const std::string& text);
    ObjectDef ReadObject(const nlohmann::json& value, const std::string& place);
    void ReadInstance(const nlohmann::json& value, const std::string& place, ObjectDef& def);
    void ReadProperty(const std::string& key, const nlohmann::json& value, const std::string& place,
                      ObjectDef& def);
    ComponentDef ReadComponent(const nlohmann::json& value, const std::string& place);
    ComponentDef ReadOverride(const ObjectDef& target, const std::string& typeName,
                              const nlohmann::json& value, const std::string& place);
    void ReadField(const ComponentType& type, const std::string& key, const nlohmann::json& value,
                   const std::string& place, ComponentDef& def);
    void NoteId(const nlohmann::json& value, const std::string& place, ObjectDef& def);
    void CheckReferences() const;
    [[noreturn]] void Fail(const std::string& place, const std::string& message) const;

    TemplateCache& templates_;
    const ProjectConfig& project_;
    std::vector<std::string>& loading_;
    std::string source_;
    std::map<std::string, std::string> ids_;                       // id -> place that defines it
    std::vector<std::pair<std::string, std::string>> references_;  // id, place that uses it
};

}  // namespace ec
