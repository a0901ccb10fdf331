#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/ShapeFrame.h"

namespace ec {

void PolygonCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Polygon;
    frame.PointsToBody(points, offset, def.points);
}

std::span<const Vector2> PolygonCollider2D::ShapeFields(Vector2& /*scratch*/) const { return points; }

}  // namespace ec
