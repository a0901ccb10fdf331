/*
 * Snapshots what a collider's definition is built from, so that InputsUnchanged can later tell by
 * comparison alone whether a rebuild is needed. KeepInputs walks from the collider's object to the
 * root, then copies the collider's own fields and shape bytes. It reads `attached`, so that must
 * be current when it is called.
 */
#include "engine/physics2d/ColliderRecord.h"

#include <cstring>

#include "engine/physics2d/Rigidbody2D.h"

namespace ec {

ColliderRecord::ColliderRecord(Collider& collider) : collider_(&collider), object_(&collider.gameObject()) {}

void ColliderRecord::KeepInputs() {
    const Collider& c = *collider_;
    const GameObject* body = attached ? &attached->gameObject() : nullptr;
    // Stays -1 through the early return below, so a chain of more than MaxDepth objects makes
    // InputsUnchanged answer false.
    depth_ = -1;
    bodyLevel_ = -1;
    int level = 0;
    for (const GameObject* object = object_; object; object = object->parent(), ++level) {
        if (level == MaxDepth) return;
        if (object == body) bodyLevel_ = static_cast<std::int8_t>(level);
        // With the body on the parent, level 0 keeps its transform version, while level 1 and up
        // keep only their scale.
        const bool placeCounts = bodyLevel_ < 0;
        const Transform& t = object->transform();
        const Placed place{object, placeCounts ? t.version() : 0,
                           placeCounts ? Vector2{} : t.localScale().xy()};
        if (level == 0) {
            place_ = PlaceBits(t, placeCounts);
        } else {
            parents_[level - 1] = place;
        }
    }
    depth_ = static_cast<std::int8_t>(level);
    if (bodyLevel_ < 0) bodyLevel_ = depth_;
    layer_ = object_->layer();
    isTrigger_ = c.isTrigger_;
    offset_ = c.offset_;
    density_ = c.density_;
    friction_ = c.friction_;
    bounciness_ = c.bounciness_;
    const std::span<const std::byte> shape = c.ShapeFields();
    // In place, the fields are members: their distance from the component's start fits easily.
    const std::uintptr_t at =
        reinterpret_cast<std::uintptr_t>(shape.data()) - reinterpret_cast<std::uintptr_t>(collider_);
    if (c.ShapeFieldsInPlace() && !shape.empty() && shape.size() <= sizeof(shapePair_) && at <= UINT16_MAX) {
        shapeSize_ = static_cast<std::uint8_t>(shape.size());
        shapeAt_ = static_cast<std::uint16_t>(at);
        std::memcpy(&shapePair_, shape.data(), shape.size());
    } else {
        shapeSize_ = 0;
        shapeList_.assign(shape.begin(), shape.end());
    }
}

}  // namespace ec
