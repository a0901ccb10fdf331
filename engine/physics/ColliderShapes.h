#pragma once

#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "engine/physics/ColliderDef.h"

namespace ec {

// Internal to the physics module: the Box2D shapes of one collider, in its body's frame.
using FixtureShape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

// Throws std::runtime_error naming the problem when the definition cannot become Box2D fixtures
// (layer out of range, non-finite or negative values, degenerate shapes, too many polygon points).
std::vector<FixtureShape> BuildColliderShapes(const ColliderDef& def);

const b2Shape& ShapeOf(const FixtureShape& shape);

}  // namespace ec
