/*
 * Turns the component's point list into an edge shape in the body's frame and exposes the list's
 * bytes for change detection.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include <utility>

#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void EdgeCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Edge;
    frame.PointsToBody(points_, offset(), def.points);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    FieldChanged();
}

// Views the vector's own storage, so the span lasts only until points_ is replaced or resized.
std::span<const std::byte> EdgeCollider2D::ShapeFields() const { return std::as_bytes(std::span(points_)); }

void EdgeCollider2D::RegisterType() {
    RegisterComponent<EdgeCollider2D>("EdgeCollider2D")
        .Base<Collider>()
        .Field("points", &EdgeCollider2D::points_);
}

}  // namespace ec
