/*
 * Connects a collider component to the physics system: enabling registers it when a system is
 * current, and disabling removes it. Setters and watched-object changes only mark a registered
 * collider through FieldChanged; the new values reach a definition when BuildDef next runs.
 * BuildDef resets the shape values, lets the subclass fill them, then adds material, layer and
 * user value.
 */
#include "engine/physics2d/Collider.h"

#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void Collider::OnEnable() {
    if (PhysicsSystem::HasCurrent()) PhysicsSystem::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    // Goes to the system it registered with, not whichever is current now; null means it is not
    // registered.
    if (system_) system_->RemoveCollider(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    // An unregistered collider has no record, so the body is looked up from its object instead.
    return system_ ? system_->RecordOf(*this).attached : PhysicsSystem::FindRigidbody(gameObject());
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    FieldChanged();
}

void Collider::SetOffset(Vector2 offset) {
    offset_ = offset;
    FieldChanged();
}

void Collider::SetDensity(float density) {
    density_ = density;
    FieldChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    FieldChanged();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    FieldChanged();
}

void Collider::FieldChanged() {
    if (system_) system_->MarkChanged(*this);
}

void Collider::OnWatchedObjectChanged() { FieldChanged(); }

void Collider::BuildDef(ColliderDef& def, const ShapeFrame& frame) const {
    // `def` is reused between colliders: what a shape leaves unset must not carry over.
    const ColliderDef defaults;
    def.size = defaults.size;
    def.radius = defaults.radius;
    def.points.clear();
    def.offset = {};
    def.angle = 0.0f;
    // Must follow the resets above: a circle sets neither size nor angle and would otherwise keep
    // those of a box built before it.
    BuildShape(def, frame);
    def.layer = layer();
    def.friction = friction_;
    def.bounciness = bounciness_;
    def.density = density_;
    def.isTrigger = isTrigger_;
    def.enabled = true;
    def.userValue = UserValueOf(*this);
}

void Collider::RegisterType() {
    RegisterComponent<Collider>("Collider2D")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("offset", &Collider::offset_)
        .Field("density", &Collider::density_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_);
}

}  // namespace ec
