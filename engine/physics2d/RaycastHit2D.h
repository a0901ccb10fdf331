#pragma once

#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class GameObject;
class Transform;

// The first collider a cast meets, or nothing (false). The references read as null once their
// target is destroyed.
class RaycastHit2D {
public:
    RaycastHit2D() = default;
    RaycastHit2D(Collider& collider, Vector2 point, Vector2 normal, float distance, float fraction,
                 Vector2 centroid);

    // A hit, while its collider still exists.
    explicit operator bool() const { return collider_.Get() != nullptr; }

    Collider* collider() const { return collider_.Get(); }
    // The collider's body (null when static), object and transform.
    Rigidbody2D* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;

    // World point where the cast touches the collider, and the surface normal there (towards the cast).
    Vector2 point() const { return point_; }
    Vector2 normal() const { return normal_; }
    // How far the cast travelled until it touched, and that as a share of the cast's distance.
    float distance() const { return distance_; }
    float fraction() const { return fraction_; }
    // Centre of the cast shape where it touches.
    Vector2 centroid() const { return centroid_; }

private:
    Ref<Collider> collider_;
    Vector2 point_;
    Vector2 normal_;
    float distance_ = 0.0f;
    float fraction_ = 0.0f;
    Vector2 centroid_;
};

}  // namespace ec
