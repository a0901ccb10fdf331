#pragma once

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ec {

// The content's project file (content key "project.json"): tag names, layer names (index = layer
// number), scene names -> content keys, the first scene. Other keys are kept for the modules that
// read them (physics' layer matrix, input).
class ProjectConfig {
public:
    static constexpr int LayerCount = 32;
    static constexpr const char* ContentKey = "project.json";

    // Only the built-in "Untagged" tag and the "Default" layer.
    ProjectConfig();

    // Throws std::runtime_error naming `source` and the JSON place of a bad entry.
    static ProjectConfig Parse(const std::string& text, const std::string& source);
    // Reads ContentKey through ContentFiles.
    static ProjectConfig Load();

    const std::vector<std::string>& tags() const { return tags_; }
    bool HasTag(std::string_view tag) const;

    // Empty for unnamed layers; throws std::out_of_range outside 0..31.
    const std::string& LayerName(int layer) const;
    // -1 when no layer has that name.
    int LayerIndex(std::string_view name) const;

    // The content key of a scene name, or empty when unknown.
    std::string SceneKey(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& scenes() const { return scenes_; }
    const std::string& firstScene() const { return firstScene_; }

    const nlohmann::json& raw() const { return raw_; }

private:
    std::vector<std::string> tags_;
    std::array<std::string, LayerCount> layers_;
    std::map<std::string, std::string, std::less<>> scenes_;
    std::string firstScene_;
    nlohmann::json raw_;
};

}  // namespace ec
