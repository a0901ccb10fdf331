#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/scene/objects/Object.h"

namespace ec {

// Original object -> its copy, for every object and component of a copied tree; references to
// anything outside the tree are left as they are.
class RefRemap {
public:
    void Add(const Object& original, Object& copy) { map_[original.handle().Key()] = &copy; }
    // The copy of `original`, or null when it lies outside the copied tree.
    Object* Find(ObjectHandle original) const {
        auto it = map_.find(original.Key());
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::uint64_t, Object*> map_;
};

}  // namespace ec
