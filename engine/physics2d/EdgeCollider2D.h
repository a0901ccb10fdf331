#pragma once

#include <vector>

#include "engine/physics2d/Collider.h"

namespace ec {

// An open line strip through 2 or more local points (moved by `offset`) that collides from both
// sides; it has no area and so no mass.
class EdgeCollider2D final : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

    // Enters EdgeCollider2D in the component type table with its content fields.
    static void RegisterType();

protected:
    void BuildShape(ColliderDef& def, const ShapeFrame& frame) const override;
    std::span<const std::byte> ShapeFields() const override;
    bool ShapeFieldsInPlace() const override { return false; }

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};  // the content field
};

}  // namespace ec
