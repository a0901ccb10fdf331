#pragma once

#include <cstdint>

#include "engine/physics/PhysicsVec2.h"

namespace ec {

// Static bodies never move by themselves; kinematic bodies move by their velocity only (and carry what
// stands on them); dynamic bodies respond to gravity, forces and contacts.
enum class BodyType { Static, Kinematic, Dynamic };

// Everything a body starts with. Angles are degrees, counter-clockwise.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    PhysicsVec2 position;
    float angle = 0.0f;
    PhysicsVec2 velocity;          // units per second
    float angularVelocity = 0.0f;  // degrees per second
    float linearDrag = 0.0f;       // per second: velocity shrinks by 1 / (1 + dt * drag) each step
    float angularDrag = 0.05f;     // per second, same rule for turning
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    bool bullet = false;          // continuous collision against moving bodies too, for fast small bodies
    bool allowSleep = true;       // a resting body stops being simulated after about 0.5 s
    bool enabled = true;          // a disabled body has no contacts and is not seen by queries
    std::uint64_t userValue = 0;  // opaque to the world; handed back in events and hits
};

}  // namespace ec
