#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/content/ProjectConfig.h"

namespace ec {

class Template;

// Templates by content key, read once and kept for the run. Safe from any thread (scene files are
// parsed on the background pool).
class TemplateCache {
public:
    explicit TemplateCache(ProjectConfig project) : project_(std::move(project)) {}

    const ProjectConfig& project() const { return project_; }

    // Throws ContentError naming the file and place of the first problem, or std::runtime_error
    // naming the key when the file is missing.
    std::shared_ptr<const Template> Get(const std::string& key);
    // As Get, inside a read that is already loading the keys in `loading` (to report cycles).
    std::shared_ptr<const Template> Get(const std::string& key, std::vector<std::string>& loading);
    // The template of `key` made from `text` already read (the cached one if there is one).
    std::shared_ptr<const Template> Get(const std::string& key, const std::string& text);

private:
    std::shared_ptr<const Template> Read(const std::string& key, const std::string* text,
                                         std::vector<std::string>& loading);

    ProjectConfig project_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Template>> loaded_;
};

}  // namespace ec
