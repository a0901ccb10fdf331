/*
 * Turns a box's local size into a body-frame shape definition and flags the collider for the next
 * step whenever that size is set.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void BoxCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Box;
    // The absolute scale keeps a mirrored object's box positive: width 2 under x scale -3 gives 6,
    // not -6.
    def.size = {size_.x * std::fabs(frame.scale().x), size_.y * std::fabs(frame.scale().y)};
    def.offset = ToPhysics(frame.ToBody(offset()));
    def.angle = frame.angle();
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    FieldChanged();
}

std::span<const std::byte> BoxCollider2D::ShapeFields() const { return std::as_bytes(std::span(&size_, 1)); }

void BoxCollider2D::RegisterType() {
    RegisterComponent<BoxCollider2D>("BoxCollider2D").Base<Collider>().Field("size", &BoxCollider2D::size_);
}

}  // namespace ec
