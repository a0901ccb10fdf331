#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/SlotTable.h"

namespace ec {

// Internal to the physics module: what the world keeps per body and per collider. Box2D user data holds
// the record index (body user data: body index; fixture user data: collider index).
struct BodyRecord {
    b2Body* body = nullptr;
    std::uint64_t userValue = 0;
    std::vector<std::uint32_t> colliders;
    bool moveRequested = false;
    bool rotateRequested = false;
    b2Vec2 moveTarget{0.0f, 0.0f};
    float rotateTarget = 0.0f;  // radians
};

struct ColliderRecord {
    std::uint32_t body = 0;
    ColliderDef def;                   // kept current: layer and enabled follow the setters
    std::vector<b2Fixture*> fixtures;  // one per shape (edges: one per segment); none while disabled
};

struct PhysicsRecords {
    SlotTable<BodyRecord> bodies;
    SlotTable<ColliderRecord> colliders;

    static std::uint32_t IndexOf(const b2Fixture* fixture) {
        // Box2D 2.4 has no const GetUserData; reading it changes nothing.
        return static_cast<std::uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }
    const ColliderRecord& ColliderOf(const b2Fixture* fixture) const {
        return colliders.At(IndexOf(fixture));
    }
    ColliderId ColliderHandle(std::uint32_t index) const { return {index, colliders.Generation(index)}; }
    BodyId BodyHandle(std::uint32_t index) const { return {index, bodies.Generation(index)}; }
    // Handles, user values and layer of the collider a fixture belongs to, as they are now.
    ContactSide SideOf(const b2Fixture* fixture) const {
        const std::uint32_t colliderIndex = IndexOf(fixture);
        const ColliderRecord& collider = colliders.At(colliderIndex);
        ContactSide side;
        side.collider = ColliderHandle(colliderIndex);
        side.body = BodyHandle(collider.body);
        side.colliderUserValue = collider.def.userValue;
        side.bodyUserValue = bodies.At(collider.body).userValue;
        side.layer = collider.def.layer;
        return side;
    }
};

}  // namespace ec
