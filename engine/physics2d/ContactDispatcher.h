#pragma once

#include <vector>

#include "engine/physics/ContactEvent.h"
#include "engine/physics2d/ContactPoint2D.h"

namespace ec {

class Collider;
class Collision;
class Component;
class GameObject;
class Rigidbody2D;
class World;

// Turns one step's contact events into component notifications. Each side of a pair notifies the
// components of its collider's object and, when that is another object, of its body's object,
// with its own collider, the other collider and the contact seen from its side. An event is
// skipped from the moment either collider is destroyed; inactive objects are passed over, and so are
// components whose type handles no contacts; an error in a handler is logged and delivery goes on.
class ContactDispatcher {
public:
    void Deliver(const std::vector<ContactEvent>& events, World& world);

private:
    void DeliverSide(const ContactEvent& event, const ContactSide& own, const ContactSide& other, float sign,
                     World& world);
    // False once either collider is destroyed (the event is then dropped).
    template <class Call>
    bool Notify(GameObject& target, const Collider& own, const Collider& other, World& world,
                const char* hook, Call&& call);

    std::vector<ContactPoint2D> points_;  // scratch
    std::vector<Component*> components_;  // scratch
};

}  // namespace ec
