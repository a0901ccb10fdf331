#include "engine/scene/objects/ObjectTable.h"

namespace ec {

ObjectHandle ObjectTable::Add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    if (Resolve(handle) == nullptr) return;
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around so that an empty handle never matches a slot.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
}

}  // namespace ec
