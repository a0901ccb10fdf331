#pragma once

#include <cstdint>

#include "engine/physics/PhysicsVec2.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/objects/ObjectHandle.h"
#include "engine/scene/objects/ObjectTable.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

// Internal to the physics components: conversions between scene vectors and the world's, and the
// user values that tie world bodies and colliders to their components. A user value is the
// component's handle, so a destroyed component resolves to null instead of a dangling pointer.
// Handles are never reused for another object, so a value made from a T resolves to that T or null.
inline PhysicsVec2 ToPhysics(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromPhysics(PhysicsVec2 v) { return {v.x, v.y}; }

inline std::uint64_t UserValueOf(const Object& object) { return object.handle().Key(); }

template <class T>
T* FromUserValue(std::uint64_t value) {
    const ObjectHandle handle{static_cast<std::uint32_t>(value >> 32), static_cast<std::uint32_t>(value)};
    return static_cast<T*>(ObjectTable::Resolve(handle));
}

}  // namespace ec
