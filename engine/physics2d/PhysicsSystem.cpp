/*
 * Keeps a physics world in step with the scene's bodies and colliders. Each Step pushes transforms
 * that were moved from outside into the world, rebuilds changed colliders, simulates, writes the
 * new poses back and only then delivers contacts. Components know their slot in dense lists
 * through systemIndex_, and removal fills a gap with the last entry. A collider hangs either on
 * the nearest body at or above its object or on a static body of its own; one whose body is not
 * registered yet waits on that body's list until it is.
 */
#include "engine/physics2d/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

// Systems nest: the constructor remembers the one it replaces in previous_ and the destructor puts
// it back.
PhysicsSystem* current = nullptr;

bool IsSelfOrAncestor(const GameObject& candidate, const GameObject& object) {
    for (const GameObject* up = &object; up; up = up->parent())
        if (up == &candidate) return true;
    return false;
}

// Everything but the layer, which the world can change in place.
bool SameFixture(const ColliderDef& a, const ColliderDef& b) {
    // Any difference here makes SyncCollider destroy and recreate the world collider, so a field
    // added to ColliderDef must be compared too or its changes never reach the world.
    return a.shape == b.shape && a.size == b.size && a.radius == b.radius && a.points == b.points &&
           a.offset == b.offset && a.angle == b.angle && a.friction == b.friction &&
           a.bounciness == b.bounciness && a.density == b.density && a.isTrigger == b.isTrigger &&
           a.userValue == b.userValue;
}

BodyType ToBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return BodyType::Kinematic;
        case RigidbodyType2D::Static:
            return BodyType::Static;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return BodyType::Dynamic;
}

void LogRejected(const Component& component, const std::exception& error) {
    Log::Error(component.type().name() + " on \"" + component.name() + "\": " + error.what());
}

// Moves the body to where the owner's transform was put since the last sync.
void PushPose(PhysicsWorld& physics, BodyId body, const Component& owner, Vector2& syncedPosition,
              float& syncedRotation) {
    const Transform& t = owner.transform();
    const Vector2 position = t.position().xy();
    const float rotation = t.rotation();
    try {
        // Compared with the last synced pose, not with the body's own, so only a move made outside
        // the physics is pushed. Position and rotation are separate so that turning an object does
        // not also reset its position.
        if (position != syncedPosition) physics.SetPosition(body, ToPhysics(position));
        if (rotation != syncedRotation) physics.SetRotation(body, rotation);
    } catch (const std::runtime_error& error) {
        LogRejected(owner, error);
    }
    syncedPosition = position;
    syncedRotation = rotation;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world), previous_(current) {
    const PhysicsSettings settings = PhysicsSettings::FromProject(world.project());
    physics_.SetGravity(ToPhysics(settings.gravity));
    for (const LayerCollisionRule& rule : settings.layerCollisions)
        physics_.SetLayersCollide(rule.a, rule.b, rule.collide);
    // Registration and taking over `current` come last: if the settings are malformed, the
    // constructor throws with the previous system still current.
    RegisterComponents();
    current = this;
}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system: leave them holding nothing of it.
    for (ColliderRecord& record : colliders_) {
        Collider& collider = record.collider();
        // Cleared through the records as well, because a body still waiting to be registered is
        // not in bodies_ and would keep its list.
        if (record.attached) record.attached->colliders_.clear();
        collider.gameObject().RemoveWatcher(collider);
        collider.system_ = nullptr;
    }
    for (Rigidbody2D* body : bodies_) {
        // Read while the world body still exists, so the component keeps its motion and CreateBody
        // can start from it in another system.
        body->velocity_ = FromPhysics(physics_.Velocity(body->body_));
        body->angularVelocity_ = physics_.AngularVelocity(body->body_);
        body->system_ = nullptr;
        body->body_ = {};
        body->colliders_.clear();
    }
    if (current == this) current = previous_;
}

PhysicsSystem& PhysicsSystem::Current() {
    if (!current) throw std::logic_error("no PhysicsSystem is running");
    return *current;
}

bool PhysicsSystem::HasCurrent() { return current != nullptr; }

void PhysicsSystem::RegisterComponents() {
    Rigidbody2D::RegisterType();
    Collider::RegisterType();  // before the shapes that take over its fields
    BoxCollider2D::RegisterType();
    CircleCollider2D::RegisterType();
    PolygonCollider2D::RegisterType();
    EdgeCollider2D::RegisterType();
}

