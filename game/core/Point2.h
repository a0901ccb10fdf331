#pragma once

namespace game {

// A 2D point of the progress record, in world units.
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Point2& other) const = default;
};

}  // namespace game
