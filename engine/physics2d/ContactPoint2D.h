#pragma once

#include "engine/scene/values/Vector2.h"

namespace ec {

// One point where two colliders touch, in world units. The normal is a unit vector that points
// from the other collider towards the one receiving the notification.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

}  // namespace ec
