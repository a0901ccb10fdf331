/*
 * Turns a local radius into a body-frame circle definition and flags the collider for the next
 * step whenever that radius is set.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void CircleCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Circle;
    // Absolute values come before the max: radius 0.5 under scale (-3, 2) gives 1.5, where
    // comparing signed scales would give 1.
    def.radius = radius_ * std::max(std::fabs(frame.scale().x), std::fabs(frame.scale().y));
    def.offset = ToPhysics(frame.ToBody(offset()));
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    FieldChanged();
}

std::span<const std::byte> CircleCollider2D::ShapeFields() const {
    return std::as_bytes(std::span(&radius_, 1));
}

void CircleCollider2D::RegisterType() {
    RegisterComponent<CircleCollider2D>("CircleCollider2D")
        .Base<Collider>()
        .Field("radius", &CircleCollider2D::radius_);
}

}  // namespace ec
