/*
 * Reads the project file into tables of tags, layers and scenes, and answers lookups from them.
 * Parse starts from a default-constructed config, so the built-in names are there first, then
 * checks one section after another and throws at the first bad entry. Each section may be absent.
 * Unknown names give false, -1 or an empty key, whereas a layer number out of range throws.
 */
#include "engine/scene/content/ProjectConfig.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/ContentFiles.h"
#include "engine/base/JsonText.h"

namespace ec {
namespace {

using nlohmann::json;

std::vector<std::string> TextList(const json& root, const std::string& key, const std::string& source) {
    std::vector<std::string> texts;
    // A missing key counts as an empty list, but a key that is present with null fails the array
    // check below.
    if (!root.contains(key)) return texts;
    const json& list = root[key];
    if (!list.is_array()) throw std::runtime_error(source + ": " + key + ": expected a list of texts");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, on the way out.
            throw std::runtime_error(source + ": " + key + "[" + std::to_string(i) + "]: expected a text");
        texts.push_back(list[i].get<std::string>());
    }
    return texts;
}

}  // namespace

ProjectConfig::ProjectConfig() : tags_{"Untagged"} { layers_[0] = "Default"; }

ProjectConfig ProjectConfig::Parse(const std::string& text, const std::string& source) {
    ProjectConfig config;
    json root;
    try {
        root = JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        throw std::runtime_error(source + ": " + error.what());
    }
    // Needed before the lookups below: contains returns false on a JSON value that is not an
    // object, so a file holding just a list would pass as an empty project.
    if (!root.is_object()) throw std::runtime_error(source + ": expected a JSON object");

    for (const std::string& tag : TextList(root, "tags", source)) {
        if (tag.empty()) throw std::runtime_error(source + ": tags: empty tag name");
        // Repeats are dropped, the built-in tag included: "Player", "Untagged", "Player" leaves
        // "Untagged", "Player".
        if (!config.HasTag(tag)) config.tags_.push_back(tag);
    }

    const std::vector<std::string> layers = TextList(root, "layers", source);
    // Also keeps the loop below inside the fixed-size layers_ array.
    if (layers.size() > LayerCount)
        throw std::runtime_error(source + ": layers: at most " + std::to_string(LayerCount) + " layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A name may already stand at its own index, as "Default" does at 0, but not at another.
        // With "Default", "Water", "Water", LayerIndex finds "Water" at 1 when i is 2, so this
        // throws. A different entry 0 replaces "Default" and frees that name for a later layer.
        if (!layers[i].empty() && config.LayerIndex(layers[i]) >= 0 && config.LayerIndex(layers[i]) != int(i))
            throw std::runtime_error(source + ": layers[" + std::to_string(i) + "]: \"" + layers[i] +
                                     "\" names two layers");
        config.layers_[i] = layers[i];
    }

    if (root.contains("scenes")) {
        const json& scenes = root["scenes"];
        if (!scenes.is_object())
            throw std::runtime_error(source + ": scenes: expected an object of name -> key");
        for (const auto& [name, key] : scenes.items()) {
            if (!key.is_string())
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, on the way out.
                throw std::runtime_error(source + ": scenes." + name + ": expected a content key");
            config.scenes_.emplace(name, key.get<std::string>());
        }
    }
    if (root.contains("firstScene")) {
        if (!root["firstScene"].is_string())
            throw std::runtime_error(source + ": firstScene: expected a text");
        config.firstScene_ = root["firstScene"].get<std::string>();
    }
    // Moved last, since the sections above are read from root.
    config.raw_ = std::move(root);
    return config;
}

ProjectConfig ProjectConfig::Load() { return Parse(ContentFiles::ReadText(ContentKey), ContentKey); }

bool ProjectConfig::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

const std::string& ProjectConfig::LayerName(int layer) const {
    if (layer < 0 || layer >= LayerCount)
        throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
    return layers_[layer];
}

int ProjectConfig::LayerIndex(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so without this an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (layers_[i] == name) return i;
    return -1;
}

std::string ProjectConfig::SceneKey(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto found = scenes_.find(name);
    return found == scenes_.end() ? std::string() : found->second;
}

}  // namespace ec
