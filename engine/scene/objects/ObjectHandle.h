#pragma once

#include <cstdint>

namespace ec {

// Names a slot of the ObjectTable and the generation it had when the object was added: once the
// object is destroyed the slot's generation moves on and the handle resolves to nothing.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    constexpr bool IsEmpty() const { return generation == 0; }
    constexpr bool operator==(const ObjectHandle&) const = default;
    constexpr std::uint64_t Key() const { return (std::uint64_t(index) << 32) | generation; }
};

}  // namespace ec
