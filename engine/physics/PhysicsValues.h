#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsVec2.h"

namespace ec {

// Internal to the physics module: conversions at the Box2D boundary, and the checks that keep values
// Box2D cannot survive (NaN or infinity corrupt its broad-phase tree) out of it.
constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979323846f;

inline b2Vec2 ToB2(PhysicsVec2 v) { return {v.x, v.y}; }
inline PhysicsVec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline void RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) {
        throw std::runtime_error(std::string("PhysicsWorld: ") + what + " must be a finite number");
    }
}

inline void RequireFinite(PhysicsVec2 value, const char* what) {
    RequireFinite(value.x, what);
    RequireFinite(value.y, what);
}

}  // namespace ec
