/*
 * Tracks current contacts in one list, where an entry stays through the frame of its release so
 * that its up edge can be read, and is dropped by the next BeginFrame.
 */
#include "engine/input/Pointers.h"

#include <algorithm>
#include <utility>

namespace ec {

void Pointers::BeginFrame() {
    // remove_if keeps the order of the remaining pointers, which Active() promises.
    active_.erase(
        std::remove_if(active_.begin(), active_.end(), [](const Pointer& p) { return !p.state.held; }),
        active_.end());
    for (Pointer& pointer : active_) pointer.state.ClearEdges();
}

void Pointers::Event(PointerId id, PointerPhase phase, PointerPosition position) {
    if (id == mouseId) mouse_ = position;
    Pointer* pointer = FindActive(id);
    if (phase == PointerPhase::Down) {
        // A pointer released and pressed again within one frame reuses its entry, so an id never
        // appears twice.
        if (!pointer) pointer = &active_.emplace_back(Pointer{id, position, {}});
        pointer->position = position;
        // Moves and ups without a held contact change nothing in the list.
        pointer->state.Press();
    } else if (pointer && pointer->state.held) {
        pointer->position = position;
        if (phase == PointerPhase::Up) pointer->state.Release();
    }
}

void Pointers::ReleaseAll() {
    for (Pointer& pointer : active_) pointer.state.Release();
}

const Pointer* Pointers::Find(PointerId id) const {
    for (const Pointer& pointer : active_)
        if (pointer.id == id) return &pointer;
    return nullptr;
}

Pointer* Pointers::FindActive(PointerId id) { return const_cast<Pointer*>(std::as_const(*this).Find(id)); }

bool Pointers::AnyDown() const {
    for (const Pointer& pointer : active_)
        if (pointer.state.down) return true;
    return false;
}

}  // namespace ec
