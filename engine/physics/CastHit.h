#pragma once

#include <cstdint>

#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsVec2.h"

namespace ec {

// The first collider a box cast meets.
struct CastHit {
    ColliderId collider;
    BodyId body;
    std::uint64_t colliderUserValue = 0;
    std::uint64_t bodyUserValue = 0;
    int layer = 0;
    PhysicsVec2 point;      // world point where the box touches the collider
    PhysicsVec2 normal;     // collider surface normal there, pointing back at the box
    float distance = 0.0f;  // travel of the box until it touches
    float fraction = 0.0f;  // distance / cast distance (0 when the cast distance is 0)
};

}  // namespace ec
