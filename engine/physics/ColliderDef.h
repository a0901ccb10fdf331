#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsVec2.h"

namespace ec {

enum class ColliderShape { Box, Circle, Polygon, Edge };

// One collider of a body. The shape is given in its own frame, then turned by `angle` and moved by
// `offset` into the body's frame (that is how colliders of child objects sit on their parent's body).
struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    PhysicsVec2 size{1.0f, 1.0f};     // Box: full width and height, both > 0
    float radius = 0.5f;              // Circle: > 0
    std::vector<PhysicsVec2> points;  // Polygon: 3 to 8 points, used as their convex hull
                                      // Edge: 2 or more points of an open, two-sided line strip
    PhysicsVec2 offset;
    float angle = 0.0f;           // degrees
    int layer = 0;                // 0 to 31, filtered by the world's layer matrix
    float friction = 0.4f;        // pairs mix as sqrt(a * b)
    float bounciness = 0.0f;      // restitution; pairs use the larger
    float density = 1.0f;         // mass per square unit; edges have no mass
    bool isTrigger = false;       // reports enter/exit and never pushes
    bool enabled = true;          // a disabled collider has no contacts, no mass and is not seen by queries
    std::uint64_t userValue = 0;  // opaque to the world; handed back in events and hits
};

}  // namespace ec
