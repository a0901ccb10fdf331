#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/objects/ObjectHandle.h"

namespace ec {

class Object;

// The process-wide table behind every Ref: a slot per live object and a generation counter per
// slot. Main thread only. Engines made one after another share it; handles never repeat because a
// slot's generation only grows.
class ObjectTable {
public:
    static ObjectHandle Add(Object* object);
    // Ends the handle: later Resolve calls with it return null. Removing an empty or stale handle does
    // nothing.
    static void Remove(ObjectHandle handle);

    static Object* Resolve(ObjectHandle handle) {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

    // Live handles, for tests that check nothing leaks between engines.
    static std::size_t LiveCount() { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    inline static std::vector<Slot> slots_;
    inline static std::vector<std::uint32_t> free_;
};

}  // namespace ec
