/*
 * Gives the base class a polygon's points in two forms: moved to the body's frame for building the
 * shape, and as the raw bytes of the local list.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <utility>

#include "engine/physics2d/ShapeFrame.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void PolygonCollider2D::BuildShape(ColliderDef& def, const ShapeFrame& frame) const {
    def.shape = ColliderShape::Polygon;
    frame.PointsToBody(points_, offset(), def.points);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    FieldChanged();
}

std::span<const std::byte> PolygonCollider2D::ShapeFields() const {
    // Views the vector's own storage, so the span dangles once points_ is replaced.
    return std::as_bytes(std::span(points_));
}

void PolygonCollider2D::RegisterType() {
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D")
        .Base<Collider>()
        .Field("points", &PolygonCollider2D::points_);
}

}  // namespace ec
