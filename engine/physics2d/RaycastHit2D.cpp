/*
 * Looks up a hit's body, object and transform through its collider at each call, so none of them
 * outlives the collider.
 */
#include "engine/physics2d/RaycastHit2D.h"

#include "engine/scene/objects/GameObject.h"

namespace ec {

RaycastHit2D::RaycastHit2D(Collider& collider, Vector2 point, Vector2 normal, float distance, float fraction,
                           Vector2 centroid)
    : collider_(collider),
      point_(point),
      normal_(normal),
      distance_(distance),
      fraction_(fraction),
      centroid_(centroid) {}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider* hit = collider();
    // Null means either no living collider or one without a body; test the hit itself to tell them
    // apart.
    return hit ? hit->attachedRigidbody() : nullptr;
}

GameObject* RaycastHit2D::gameObject() const {
    Collider* hit = collider();
    return hit ? &hit->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider* hit = collider();
    return hit ? &hit->transform() : nullptr;
}

}  // namespace ec
