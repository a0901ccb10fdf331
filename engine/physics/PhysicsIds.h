#pragma once

#include <cstdint>

namespace ec {

// Handles into a PhysicsWorld: a table index plus the generation of that slot. Destroying the object
// moves the slot's generation on, so an old handle reads as invalid even after the slot is reused.
// A default-made handle is null and never valid.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

}  // namespace ec
