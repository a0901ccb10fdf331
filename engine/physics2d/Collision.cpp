/*
 * Builds the value handed to collision handlers and answers lookups on it. The short constructor
 * finds both attached bodies and forwards to the long one, which swaps the sides: `other` lands in
 * collider_ and `own` in otherCollider_.
 */
#include "engine/physics2d/Collision.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/objects/GameObject.h"

namespace ec {

Collision::Collision(Collider& own, Collider& other, const std::vector<ContactPoint2D>& contacts,
                     Vector2 relativeVelocity)
    : Collision(own, own.attachedRigidbody(), other, other.attachedRigidbody(), contacts, relativeVelocity) {}

Collision::Collision(Collider& own, Rigidbody2D* ownBody, Collider& other, Rigidbody2D* otherBody,
                     const std::vector<ContactPoint2D>& contacts, Vector2 relativeVelocity)
    : collider_(other),
      otherCollider_(own),
      rigidbody_(otherBody),
      otherRigidbody_(ownBody),
      count_(static_cast<int>(contacts.size())),
      relativeVelocity_(relativeVelocity) {
    // Must come before the copy: contacts_ is a fixed array, and a third point would be written
    // past its end.
    if (contacts.size() > contacts_.size())
        throw std::invalid_argument("a collision has at most " + std::to_string(MaxContacts) +
                                    " contact points, not " + std::to_string(contacts.size()));
    std::copy(contacts.begin(), contacts.end(), contacts_.begin());
}

GameObject* Collision::gameObject() const {
    // Resolved once and tested, so a collider destroyed since the event gives null instead of
    // being dereferenced.
    Collider* other = collider();
    return other ? &other->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* other = collider();
    return other ? &other->transform() : nullptr;
}

const ContactPoint2D& Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount())
        throw std::out_of_range("collision has no contact " + std::to_string(index) + " (it has " +
                                std::to_string(contactCount()) + ")");
    // The cast is sound because negative indexes were refused above.
    return contacts_[static_cast<std::size_t>(index)];
}

}  // namespace ec
