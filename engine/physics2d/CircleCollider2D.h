#pragma once

#include "engine/physics2d/Collider.h"

namespace ec {

// A circle of `radius` (local units) centred on `offset`. A non-uniform scale makes it no ellipse:
// the larger of the two scales sizes it.
class CircleCollider2D final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    // Enters CircleCollider2D in the component type table with its content fields.
    static void RegisterType();

protected:
    void BuildShape(ColliderDef& def, const ShapeFrame& frame) const override;
    std::span<const std::byte> ShapeFields() const override;

private:
    float radius_ = 0.5f;  // the content field
};

}  // namespace ec
