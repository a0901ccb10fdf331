#pragma once

#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsVec2.h"

namespace ec {

// The first collider a box cast meets: it names the collider the way a contact side does.
struct CastHit : ContactSide {
    PhysicsVec2 point;      // world point where the box touches the collider
    PhysicsVec2 normal;     // collider surface normal there, pointing back at the box
    float distance = 0.0f;  // travel of the box until it touches
    float fraction = 0.0f;  // distance / cast distance (0 when the cast distance is 0)
};

}  // namespace ec
