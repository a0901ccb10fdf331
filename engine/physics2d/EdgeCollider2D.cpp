#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/ShapeFrame.h"

namespace ec {

void EdgeCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Edge;
    frame.PointsToBody(points, offset, def.points);
}

std::span<const Vector2> EdgeCollider2D::ShapeFields(Vector2& /*scratch*/) const { return points; }

}  // namespace ec
