#pragma once

#include <vector>

#include "engine/physics/PhysicsVec2.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class GameObject;

// Where a collider's object (its local space) sits in its body's frame. The body's frame is the
// body object's world position and rotation, unscaled; between them lie the local transforms of
// the collider's object and its parents below the body object, then the body object's scale.
// Built from local values only, so it does not wobble with the body's world pose. Rotation
// composes by adding angles and scale by multiplying, as in Transform.
class ShapeFrame {
public:
    // `body` must be `collider` itself or one of its parents.
    ShapeFrame(const GameObject& collider, const GameObject& body);

    // A point of the collider's object, in its local units, in the body's frame (world units).
    Vector2 ToBody(Vector2 local) const;
    // Each of `local` moved by `offset`, then ToBody; `out` is resized to match.
    void PointsToBody(const std::vector<Vector2>& local, Vector2 offset, std::vector<PhysicsVec2>& out) const;
    // Rotation of the collider's object in the body's frame, degrees.
    float angle() const { return angle_; }
    // World scale of the collider's object (negative x mirrors).
    Vector2 scale() const { return scale_; }

private:
    const GameObject& collider_;
    const GameObject& body_;
    Vector2 bodyScale_;
    Vector2 scale_;
    float angle_ = 0.0f;
};

}  // namespace ec
