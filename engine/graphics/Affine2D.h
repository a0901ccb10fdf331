#pragma once

#include "engine/scene/values/Vector2.h"

namespace ec {

class Transform;

// A 2D affine map (x' = m00 x + m01 y + tx, y' = m10 x + m11 y + ty): an object's local-to-world
// mapping in the plane, made in one walk up the parents with one sine and cosine per turned level.
// Gives the same points as Transform::TransformPoint (x, y only).
struct Affine2D {
    float m00 = 1;
    float m01 = 0;
    float m10 = 0;
    float m11 = 1;
    float tx = 0;
    float ty = 0;

    static Affine2D Of(const Transform& transform);

    constexpr Vector2 Point(Vector2 p) const {
        return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty};
    }
    constexpr Vector2 Direction(Vector2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    // This map applied after `inner`.
    constexpr Affine2D After(const Affine2D& inner) const {
        return {m00 * inner.m00 + m01 * inner.m10,    m00 * inner.m01 + m01 * inner.m11,
                m10 * inner.m00 + m11 * inner.m10,    m10 * inner.m01 + m11 * inner.m11,
                m00 * inner.tx + m01 * inner.ty + tx, m10 * inner.tx + m11 * inner.ty + ty};
    }
};

}  // namespace ec
