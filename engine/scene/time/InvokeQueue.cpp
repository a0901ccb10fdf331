/*
 * Keeps delayed calls sorted by due time and makes the due ones through the world's CallHook. An
 * entry sits in entries_ until RunDue moves it to due_, where it stays while that batch is called,
 * so Has and both Cancel overloads look in both vectors. A component's pendingInvokes_ counts its
 * uncalled entries across the two, and each path that calls or drops one lowers it.
 */
#include "engine/scene/time/InvokeQueue.h"

#include <algorithm>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Operation.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

// Game time is a sum of frame times; a call due up to this rounding runs in this frame.
constexpr double DueTolerance = 1e-6;

}  // namespace

void InvokeQueue::Add(Component& target, const Operation& operation, double due) {
    const Entry entry{due, nextOrder_++, &target, &operation};
    // Equal due times go behind those already queued, because order only grows: adding 2.0 to 1.0,
    // 2.0, 3.0 lands just before 3.0.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    entries_.insert(at, entry);
    ++target.pendingInvokes_;
}

void InvokeQueue::RunDue(double now, World& world) {
    std::size_t count = 0;
    while (count < entries_.size() && entries_[count].due <= now + DueTolerance) ++count;
    if (count == 0) return;
    // The batch leaves entries_ before any call, since a called operation may Add or Cancel and so
    // shift that vector.
    due_.assign(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    for (Entry& entry : due_) {
        Component* target = entry.target;
        if (!target) continue;
        // Cleared before the call, so a Cancel made by the operation itself cannot lower the count
        // a second time.
        entry.target = nullptr;
        --target->pendingInvokes_;
        world.CallHook(*target, entry.operation->name.c_str(), [&] { entry.operation->Call(*target, {}); });
    }
    due_.clear();
}

bool InvokeQueue::Has(const Component& target, std::string_view operation) const {
    auto matches = [&](const Entry& e) { return e.target == &target && e.operation->name == operation; };
    return std::any_of(entries_.begin(), entries_.end(), matches) ||
           std::any_of(due_.begin(), due_.end(), matches);
}

template <class Match>
void InvokeQueue::CancelWhere(Component& target, Match&& match) {
    if (target.pendingInvokes_ == 0) return;
    for (Entry& entry : due_) {
        if (entry.target == &target && match(entry)) {
            // Nulled rather than erased, as RunDue may be iterating over due_ right now.
            entry.target = nullptr;
            --target.pendingInvokes_;
        }
    }
    auto end = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        if (entry.target != &target || !match(entry)) return false;
        --target.pendingInvokes_;
        return true;
    });
    entries_.erase(end, entries_.end());
}

void InvokeQueue::Cancel(Component& target) {
    CancelWhere(target, [](const Entry&) { return true; });
}

void InvokeQueue::Cancel(Component& target, std::string_view operation) {
    CancelWhere(target, [operation](const Entry& entry) { return entry.operation->name == operation; });
}

}  // namespace ec
