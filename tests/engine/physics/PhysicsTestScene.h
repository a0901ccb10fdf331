#pragma once

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace ec::test {

// Default physics step of the engine, in seconds.
constexpr float kStep = 0.02f;

struct Placed {
    BodyId body;
    ColliderId collider;
};

// A body of the given type with one box collider.
inline Placed AddBox(PhysicsWorld& world, BodyType type, PhysicsVec2 center, PhysicsVec2 size, int layer = 0,
                     bool trigger = false) {
    BodyDef body;
    body.type = type;
    body.position = center;
    ColliderDef collider;
    collider.size = size;
    collider.layer = layer;
    collider.isTrigger = trigger;
    const BodyId id = world.CreateBody(body);
    return {id, world.CreateCollider(id, collider)};
}

// A 40 x 1 static floor whose top is at y = 0.
inline Placed AddFloor(PhysicsWorld& world, int layer = 0) {
    return AddBox(world, BodyType::Static, {0.0f, -0.5f}, {40.0f, 1.0f}, layer);
}

inline bool Involves(const ContactEvent& event, ColliderId collider) {
    return event.a.collider == collider || event.b.collider == collider;
}

// Events of one type between the two colliders (in either order).
inline int CountBetween(const std::vector<ContactEvent>& events, ContactEventType type, ColliderId x,
                        ColliderId y) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
        return e.type == type && Involves(e, x) && Involves(e, y);
    }));
}

inline int CountOfType(const std::vector<ContactEvent>& events, ContactEventType type) {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) { return e.type == type; }));
}

}  // namespace ec::test
