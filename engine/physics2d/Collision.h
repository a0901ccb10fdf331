#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/physics2d/Collider.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class GameObject;
class Transform;

// What OnCollisionEnter/Stay/Exit hand to a component (Collision2D is the same type). Names follow
// the 2D engines the game comes from: `collider` is the OTHER collider, `otherCollider` the
// receiving side's own. The references read as null once their target is destroyed.
class Collision {
public:
    // A 2D contact manifold has at most two points.
    static constexpr int MaxContacts = 2;

    // Rigidbodies are the colliders' attached ones. `relativeVelocity`: the other body's velocity
    // minus the own body's (a static side counts as still). Throws std::invalid_argument for more
    // than MaxContacts points.
    Collision(Collider& own, Collider& other, const std::vector<ContactPoint2D>& contacts,
              Vector2 relativeVelocity);
    Collision(Collider& own, Rigidbody2D* ownBody, Collider& other, Rigidbody2D* otherBody,
              const std::vector<ContactPoint2D>& contacts, Vector2 relativeVelocity);

    // The other side: its collider, that collider's object and transform, and its body (null when static).
    Collider* collider() const { return collider_.Get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const { return rigidbody_.Get(); }
    // The receiving side's own collider and body.
    Collider* otherCollider() const { return otherCollider_.Get(); }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_.Get(); }

    // World points of this step's manifold (none for OnCollisionExit).
    std::span<const ContactPoint2D> contacts() const {
        return {contacts_.data(), static_cast<std::size_t>(count_)};
    }
    int contactCount() const { return count_; }
    // Throws std::out_of_range outside 0..contactCount()-1.
    const ContactPoint2D& GetContact(int index) const;
    // At the start of the physics step that reported the event.
    Vector2 relativeVelocity() const { return relativeVelocity_; }

private:
    Ref<Collider> collider_;
    Ref<Collider> otherCollider_;
    Ref<Rigidbody2D> rigidbody_;
    Ref<Rigidbody2D> otherRigidbody_;
    // Held in place: one Collision is made per notification, every physics step.
    std::array<ContactPoint2D, MaxContacts> contacts_{};
    int count_ = 0;
    Vector2 relativeVelocity_;
};

using Collision2D = Collision;

}  // namespace ec
