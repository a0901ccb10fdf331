#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsVec2.h"

namespace ec {

enum class ContactEventType { ContactBegin, ContactPersist, ContactEnd, TriggerEnter, TriggerExit };

// One collider of a contact pair, as it was when the event was recorded.
struct ContactSide {
    ColliderId collider;
    BodyId body;
    std::uint64_t colliderUserValue = 0;
    std::uint64_t bodyUserValue = 0;
    int layer = 0;
};

// A contact or trigger event of one physics step. Points and normal are world values from the contact
// manifold; triggers and ends carry none.
struct ContactEvent {
    ContactEventType type = ContactEventType::ContactBegin;
    ContactSide a;
    ContactSide b;
    int pointCount = 0;  // 0 to 2
    std::array<PhysicsVec2, 2> points;
    PhysicsVec2 normal;  // unit vector from a towards b
};

}  // namespace ec
