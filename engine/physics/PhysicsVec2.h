#pragma once

namespace ec {

// A point or a vector in world units. One world unit is one Box2D metre.
struct PhysicsVec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const PhysicsVec2&, const PhysicsVec2&) = default;
};

}  // namespace ec
