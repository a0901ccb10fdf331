#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BodyDef.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsVec2.h"

namespace ec {

// The 2D physics world on Box2D: bodies, their colliders, a layer-collision matrix, fixed steps that hand
// back the step's contact and trigger events, and box casts. Units: world units (metres), seconds,
// degrees. Main thread only. Every call taking a handle throws std::runtime_error when the handle is
// stale or null; check with IsValid first where that can happen (for instance while delivering events).
// Never call Step while delivering the events of the previous Step: they live in the world's buffer.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(PhysicsVec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsVec2 Gravity() const;
    void SetGravity(PhysicsVec2 gravity);

    // Whether colliders on layers a and b touch (symmetric; all pairs do at first). A change also ends or
    // starts contacts that already exist, from the next Step on.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Advances the world by dt seconds and returns the events since the previous Step, in this order:
    // begins, ends, enters and exits in the order Box2D saw them (ends caused between steps by destroying
    // or disabling come first), then one persist per colliding pair still touching that did not begin in
    // this step. The list stays valid until the next Step.
    const std::vector<ContactEvent>& Step(float dt);

    BodyId CreateBody(const BodyDef& def);
    // Destroys the body and its colliders; their contacts end (reported by the next Step).
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;

    ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    // Its contacts end (reported by the next Step).
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;

    BodyType Type(BodyId body) const;
    std::uint64_t UserValue(BodyId body) const;
    float Mass(BodyId body) const;

    PhysicsVec2 Position(BodyId body) const;
    float Rotation(BodyId body) const;  // degrees; not wrapped into a turn
    // Teleports: the body jumps there at once, is woken, and wakes what touches it so contacts update.
    void SetPosition(BodyId body, PhysicsVec2 position);
    void SetRotation(BodyId body, float degrees);

    PhysicsVec2 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, PhysicsVec2 velocity);
    float AngularVelocity(BodyId body) const;  // degrees per second
    void SetAngularVelocity(BodyId body, float degreesPerSecond);

    // A force through the centre of mass that acts during the next Step only (wakes the body). Static and
    // kinematic bodies ignore forces.
    void AddForce(BodyId body, PhysicsVec2 force);

    // Kinematic bodies only: reach this position (rotation) exactly at the end of the next Step, carrying
    // what rides on them. Reads before that Step still give the old value; the body's own velocity is
    // restored after the Step. The rotation turns by target minus current, not the short way round.
    void MovePosition(BodyId body, PhysicsVec2 target);
    void MoveRotation(BodyId body, float degrees);

    // A disabled body has no contacts (its contacts end) and is not seen by queries.
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;
    void SetSleepingAllowed(BodyId body, bool allowed);
    bool IsAwake(BodyId body) const;

    BodyId Body(ColliderId collider) const;
    std::uint64_t UserValue(ColliderId collider) const;
    int Layer(ColliderId collider) const;
    void SetLayer(ColliderId collider, int layer);
    bool IsTrigger(ColliderId collider) const;
    void SetEnabled(ColliderId collider, bool enabled);
    bool IsEnabled(ColliderId collider) const;

    // Sweeps a box (full size, turned by angle degrees) from center along direction for distance and
    // returns the first non-trigger collider it touches whose layer bit is set in layerMask. A collider
    // that already overlaps the box at the start is a hit at distance 0, at the box centre, with the
    // normal against the direction. Equal distances go to the collider found first (deterministic).
    std::optional<CastHit> BoxCast(PhysicsVec2 center, PhysicsVec2 size, float angle, PhysicsVec2 direction,
                                   float distance, std::uint32_t layerMask) const;
    // Non-trigger colliders on the mask's layers that overlap or touch the box / contain the point.
    std::vector<ColliderId> OverlapBox(PhysicsVec2 center, PhysicsVec2 size, float angle,
                                       std::uint32_t layerMask) const;
    std::vector<ColliderId> OverlapPoint(PhysicsVec2 point, std::uint32_t layerMask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ec
