#include "engine/scene/time/StepList.h"

#include "engine/scene/objects/Component.h"

namespace ec {

// A component's slot is its index + 1 in items_ followed by joining_; 0 means not listed.

bool StepList::Contains(const Component& component) const { return component.stepSlots_[slot_] != 0; }

void StepList::Add(Component& component) {
    if (Contains(component)) return;
    std::vector<Component*>& into = running_ > 0 ? joining_ : items_;
    into.push_back(&component);
    component.stepSlots_[slot_] =
        static_cast<std::uint32_t>(items_.size() + (running_ > 0 ? joining_.size() : 0));
}

void StepList::Remove(Component& component) {
    std::uint32_t& slot = component.stepSlots_[slot_];
    if (slot == 0) return;
    if (slot <= items_.size())
        items_[slot - 1] = nullptr;
    else
        joining_[slot - 1 - items_.size()] = nullptr;
    slot = 0;
    ++holes_;
}

void StepList::Merge() {
    // Slots of joining components already count on from the end of items_.
    items_.insert(items_.end(), joining_.begin(), joining_.end());
    joining_.clear();
}

void StepList::Compact() {
    std::size_t kept = 0;
    for (Component* component : items_) {
        if (!component) continue;
        items_[kept++] = component;
        component->stepSlots_[slot_] = static_cast<std::uint32_t>(kept);
    }
    items_.resize(kept);
    holes_ = 0;
}

}  // namespace ec
