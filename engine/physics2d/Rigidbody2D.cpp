/*
 * Sends motion calls either to the live body in the PhysicsWorld or to the component's own fields,
 * with system_ telling which: it is set while the body exists. Velocity, pose and the simulated
 * flag act on the live body directly, while the other settings go through Refresh, which rebuilds
 * it. Setting a pose moves body and object together and records the synced pose.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void Rigidbody2D::OnEnable() {
    if (PhysicsSystem::HasCurrent()) PhysicsSystem::Current().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    // Uses the system that holds the body, which need not be the newest one that Current()
    // returns.
    if (system_) system_->RemoveRigidbody(*this);
}

void Rigidbody2D::OnDestroy() {
    // Colliders below fall back to a body further up, or become static.
    dying_ = true;
    std::vector<Collider*> orphans;
    // Emptied before the loop, because AttachCollider relinks colliders to bodies and must not
    // alter the list being walked.
    orphans.swap(colliders_);
    for (Collider* collider : orphans)
        if (collider->system_) collider->system_->AttachCollider(*collider);
}

void Rigidbody2D::Refresh() {
    // Without a body there is nothing to rebuild; the stored setting waits for the next one.
    if (system_) system_->RebuildBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // An equal value stops here, since a rebuild would interrupt the body's contacts for nothing.
    if (type == bodyType_) return;
    bodyType_ = type;
    Refresh();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // False turns a Static body Dynamic too, not just a Kinematic one.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (system_) system_->physicsWorld().SetEnabled(body_, simulated);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (scale == gravityScale_) return;
    gravityScale_ = scale;
    Refresh();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    if (drag == linearDrag_) return;
    linearDrag_ = drag;
    Refresh();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (drag == angularDrag_) return;
    angularDrag_ = drag;
    Refresh();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    Refresh();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    if (mode == collisionDetectionMode_) return;
    collisionDetectionMode_ = mode;
    Refresh();
}

Vector2 Rigidbody2D::velocity() const {
    // The field can be out of date while a body lives, as SetVelocity writes to one place or the
    // other.
    return system_ ? FromPhysics(system_->physicsWorld().Velocity(body_)) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (system_)
        system_->physicsWorld().SetVelocity(body_, ToPhysics(velocity));
    else
        velocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const {
    return system_ ? system_->physicsWorld().AngularVelocity(body_) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // The world would still turn a body of fixed rotation by a velocity given to it.
    if (freezeRotation_) degreesPerSecond = 0.0f;
    // With rotation frozen, a request for 90 arrives here as 0 in both branches.
    if (system_)
        system_->physicsWorld().SetAngularVelocity(body_, degreesPerSecond);
    else
        angularVelocity_ = degreesPerSecond;
}

Vector2 Rigidbody2D::position() const {
    return system_ ? FromPhysics(system_->physicsWorld().Position(body_)) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return system_ ? system_->physicsWorld().Rotation(body_) : transform().rotation();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = transform();
    if (system_) system_->physicsWorld().SetPosition(body_, ToPhysics(position));
    // Keeps the object's depth: (2, 3) given to an object at z 5 makes (2, 3, 5).
    t.SetPosition({position.x, position.y, t.position().z});
    // Read back from the transform rather than copied from the argument, so that rounding there
    // cannot pass for a move by game code at the next step.
    syncedPosition_ = t.position().xy();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    if (system_) system_->physicsWorld().SetRotation(body_, degrees);
    t.SetRotation(degrees);
    syncedRotation_ = t.rotation();
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (system_) system_->physicsWorld().AddForce(body_, ToPhysics(force));
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // Unlike SetPosition, leaves the transform and synced position alone; the object follows when
    // the step writes poses back.
    if (system_) system_->physicsWorld().MovePosition(body_, ToPhysics(position));
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (system_) system_->physicsWorld().MoveRotation(body_, degrees);
}

float Rigidbody2D::mass() const { return system_ ? system_->physicsWorld().Mass(body_) : 0.0f; }

bool Rigidbody2D::IsAwake() const { return system_ && system_->physicsWorld().IsAwake(body_); }

void Rigidbody2D::WakeUp() {
    // The world has no wake call; forbidding sleep wakes the body and restarts its sleep timer.
    if (!system_) return;
    system_->physicsWorld().SetSleepingAllowed(body_, false);
    // Sleep is allowed again at once, or the body would stay awake for good.
    system_->physicsWorld().SetSleepingAllowed(body_, true);
}

void Rigidbody2D::RegisterType() {
    // Velocities and the synced pose are run-time state and get no entry here.
    RegisterComponent<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("linearDrag", &Rigidbody2D::linearDrag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode_);
}

}  // namespace ec
