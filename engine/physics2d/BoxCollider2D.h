#pragma once

#include "engine/physics2d/Collider.h"

namespace ec {

// A rectangle of `size` (full width and height, local units) centred on `offset`, turned with
// its object. The object's scale stretches it.
class BoxCollider2D final : public Collider {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    // Enters BoxCollider2D in the component type table with its content fields.
    static void RegisterType();

protected:
    void BuildShape(ColliderDef& def, const ShapeFrame& frame) const override;
    std::span<const std::byte> ShapeFields() const override;

private:
    Vector2 size_{1.0f, 1.0f};  // the content field
};

}  // namespace ec
