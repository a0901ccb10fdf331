#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/physics/ColliderDef.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class PhysicsSystem;
class Rigidbody2D;
class ShapeFrame;

// Base of the 2D colliders (content name "Collider2D"; Collider2D is the same type). A collider
// moves with the nearest Rigidbody2D on its object or a parent (a collider on a child object sits
// on that body at the child's place); without one it is static: it stays at its object's place and
// follows the object when game code moves it. Its layer is its object's layer. The fields and the object's
// transform, scale and layer are read again at every physics step; a change rebuilds the collider (its
// contacts end and begin again) or, for the layer alone, refilters it. A step that finds all of them as
// they were builds nothing. Disabling the component or
// deactivating the object takes the collider out of the world; its contacts end.
class Collider : public Component {
public:
    bool isTrigger = false;   // reports OnTriggerEnter/Exit and never pushes
    Vector2 offset;           // centre of the shape in the object's local space
    float density = 1.0f;     // mass per square unit; a body's mass is the sum over its colliders
    float friction = 0.4f;    // pairs mix as sqrt(a * b)
    float bounciness = 0.0f;  // restitution; pairs use the larger

    void OnEnable() override;
    void OnDisable() override;

    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    int layer() const;

    // Enters Collider in the component type table as "Collider2D", with its content fields.
    static void RegisterType();

protected:
    Collider() = default;

    // Sets the shape and what of size, radius, points, offset and angle (in the body's frame) it uses;
    // the others are left at their defaults.
    virtual void BuildShape(ColliderDef& def, const ShapeFrame& frame) const = 0;
    // The shape's own fields (size, radius, points) as bytes, for telling whether they changed.
    virtual std::span<const std::byte> ShapeFields() const = 0;
    // True when ShapeFields() is always the same bytes of this component (a field of its own, not a
    // list that moves when it is assigned), so that the step's check can read them without asking.
    virtual bool ShapeFieldsInPlace() const { return true; }

private:
    friend class ColliderRecord;
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    // The whole definition: shape, material, layer and this component as the user value.
    void BuildDef(ColliderDef& def, const ShapeFrame& frame) const;

    // Next to the public fields, so that the step's check of them reads as few cache lines as it can;
    // everything else PhysicsSystem keeps of this collider is in its ColliderRecord.
    std::uint32_t systemIndex_ = 0;    // of the record, while registered
    PhysicsSystem* system_ = nullptr;  // set while registered (live)
};

using Collider2D = Collider;

}  // namespace ec
