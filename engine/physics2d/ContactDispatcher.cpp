/*
 * Walks one step's contact events in order and tells the components on both sides of each. An
 * event goes through DeliverSide twice with the roles swapped; that resolves the user values to
 * components, picks up to two target objects, and builds a Collision unless the event is a
 * trigger. Notify then runs the hooks on one target. Since a handler may destroy what is being
 * reported, colliders are checked again before each call, and a false result ends that side's
 * delivery.
 */
#include "engine/physics2d/ContactDispatcher.h"

#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

// Asks the component's type, not the component, so no hook runs here. A null object counts as
// having no handler, which lets DeliverSide pass its unused second target.
bool HasContactHandler(const GameObject* object) {
    bool found = false;
    if (object)
        object->ForEachComponent<Component>(
            [&found](Component* component) { found = found || component->type().HandlesContacts(); });
    return found;
}

}  // namespace

void ContactDispatcher::Deliver(const std::vector<ContactEvent>& events, World& world) {
    // Index loop over the world's buffer: handlers may add and remove bodies, which never touches it.
    for (std::size_t i = 0; i < events.size(); ++i) {
        // For a normal of (1, 0) from a to b, side a is handed (-1, 0) and side b (1, 0), so each
        // sees the normal pointing towards itself.
        const ContactEvent& event = events[i];
        // The event's normal points from a to b; each side sees it pointing from the other side.
        DeliverSide(event, event.a, event.b, -1.0f, world);
        DeliverSide(event, event.b, event.a, 1.0f, world);
    }
}

void ContactDispatcher::DeliverSide(const ContactEvent& event, const ContactSide& own,
                                    const ContactSide& other, float sign, World& world) {
    Collider* ownCollider = FromUserValue<Collider>(own.colliderUserValue);
    Collider* otherCollider = FromUserValue<Collider>(other.colliderUserValue);
    // Handlers of an earlier event, or of this event's first side, may have destroyed a collider;
    // its handle then resolves to null and the side is skipped.
    if (!ownCollider || !otherCollider) return;
    Rigidbody2D* ownBody = FromUserValue<Rigidbody2D>(own.bodyUserValue);
    Rigidbody2D* otherBody = FromUserValue<Rigidbody2D>(other.bodyUserValue);
    GameObject* targets[2] = {&ownCollider->gameObject(), nullptr};
    // The second target is set only when the body sits on another object; otherwise the components
    // of one object would be notified twice.
    if (ownBody && &ownBody->gameObject() != targets[0]) targets[1] = &ownBody->gameObject();
    // Most objects in contact (floors, walls) handle none: nothing to build for them.
    if (!HasContactHandler(targets[0]) && !HasContactHandler(targets[1])) return;

    // Triggers hand over just the other collider, so no contact points or Collision are prepared
    // for them.
    if (event.type == ContactEventType::TriggerEnter || event.type == ContactEventType::TriggerExit) {
        const bool enter = event.type == ContactEventType::TriggerEnter;
        for (GameObject* target : targets) {
            if (!target) continue;
            const bool goOn = Notify(*target, *ownCollider, *otherCollider, world,
                                     enter ? "OnTriggerEnter" : "OnTriggerExit", [&](Component& component) {
                                         if (enter)
                                             component.OnTriggerEnter(*otherCollider);
                                         else
                                             component.OnTriggerExit(*otherCollider);
                                     });
            // The body's object is not told about a pair that a handler on the collider's object
            // has just destroyed.
            if (!goOn) return;
        }
        return;
    }

    // The scratch list keeps its capacity between events, and Collision copies the points out of
    // it.
    points_.clear();
    const Vector2 normal = FromPhysics(event.normal) * sign;
    for (int i = 0; i < event.pointCount; ++i) points_.push_back({FromPhysics(event.points[i]), normal});
    // Velocities from before the step, because by now the solver has already changed them in
    // answering the contact. An own body at (2, 0) against a static side gives a relative velocity
    // of (-2, 0).
    const Vector2 ownVelocity = ownBody ? ownBody->stepStartVelocity_ : Vector2{};
    const Vector2 otherVelocity = otherBody ? otherBody->stepStartVelocity_ : Vector2{};
    const Collision collision(*ownCollider, ownBody, *otherCollider, otherBody, points_,
                              otherVelocity - ownVelocity);

    const char* hook = "OnCollisionStay";
    void (Component::*notification)(const Collision&) = &Component::OnCollisionStay;
    if (event.type == ContactEventType::ContactBegin) {
        hook = "OnCollisionEnter";
        notification = &Component::OnCollisionEnter;
    } else if (event.type == ContactEventType::ContactEnd) {
        hook = "OnCollisionExit";
        notification = &Component::OnCollisionExit;
    }
    for (GameObject* target : targets) {
        if (!target) continue;
        const bool goOn = Notify(*target, *ownCollider, *otherCollider, world, hook,
                                 [&](Component& component) { (component.*notification)(collision); });
        if (!goOn) return;
    }
}

template <class Call>
bool ContactDispatcher::Notify(GameObject& target, const Collider& own, const Collider& other, World& world,
                               const char* hook, Call&& call) {
    if (!target.destroyed() && target.activeInHierarchy()) {
        // A copy: handlers may add or destroy components. Destroyed ones keep their memory until
        // the end of the frame, so checking them is safe. Handlers never deliver contacts, so one
        // scratch list serves every call.
        components_.clear();
        target.ForEachComponent<Component>([this](Component* component) {
            if (component->type().HandlesContacts()) components_.push_back(component);
        });
        // Each pass checks again, since the previous handler may have destroyed a collider,
        // destroyed this component or deactivated the target. Only the first ends the event; the
        // others skip one call.
        for (Component* component : components_) {
            if (own.destroyed() || other.destroyed()) return false;
            if (component->destroyed() || !target.activeInHierarchy()) continue;
            world.CallHook(*component, hook, [&] { call(*component); });
        }
    }
    // Asked once more because the last handler called may have destroyed a collider, and the
    // caller may have another target to go.
    return !own.destroyed() && !other.destroyed();
}

}  // namespace ec
