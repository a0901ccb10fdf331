#pragma once

#include <vector>

#include "engine/physics2d/Collider.h"

namespace ec {

// A convex polygon: 3 to 8 local points (moved by `offset`), used as their convex hull.
class PolygonCollider2D final : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

    // Enters PolygonCollider2D in the component type table with its content fields.
    static void RegisterType();

protected:
    void BuildShape(ColliderDef& def, const ShapeFrame& frame) const override;
    std::span<const std::byte> ShapeFields() const override;
    bool ShapeFieldsInPlace() const override { return false; }

private:
    std::vector<Vector2> points_{
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};  // the content field
};

}  // namespace ec
