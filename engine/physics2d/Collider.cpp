#include "engine/physics2d/Collider.h"

#include <cstring>

#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace ec {
namespace {

// Inputs are compared bit for bit: cheaper than float comparison, and a NaN kept is not taken for
// a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Collider::OnEnable() {
    if (PhysicsSystem::HasCurrent()) PhysicsSystem::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    return system_ ? attached_ : PhysicsSystem::FindRigidbody(gameObject());
}

int Collider::layer() const { return gameObject().layer(); }

// A static collider's own body sits at its object's world place, so every place up the chain
// counts. On a body, the shape sits in the body's frame: the place of the body object and of its
// parents does not shape it, only their scale (as ShapeFrame reads them).
Collider::Placed Collider::PlaceOf(const GameObject& object, bool placeCounts) const {
    const Transform& t = object.transform();
    if (placeCounts) return {&object, t.version(), {}};
    return {&object, 0, t.localScale().xy()};
}

bool Collider::InputsUnchanged() const {
    const SyncInputs& kept = synced_;
    if (kept.depth < 0) return false;
    if (kept.layer != layer() || kept.isTrigger != isTrigger || !SameBits(kept.offset, offset) ||
        !SameBits(kept.density, density) || !SameBits(kept.friction, friction) ||
        !SameBits(kept.bounciness, bounciness))
        return false;
    const GameObject* body = attached_ ? &attached_->gameObject() : nullptr;
    bool placeCounts = true;
    int level = 0;
    for (const GameObject* object = &gameObject(); object; object = object->parent(), ++level) {
        if (level == kept.depth) return false;
        if (object == body) placeCounts = false;
        const Placed now = PlaceOf(*object, placeCounts);
        const Placed& then = kept.chain[level];
        if (now.object != then.object || now.version != then.version || !SameBits(now.scale, then.scale))
            return false;
    }
    if (level != kept.depth) return false;
    Vector2 scratch;
    const std::span<const Vector2> shape = ShapeFields(scratch);
    if (shape.size() != kept.shapeSize) return false;
    if (shape.size() == 1) return SameBits(shape[0], kept.shapePair);
    return shape.empty() || std::memcmp(shape.data(), kept.points.data(), shape.size_bytes()) == 0;
}

void Collider::KeepInputs() {
    SyncInputs& kept = synced_;
    const GameObject* body = attached_ ? &attached_->gameObject() : nullptr;
    bool placeCounts = true;
    kept.depth = 0;
    for (const GameObject* object = &gameObject(); object; object = object->parent()) {
        if (kept.depth == SyncInputs::MaxDepth) {
            kept.depth = -1;
            return;
        }
        if (object == body) placeCounts = false;
        kept.chain[kept.depth++] = PlaceOf(*object, placeCounts);
    }
    kept.layer = layer();
    kept.isTrigger = isTrigger;
    kept.offset = offset;
    kept.density = density;
    kept.friction = friction;
    kept.bounciness = bounciness;
    Vector2 scratch;
    const std::span<const Vector2> shape = ShapeFields(scratch);
    kept.shapeSize = shape.size();
    if (shape.size() == 1)
        kept.shapePair = shape[0];
    else
        kept.points.assign(shape.begin(), shape.end());
}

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

}  // namespace ec
