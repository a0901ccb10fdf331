/*
 * Component-wise arithmetic on three floats. A Vector2 converts to a Vector3 implicitly but not
 * the other way, so adding a Vector2 to a Vector3 keeps z, and going back to 2D takes an explicit
 * xy().
 */
#pragma once

#include <cmath>

#include "engine/scene/values/Vector2.h"

namespace ec {

// A position in world units; z orders drawing and is otherwise carried along.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Implicit: a 2D point is a position at z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Depth counts here: (0, 0, 0) to (3, 4, 12) is 13, while the distance between their xy()
    // parts is 5.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Unclamped, and z is blended too: t = 1.5 goes half the span past b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace ec
