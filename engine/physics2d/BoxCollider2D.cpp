#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/physics2d/PhysicsBridge.h"
#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void BoxCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Box;
    def.size = {size.x * std::fabs(frame.scale().x), size.y * std::fabs(frame.scale().y)};
    def.offset = ToPhysics(frame.ToBody(offset));
    def.angle = frame.angle();
}

std::span<const std::byte> BoxCollider2D::ShapeFields() const { return std::as_bytes(std::span(&size, 1)); }

void BoxCollider2D::RegisterType() {
    RegisterComponent<BoxCollider2D>("BoxCollider2D").Base<Collider>().Field("size", &BoxCollider2D::size);
}

}  // namespace ec
