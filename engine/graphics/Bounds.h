#pragma once

#include <algorithm>

#include "engine/scene/values/Vector2.h"

namespace ec {

// An axis-aligned box in world units: a renderer's extent or a camera's view.
struct Bounds {
    Vector2 min;
    Vector2 max;

    // The box of one point (zero size).
    static constexpr Bounds At(Vector2 point) { return {point, point}; }

    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    constexpr Vector2 size() const { return max - min; }
    constexpr Vector2 extents() const { return (max - min) * 0.5f; }

    // Grows the box to hold the point.
    void Encapsulate(Vector2 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    void Expand(float margin) {
        min -= Vector2{margin, margin};
        max += Vector2{margin, margin};
    }
    // True when the boxes share some area: boxes that only touch along an edge, and boxes of no
    // area, do not intersect.
    constexpr bool Intersects(const Bounds& other) const {
        return std::max(min.x, other.min.x) < std::min(max.x, other.max.x) &&
               std::max(min.y, other.min.y) < std::min(max.y, other.max.y);
    }
    constexpr bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace ec
