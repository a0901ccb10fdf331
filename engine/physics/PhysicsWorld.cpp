/*
 * Wraps a Box2D world behind generation-checked handles. A handle is looked up in the record
 * tables, which give the b2Body or the fixtures to act on, while Box2D user data holds the record
 * index for the way back. Degrees become radians on the way in and degrees again on the way out.
 * Kinematic moves are only queued by their setters; Step turns them into velocities, runs the
 * solver, restores the bodies' own velocities and returns the events gathered by the tracker.
 * Contacts read the records, so Box2D objects must be destroyed before the records they point to.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsValues.h"
#include "engine/physics/ShapeQueries.h"

namespace ec {

// The public constant and the matrix's own are separate numbers; the build stops if they drift
// apart.
static_assert(PhysicsWorld::kLayerCount == LayerMatrix::kLayerCount);

namespace {

// Box2D's recommended solver passes for games; more buys little stability for the time it costs.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

b2BodyType ToB2Type(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    // Reached only by a value cast into the enum from outside its three names.
    throw std::runtime_error("PhysicsWorld: unknown body type");
}

// Rejects a bad definition before anything is created. NaN compares false with everything, so the
// drag test alone would let it through; the finite checks are what stop it.
void CheckBodyDef(const BodyDef& def) {
    RequireFinite(def.position, "body position");
    RequireFinite(def.angle, "body angle");
    RequireFinite(def.velocity, "body velocity");
    RequireFinite(def.angularVelocity, "body angular velocity");
    RequireFinite(def.linearDrag, "body linear drag");
    RequireFinite(def.angularDrag, "body angular drag");
    RequireFinite(def.gravityScale, "body gravity scale");
    if (def.linearDrag < 0.0f || def.angularDrag < 0.0f) {
        throw std::runtime_error("PhysicsWorld: body drag must not be negative");
    }
}

// Wakes the body and its current contact neighbours. Box2D updates a contact only when at least
// one side is awake, so a box asleep on a platform that jumps away would otherwise stay hanging in
// the air.
void WakeAround(b2Body* body) {
    body->SetAwake(true);
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

}  // namespace

// Everything that needs Box2D types, kept out of the public header. The tracker and the queries
// are built from members declared above them, so those must stay above.
struct PhysicsWorld::Impl {
    // Declaration order matters: the world goes first on destruction and calls nothing on its way out.
    PhysicsRecords records;
    LayerMatrix layers;
    ContactTracker tracker{records, layers};
    b2World world;
    ShapeQueries queries{world, records};
    std::vector<BodyId> moves;  // kinematic bodies with a move for the next step

    // A moved body's own velocity, put back after the step.
    struct SavedVelocity {
        b2Body* body;
        bool moved;
        bool rotated;
        b2Vec2 velocity;
        float angularVelocity;
        // Set when Box2D would cut the move short; target and targetAngle then say where the body
        // is put after the step.
        bool beyondStepLimits;
        b2Vec2 target;
        float targetAngle;
    };
    std::vector<SavedVelocity> saved;

    explicit Impl(PhysicsVec2 gravity) : world(ToB2(gravity)) {
        world.SetContactListener(&tracker);
        world.SetContactFilter(&tracker);
    }

    // Turns a handle into its record or throws. The generation must match, so a handle to a
    // destroyed body fails even if its slot is in use again.
    BodyRecord& BodyAt(BodyId id) {
        BodyRecord* record = records.bodies.Find(id.index, id.generation);
        if (record == nullptr) {
            throw std::runtime_error("PhysicsWorld: body handle is null or stale");
        }
        return *record;
    }

    ColliderRecord& ColliderAt(ColliderId id) {
        ColliderRecord* record = records.colliders.Find(id.index, id.generation);
        if (record == nullptr) {
            throw std::runtime_error("PhysicsWorld: collider handle is null or stale");
        }
        return *record;
    }

    b2Body* BodyOf(BodyId id) { return BodyAt(id).body; }

    // Adds one fixture per shape and lists it in the record. Box2D clones the shape inside
    // CreateFixture, so the shapes passed in may be temporaries. It appends without looking at
    // what is already listed, so the collider must have no fixtures when this is called.
    void CreateFixtures(std::uint32_t colliderIndex, const std::vector<FixtureShape>& shapes) {
        ColliderRecord& collider = records.colliders.At(colliderIndex);
        b2Body* body = records.bodies.At(collider.body).body;
        for (const FixtureShape& shape : shapes) {
            b2FixtureDef fixture;
            fixture.shape = &ShapeOf(shape);
            fixture.friction = collider.def.friction;
            fixture.restitution = collider.def.bounciness;
            fixture.density = collider.def.density;
            fixture.isSensor = collider.def.isTrigger;
            // Lets callbacks and queries get from a fixture back to its collider record.
            fixture.userData.pointer = colliderIndex;
            collider.fixtures.push_back(body->CreateFixture(&fixture));
        }
    }

    // Box2D ends the fixtures' contacts right here (the tracker reads the records, which still exist).
    void DestroyFixtures(ColliderRecord& collider) {
        b2Body* body = records.bodies.At(collider.body).body;
        for (b2Fixture* fixture : collider.fixtures) {
            body->DestroyFixture(fixture);
        }
        // The pointers dangle now. An empty list also makes it harmless to call this for a
        // disabled collider.
        collider.fixtures.clear();
    }

    // Moves a body at once and wakes both the neighbours it leaves and the bodies where it lands.
    // The transform is set first because the bounds below are computed from it; the contact list
    // still holds the old neighbours, since Box2D finds new pairs only later.
    void Teleport(b2Body* body, const b2Vec2& position, float radians) {
        body->SetTransform(position, radians);
        WakeAround(body);
        // Sleeping bodies where it lands have no contact with it yet; wake them so one is made.
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                b2AABB bounds;
                fixture->GetShape()->ComputeAABB(&bounds, body->GetTransform(), child);
                WakeOverlapping(bounds);
            }
        }
    }

    void WakeOverlapping(const b2AABB& bounds) {
        struct Waker final : b2QueryCallback {
            bool ReportFixture(b2Fixture* fixture) override {
                fixture->GetBody()->SetAwake(true);
                // True keeps the query going; false would stop it after the first fixture.
                return true;
            }
        } waker;
        world.QueryAABB(&waker, bounds);
    }

    // Checks the body type and queues the body once per step. Callers must set their flag after
    // this call: with a flag already set the body counts as queued and would be left out.
    // MovePosition followed by MoveRotation gives one entry with both flags.
    void RequestMove(BodyId id, BodyRecord& record, const char* what) {
        if (record.body->GetType() != b2_kinematicBody) {
            throw std::runtime_error(std::string("PhysicsWorld: ") + what + " needs a kinematic body");
        }
        if (!record.moveRequested && !record.rotateRequested) {
            moves.push_back(id);
        }
    }
};

PhysicsWorld::PhysicsWorld(PhysicsVec2 gravity) {
    RequireFinite(gravity, "gravity");
    // Made after the check, so a bad gravity value never reaches Box2D.
    impl_ = std::make_unique<Impl>(gravity);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsVec2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(PhysicsVec2 gravity) {
    RequireFinite(gravity, "gravity");
    impl_->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Throws on a bad layer before any fixture is touched.
    impl_->layers.Set(a, b, collide);
    // Box2D filters only new pairs; flagged fixtures are filtered again at the next step.
    for (b2Body* body = impl_->world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            const int layer = impl_->records.ColliderOf(fixture).def.layer;
            if (layer == a || layer == b) {
                fixture->Refilter();
            }
        }
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Collide shifts and indexes without checking, so the range is checked here.
    LayerMatrix::CheckLayer(a);
    LayerMatrix::CheckLayer(b);
    return impl_->layers.Collide(a, b);
}

// Runs queued moves, the solver and the restoring of velocities in that order. A bad dt throws
// before the queue is read, so the requested moves wait for the next valid call. The comparison is
// written as a negation so that NaN fails it too.
const std::vector<ContactEvent>& PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        throw std::runtime_error("PhysicsWorld: step length must be a positive number of seconds");
    }
    std::vector<Impl::SavedVelocity>& saved = impl_->saved;
    saved.clear();
    for (BodyId id : impl_->moves) {
        BodyRecord* record = impl_->records.bodies.Find(id.index, id.generation);
        // The body was destroyed after its move was requested.
        if (record == nullptr) {
            continue;
        }
        b2Body* body = record->body;
        // Measured from where the body is now, so a SetPosition made after the request is taken
        // into account. A part that was not requested aims at its current value and gives zero
        // travel or turn.
        const b2Vec2 target = record->moveRequested ? record->moveTarget : body->GetPosition();
        const float targetAngle = record->rotateRequested ? record->rotateTarget : body->GetAngle();
        const b2Vec2 travel = target - body->GetPosition();
        const float turn = targetAngle - body->GetAngle();
        // Box2D cuts a step's travel at 2 units and its turn at 90 degrees; longer moves end in a teleport.
        const bool beyondStepLimits = travel.Length() > b2_maxTranslation || std::fabs(turn) > b2_maxRotation;
        // Must come before the velocities are overwritten below, or the body's own ones are lost.
        saved.push_back({body, record->moveRequested, record->rotateRequested, body->GetLinearVelocity(),
                         body->GetAngularVelocity(), beyondStepLimits, target, targetAngle});
        // The velocity that lands on the target in exactly one step; Box2D then carries riders along.
        if (record->moveRequested) {
            // With dt 0.02 and a target 0.1 units away the speed is 5 units per second, and 5 *
            // 0.02 covers the 0.1. A target 3 units away gives 150, which Box2D cuts to 2 units of
            // travel; the teleport after the step covers the rest.
            body->SetLinearVelocity((1.0f / dt) * travel);
        }
        if (record->rotateRequested) {
            body->SetAngularVelocity(turn / dt);
        }
        // Cleared so that the next request queues the body again.
        record->moveRequested = false;
        record->rotateRequested = false;
    }
    impl_->moves.clear();

    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);

    for (const Impl::SavedVelocity& s : saved) {
        if (s.beyondStepLimits) {
            // Runs before the event list is finished, but contacts at the landing place are only
            // found by a later step.
            impl_->Teleport(s.body, s.target, s.targetAngle);
        }
        // Only the part that was driven is put back; the other kept its own velocity throughout.
        if (s.moved) {
            s.body->SetLinearVelocity(s.velocity);
        }
        if (s.rotated) {
            s.body->SetAngularVelocity(s.angularVelocity);
        }
    }
    return impl_->tracker.FinishStep();
}

// Both the checks and the type conversion can throw, and both come before the insert, so a failed
// call leaves no half-made record.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    CheckBodyDef(def);
    b2BodyDef bodyDef;
    bodyDef.type = ToB2Type(def.type);
    bodyDef.position = ToB2(def.position);
    bodyDef.angle = def.angle * kRadiansPerDegree;
    bodyDef.linearVelocity = ToB2(def.velocity);
    bodyDef.angularVelocity = def.angularVelocity * kRadiansPerDegree;
    bodyDef.linearDamping = def.linearDrag;
    bodyDef.angularDamping = def.angularDrag;
    bodyDef.gravityScale = def.gravityScale;
    bodyDef.fixedRotation = def.fixedRotation;
    bodyDef.bullet = def.bullet;
    bodyDef.allowSleep = def.allowSleep;
    bodyDef.enabled = def.enabled;

    // The slot comes first because the body's user data must hold its index; the record gets its
    // body pointer just after.
    const std::uint32_t index = impl_->records.bodies.Insert(BodyRecord{});
    bodyDef.userData.pointer = index;
    BodyRecord& record = impl_->records.bodies.At(index);
    record.body = impl_->world.CreateBody(&bodyDef);
    record.userValue = def.userValue;
    return impl_->records.BodyHandle(index);
}

// Box2D goes first: it ends the contacts and frees the fixtures while the records can still be
// read. A queued move may stay behind; its handle no longer matches and Step skips it.
void PhysicsWorld::DestroyBody(BodyId body) {
    BodyRecord& record = impl_->BodyAt(body);
    impl_->world.DestroyBody(record.body);
    for (std::uint32_t collider : record.colliders) {
        impl_->records.colliders.Erase(collider);
    }
    impl_->records.bodies.Erase(body.index);
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return impl_->records.bodies.Find(body.index, body.generation) != nullptr;
}

ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDef& def) {
    // Called only for its throw on a bad handle; the lookups by index below do not compare
    // generations.
    impl_->BodyAt(body);
    // Built before the record is inserted, so an exception here adds nothing. This also runs for a
    // collider that starts disabled.
    const std::vector<FixtureShape> shapes = BuildColliderShapes(def);
    ColliderRecord record;
    record.body = body.index;
    record.def = def;
    const std::uint32_t index = impl_->records.colliders.Insert(std::move(record));
    impl_->records.bodies.At(body.index).colliders.push_back(index);
    if (def.enabled) {
        impl_->CreateFixtures(index, shapes);
    }
    return impl_->records.ColliderHandle(index);
}

// Removes the fixtures, then the entry in the body's list, then the record, which the first two
// steps still read.
void PhysicsWorld::DestroyCollider(ColliderId collider) {
    ColliderRecord& record = impl_->ColliderAt(collider);
    impl_->DestroyFixtures(record);
    std::vector<std::uint32_t>& siblings = impl_->records.bodies.At(record.body).colliders;
    // The find relies on CreateCollider having listed the index in the body's record, where it
    // stays until the collider is destroyed.
    siblings.erase(std::find(siblings.begin(), siblings.end(), collider.index));
    impl_->records.colliders.Erase(collider.index);
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
    return impl_->records.colliders.Find(collider.index, collider.generation) != nullptr;
}

BodyType PhysicsWorld::Type(BodyId body) const {
    switch (impl_->BodyOf(body)->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    // Dynamic is returned after the switch so that every path gives a value.
    return BodyType::Dynamic;
}

std::uint64_t PhysicsWorld::UserValue(BodyId body) const { return impl_->BodyAt(body).userValue; }

float PhysicsWorld::Mass(BodyId body) const { return impl_->BodyOf(body)->GetMass(); }

PhysicsVec2 PhysicsWorld::Position(BodyId body) const { return FromB2(impl_->BodyOf(body)->GetPosition()); }

float PhysicsWorld::Rotation(BodyId body) const {
    return impl_->BodyOf(body)->GetAngle() * kDegreesPerRadian;
}

// Keeps the angle and the velocity. A move already queued still runs in the next Step, starting
// from the new place.
void PhysicsWorld::SetPosition(BodyId body, PhysicsVec2 position) {
    RequireFinite(position, "body position");
    b2Body* b = impl_->BodyOf(body);
    impl_->Teleport(b, ToB2(position), b->GetAngle());
}

void PhysicsWorld::SetRotation(BodyId body, float degrees) {
    RequireFinite(degrees, "body rotation");
    b2Body* b = impl_->BodyOf(body);
    impl_->Teleport(b, b->GetPosition(), degrees * kRadiansPerDegree);
}

PhysicsVec2 PhysicsWorld::Velocity(BodyId body) const {
    return FromB2(impl_->BodyOf(body)->GetLinearVelocity());
}

// While a move is queued this sets the velocity that comes back after the step, since Step saves
// it before driving the body.
void PhysicsWorld::SetVelocity(BodyId body, PhysicsVec2 velocity) {
    RequireFinite(velocity, "body velocity");
    impl_->BodyOf(body)->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::AngularVelocity(BodyId body) const {
    return impl_->BodyOf(body)->GetAngularVelocity() * kDegreesPerRadian;
}

void PhysicsWorld::SetAngularVelocity(BodyId body, float degreesPerSecond) {
    RequireFinite(degreesPerSecond, "body angular velocity");
    impl_->BodyOf(body)->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void PhysicsWorld::AddForce(BodyId body, PhysicsVec2 force) {
    RequireFinite(force, "force");
    // Box2D clears accumulated forces after every step, which gives "for the next step only".
    impl_->BodyOf(body)->ApplyForceToCenter(ToB2(force), true);
}

// A second call before the Step only replaces the target, so the last one counts.
void PhysicsWorld::MovePosition(BodyId body, PhysicsVec2 target) {
    RequireFinite(target, "move target");
    BodyRecord& record = impl_->BodyAt(body);
    impl_->RequestMove(body, record, "MovePosition");
    record.moveRequested = true;
    record.moveTarget = ToB2(target);
}

// From 350 degrees to a target of 10 the turn is -340, not +20. That is beyond the 90 degree
// limit, so the step ends in a teleport to 10.
void PhysicsWorld::MoveRotation(BodyId body, float degrees) {
    RequireFinite(degrees, "move rotation");
    BodyRecord& record = impl_->BodyAt(body);
    impl_->RequestMove(body, record, "MoveRotation");
    record.rotateRequested = true;
    record.rotateTarget = degrees * kRadiansPerDegree;
}

// Leaves the colliders' own enabled flags and fixture lists alone, so the two switches work
// independently.
void PhysicsWorld::SetEnabled(BodyId body, bool enabled) { impl_->BodyOf(body)->SetEnabled(enabled); }

bool PhysicsWorld::IsEnabled(BodyId body) const { return impl_->BodyOf(body)->IsEnabled(); }

void PhysicsWorld::SetSleepingAllowed(BodyId body, bool allowed) {
    impl_->BodyOf(body)->SetSleepingAllowed(allowed);
}

bool PhysicsWorld::IsAwake(BodyId body) const { return impl_->BodyOf(body)->IsAwake(); }

BodyId PhysicsWorld::Body(ColliderId collider) const {
    // The handle carries the body's present generation. It is valid because destroying a body
    // erases its colliders too.
    return impl_->records.BodyHandle(impl_->ColliderAt(collider).body);
}

std::uint64_t PhysicsWorld::UserValue(ColliderId collider) const {
    return impl_->ColliderAt(collider).def.userValue;
}

int PhysicsWorld::Layer(ColliderId collider) const { return impl_->ColliderAt(collider).def.layer; }

void PhysicsWorld::SetLayer(ColliderId collider, int layer) {
    LayerMatrix::CheckLayer(layer);
    ColliderRecord& record = impl_->ColliderAt(collider);
    // Stored before the refilter, which only marks the contacts; the pairs are judged again in the
    // next step. A disabled collider has no fixtures to mark.
    record.def.layer = layer;
    for (b2Fixture* fixture : record.fixtures) {
        fixture->Refilter();
    }
}

bool PhysicsWorld::IsTrigger(ColliderId collider) const { return impl_->ColliderAt(collider).def.isTrigger; }

// Disabling destroys the fixtures and keeps the record, so the handle stays valid; enabling builds
// them again from the stored definition, including a layer set in the meantime.
void PhysicsWorld::SetEnabled(ColliderId collider, bool enabled) {
    ColliderRecord& record = impl_->ColliderAt(collider);
    // Without this, enabling twice would give the body a second set of the same fixtures.
    if (record.def.enabled == enabled) {
        return;
    }
    record.def.enabled = enabled;
    if (enabled) {
        impl_->CreateFixtures(collider.index, BuildColliderShapes(record.def));
    } else {
        impl_->DestroyFixtures(record);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId collider) const { return impl_->ColliderAt(collider).def.enabled; }

// The mask has one bit per layer: 9 is binary 1001 and accepts layers 0 and 3. The cast fills a
// candidate list held by the queries object although it is const, so casts must not run side by
// side.
std::optional<CastHit> PhysicsWorld::BoxCast(PhysicsVec2 center, PhysicsVec2 size, float angle,
                                             PhysicsVec2 direction, float distance,
                                             std::uint32_t layerMask) const {
    return impl_->queries.BoxCast(center, size, angle, direction, distance, layerMask);
}

// A collider made of several fixtures is returned once, and a disabled one is not found because it
// has none.
std::vector<ColliderId> PhysicsWorld::OverlapBox(PhysicsVec2 center, PhysicsVec2 size, float angle,
                                                 std::uint32_t layerMask) const {
    return impl_->queries.OverlapBox(center, size, angle, layerMask);
}

std::vector<ColliderId> PhysicsWorld::OverlapPoint(PhysicsVec2 point, std::uint32_t layerMask) const {
    return impl_->queries.OverlapPoint(point, layerMask);
}

}  // namespace ec
