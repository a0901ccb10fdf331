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
    if (system_) system_->RemoveCollider(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    return system_ ? system_->RecordOf(*this).attached : PhysicsSystem::FindRigidbody(gameObject());
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::BuildDef(ColliderDef& def, const ShapeFrame& frame) const {
    // `def` is reused between colliders: what a shape leaves unset must not carry over.
    const ColliderDef defaults;
    def.size = defaults.size;
    def.radius = defaults.radius;
    def.points.clear();
    def.offset = {};
    def.angle = 0.0f;
    BuildShape(def, frame);
    def.layer = layer();
    def.friction = friction;
    def.bounciness = bounciness;
    def.density = density;
    def.isTrigger = isTrigger;
    def.enabled = true;
    def.userValue = UserValueOf(*this);
}

void Collider::RegisterType() {
    RegisterComponent<Collider>("Collider2D")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("offset", &Collider::offset)
        .Field("density", &Collider::density)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

}  // namespace ec
