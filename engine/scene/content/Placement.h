#pragma once

#include "engine/scene/values/Vector3.h"

namespace ec {

// Where Instantiate puts a new tree: world position and rotation (degrees about z).
struct Placement {
    Vector3 position;
    float rotation = 0;
};

}  // namespace ec