// The nearest body wins, starting with the object itself. Bodies marked dying_ are passed over, so
// a collider attached while its body goes away finds one further up or becomes static.
Rigidbody2D* PhysicsSystem::FindRigidbody(const GameObject& object) {
    for (const GameObject* up = &object; up; up = up->parent()) {
        Rigidbody2D* body = up->GetComponent<Rigidbody2D>();
        if (body && !body->dying_) return body;
    }
    return nullptr;
}

// Constant time, at the cost of the list's order. Removing slot 1 of 4 moves the entry of slot 3
// there and updates its index; removing the last entry assigns it to itself before the pop.
template <class T>
void PhysicsSystem::SwapRemove(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.systemIndex_] = last;
    last->systemIndex_ = item.systemIndex_;
    list.pop_back();
}

// --- bodies -------------------------------------------------------------------------------------

void PhysicsSystem::AddRigidbody(Rigidbody2D& body) {
    body.system_ = this;
    body.systemIndex_ = bodies_.size();
    bodies_.push_back(&body);
    CreateBody(body);
    // Colliders that were attached before their body was registered are already listed here, with
    // no world collider yet.
    for (Collider* collider : body.colliders_) BuildOn(RecordOf(*collider), body.body_, body.gameObject());
    // Colliders below that were static, or on a body further up, move to this one.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        // Skips colliders not in this system, those built just above, and those with a nearer body
        // of their own between them and this one.
        if (collider->system_ != this || RecordOf(*collider).attached == &body ||
            FindRigidbody(collider->gameObject()) != &body)
            continue;
        // Detaching first drops the old static body or list entry. AttachCollider then finds this
        // body, which is registered by now, and builds on it at once.
        DetachCollider(*collider);
        AttachCollider(*collider);
    }
}

// The colliders stay on the component's list with null ids, so adding the body again rebuilds
// them; until then SyncCollider leaves them alone.
void PhysicsSystem::RemoveRigidbody(Rigidbody2D& body) {
    DestroyBody(body);
    SwapRemove(bodies_, body);
    body.system_ = nullptr;
}

// DestroyBody saves the velocities into the component and CreateBody reads them back, so motion
// carries over. The colliders went with the old body and must be built again.
void PhysicsSystem::RebuildBody(Rigidbody2D& body) {
    DestroyBody(body);
    CreateBody(body);
    for (Collider* collider : body.colliders_) BuildOn(RecordOf(*collider), body.body_, body.gameObject());
}

void PhysicsSystem::CreateBody(Rigidbody2D& body) {
    const Transform& t = body.transform();
    BodyDef def;
    def.type = ToBodyType(body.bodyType_);
    def.position = ToPhysics(t.position().xy());
    def.angle = t.rotation();
    def.velocity = ToPhysics(body.velocity_);
    def.angularVelocity = body.freezeRotation_ ? 0.0f : body.angularVelocity_;
    def.linearDrag = body.linearDrag_;
    def.angularDrag = body.angularDrag_;
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.freezeRotation_;
    def.bullet = body.collisionDetectionMode_ == CollisionDetectionMode2D::Continuous;
    def.enabled = body.simulated_;
    def.userValue = UserValueOf(body);
    try {
        body.body_ = physics_.CreateBody(def);
    } catch (const std::runtime_error& error) {
        // A non-finite place or value: start from the origin at rest rather than lose the body.
        LogRejected(body, error);
        def.position = {};
        def.angle = 0.0f;
        def.velocity = {};
        def.angularVelocity = 0.0f;
        def.linearDrag = 0.0f;
        def.angularDrag = 0.05f;
        def.gravityScale = 1.0f;
        body.body_ = physics_.CreateBody(def);
    }
    // The world body was just made from this pose, so the next SyncBodies finds nothing to push.
    body.syncedPosition_ = t.position().xy();
    body.syncedRotation_ = t.rotation();
    body.stepStartVelocity_ = body.velocity_;
}

void PhysicsSystem::DestroyBody(Rigidbody2D& body) {
    // The state survives for the next body; its colliders go with it and wait for that body.
    body.velocity_ = FromPhysics(physics_.Velocity(body.body_));
    body.angularVelocity_ = physics_.AngularVelocity(body.body_);
    physics_.DestroyBody(body.body_);
    body.body_ = {};
    for (Collider* collider : body.colliders_) {
        ColliderRecord& record = RecordOf(*collider);
        // The world destroyed these colliders with the body, so the ids are dropped, and clearing
        // hasApplied forces a build even if the definition is the same.
        record.id = {};
        record.hasApplied = false;
    }
}

// --- colliders ----------------------------------------------------------------------------------

ColliderRecord& PhysicsSystem::RecordOf(const Collider& collider) {
    // The reference lasts only until colliders_ grows or a removal moves another record into this
    // slot, so don't hold it across either.
    return colliders_[collider.systemIndex_];
}

