#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void EdgeCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Edge;
    frame.PointsToBody(points, offset, def.points);
}

std::span<const std::byte> EdgeCollider2D::ShapeFields() const { return std::as_bytes(std::span(points)); }

void EdgeCollider2D::RegisterType() {
    RegisterComponent<EdgeCollider2D>("EdgeCollider2D")
        .Base<Collider>()
        .Field("points", &EdgeCollider2D::points);
}

}  // namespace ec
