#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/content/RefResolver.h"

namespace ec {

// The objects of one content file by "id", while that file's trees are built.
class IdScope final : public RefResolver {
public:
    void Add(const std::string& id, GameObject& object) { objects_[id] = &object; }
    GameObject* FindById(const std::string& id) const override {
        auto found = objects_.find(id);
        return found == objects_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, GameObject*> objects_;
};

}  // namespace ec