void PhysicsSystem::MarkChanged(const Collider& collider) {
    ColliderRecord& record = RecordOf(collider);
    if (record.changed) return;
    record.changed = true;
    // The flag keeps a collider from being queued twice. An index is stored because growth of
    // colliders_ moves the records.
    changed_.push_back(collider.systemIndex_);
}

void PhysicsSystem::AddCollider(Collider& collider) {
    collider.system_ = this;
    // The index must equal the slot the next line fills, and the record must exist before
    // AttachCollider looks it up.
    collider.systemIndex_ = static_cast<std::uint32_t>(colliders_.size());
    colliders_.emplace_back(collider);
    collider.gameObject().AddWatcher(collider);
    AttachCollider(collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    // Needs the record and its index intact, so it runs before the slot is reused.
    DetachCollider(collider);
    collider.gameObject().RemoveWatcher(collider);
    const std::uint32_t index = collider.systemIndex_;
    if (index + 1 != colliders_.size()) {
        ColliderRecord& moved = colliders_[index];
        moved = std::move(colliders_.back());
        moved.collider().systemIndex_ = index;
        // Removing slot 2 of 5 moves record 4 to slot 2. If it was queued, the queue still says 4,
        // so 2 is added; Step ignores the old entry when it is out of range or its record is not
        // marked.
        if (moved.changed) changed_.push_back(index);
    }
    colliders_.pop_back();
    collider.system_ = nullptr;
}

// Expects a detached record: attaching twice would list the collider twice on its body or lose
// track of its first static body.
void PhysicsSystem::AttachCollider(Collider& collider) {
    ColliderRecord& record = RecordOf(collider);
    Rigidbody2D* body = FindRigidbody(collider.gameObject());
    record.attached = body;
    if (body) {
        body->colliders_.push_back(&collider);
        // An unregistered body has no world body to build on; AddRigidbody builds its waiting
        // colliders later.
        if (body->system_) BuildOn(record, body->body_, body->gameObject());
        return;
    }
    const Transform& t = collider.transform();
    BodyDef def;
    def.type = BodyType::Static;
    def.position = ToPhysics(t.position().xy());
    def.angle = t.rotation();
    try {
        record.ownBody = physics_.CreateBody(def);
    } catch (const std::runtime_error& error) {
        LogRejected(collider, error);
        record.ownBody = physics_.CreateBody(BodyDef{.type = BodyType::Static});
    }
    record.syncedPosition = t.position().xy();
    record.syncedRotation = t.rotation();
    BuildOn(record, record.ownBody, collider.gameObject());
}

void PhysicsSystem::DetachCollider(Collider& collider) {
    ColliderRecord& record = RecordOf(collider);
    // The id may already be stale, so validity is checked before destroying. The collider goes
    // before its own static body, which would otherwise take it along.
    if (!record.id.IsNull() && physics_.IsValid(record.id)) physics_.DestroyCollider(record.id);
    record.id = {};
    record.hasApplied = false;
    record.ForgetInputs();
    if (!record.ownBody.IsNull()) physics_.DestroyBody(record.ownBody);
    record.ownBody = {};
    if (Rigidbody2D* body = record.attached) {
        auto& list = body->colliders_;
        // Relies on the rule that a record with `attached` set is on that body's list: erase needs
        // find to succeed.
        list.erase(std::find(list.begin(), list.end(), &collider));
        record.attached = nullptr;
    }
}

void PhysicsSystem::BuildOn(ColliderRecord& record, BodyId body, const GameObject& bodyObject) {
    Collider& collider = record.collider();
    // scratch_ is shared by every build, so its contents must be used before the next one.
    // ApplyDef copies what it keeps.
    collider.BuildDef(scratch_, ShapeFrame(collider.gameObject(), bodyObject));
    ApplyDef(record, body, scratch_);
}

void PhysicsSystem::ApplyDef(ColliderRecord& record, BodyId body, const ColliderDef& def) {
    if (!record.id.IsNull() && physics_.IsValid(record.id)) physics_.DestroyCollider(record.id);
    // Cleared before the attempt, so a rejected shape leaves a null id rather than that of the
    // destroyed collider.
    record.id = {};
    record.applied = def;
    record.hasApplied = true;
    record.ForgetInputs();  // checked against its inputs at the next sync
    try {
        record.id = physics_.CreateCollider(body, def);
    } catch (const std::runtime_error& error) {
        // Kept as applied, so the same bad shape is not retried (and logged) every step.
        LogRejected(record.collider(), error);
    }
}

// --- the step -----------------------------------------------------------------------------------

void PhysicsSystem::Step(float seconds) {
    SyncBodies();
    // Syncing adds and removes no records (a collider that moved to another body is re-attached in
    // place) and changes no objects, so the list stays as it is while it is walked.
    for (const std::uint32_t index : changed_) {
        // Removals since the last step may have left indexes past the end, or pointing at a record
        // that was moved in and is not marked.
        if (index >= colliders_.size()) continue;
        ColliderRecord& record = colliders_[index];
        if (!record.changed) continue;
        record.changed = false;
        // A body's own motion marks its colliders but leaves them as they were: comparing their
        // inputs is far cheaper than building them.
        if (!record.InputsUnchanged()) SyncCollider(record);
    }
    // Emptied before WriteBack, whose transform writes mark the moved bodies' colliders for the
    // next step.
    changed_.clear();
    const std::vector<ContactEvent>& events = physics_.Step(seconds);
    // Before delivery, so handlers see transforms where this step left them.
    WriteBack();
    dispatcher_.Deliver(events, world_);
}

void PhysicsSystem::SyncBodies() {
    for (Rigidbody2D* body : bodies_) {
        PushPose(physics_, body->body_, *body, body->syncedPosition_, body->syncedRotation_);
        // Taken after the pose push and before the solver runs; ContactDispatcher computes
        // relative velocities from it.
        body->stepStartVelocity_ = FromPhysics(physics_.Velocity(body->body_));
    }
}

void PhysicsSystem::SyncCollider(ColliderRecord& record) {
    Collider& collider = record.collider();
    BodyId body = record.ownBody;
    const GameObject* bodyObject = &collider.gameObject();
    if (Rigidbody2D* attached = record.attached) {
        if (!IsSelfOrAncestor(attached->gameObject(), collider.gameObject())) {
            // Re-parented away from its body.
            DetachCollider(collider);
            AttachCollider(collider);
            return;
        }
        // Returns without keeping inputs, as nothing was built. AddRigidbody will build the
        // collider.
        if (!attached->system_) return;  // waiting for its body
        body = attached->body_;
        bodyObject = &attached->gameObject();
    } else {
        // A static collider that moved takes its own body along, so the shape is rebuilt only if
        // its definition in that body's frame also changed.
        PushPose(physics_, body, collider, record.syncedPosition, record.syncedRotation);
    }
    collider.BuildDef(scratch_, ShapeFrame(collider.gameObject(), *bodyObject));
    if (!record.hasApplied || !SameFixture(scratch_, record.applied)) {
        ApplyDef(record, body, scratch_);
    } else if (scratch_.layer != record.applied.layer) {
        record.applied.layer = scratch_.layer;
        // The id is null when the shape was rejected; the layer is still recorded above so that it
        // no longer counts as a difference.
        if (!record.id.IsNull()) physics_.SetLayer(record.id, scratch_.layer);
    }
    // Has to come last, because ApplyDef forgets the inputs.
    record.KeepInputs();
}

void PhysicsSystem::WriteBack() {
    writeOrder_.clear();
    bool nested = false;
    for (Rigidbody2D* body : bodies_) {
        // The step does not move these, so their transforms remain the source of their pose.
        if (body->bodyType_ == RigidbodyType2D::Static || !body->simulated_) continue;
        // Counts the ancestors: 0 for a root object, 1 for its child. The sort is skipped when all
        // are roots, and being stable it keeps the order of bodies_ within one depth.
        int depth = 0;
        for (const GameObject* up = body->gameObject().parent(); up; up = up->parent()) ++depth;
        nested = nested || depth > 0;
        writeOrder_.push_back({depth, body});
    }
    // A parent's pose moves its children, so parents are written first.
    if (nested)
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [](const BodyOrder& a, const BodyOrder& b) { return a.depth < b.depth; });
    for (const BodyOrder& entry : writeOrder_) {
        Rigidbody2D& body = *entry.body;
        Transform& t = body.transform();
        const Vector2 position = FromPhysics(physics_.Position(body.body_));
        const float rotation = physics_.Rotation(body.body_);
        // Read only now, since writing a parent's pose may have moved this transform even if its
        // body stood still. Only x and y come from the physics, and z is carried over.
        const Vector3 current = t.position();
        if (current.x != position.x || current.y != position.y)
            t.SetPosition({position.x, position.y, current.z});
        // Writing only on a difference leaves a resting body's transform untouched.
        if (t.rotation() != rotation) t.SetRotation(rotation);
        // What the transform reads back (children round), so the next step sees no teleport.
        body.syncedPosition_ = t.position().xy();
        body.syncedRotation_ = t.rotation();
    }
}

}  // namespace ec
