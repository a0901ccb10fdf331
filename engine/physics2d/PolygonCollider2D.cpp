#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void PolygonCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Polygon;
    frame.PointsToBody(points, offset, def.points);
}

std::span<const std::byte> PolygonCollider2D::ShapeFields() const { return std::as_bytes(std::span(points)); }

void PolygonCollider2D::RegisterType() {
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D")
        .Base<Collider>()
        .Field("points", &PolygonCollider2D::points);
}

}  // namespace ec
