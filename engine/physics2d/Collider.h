#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/physics/ColliderDef.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/ObjectWatcher.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class PhysicsSystem;
class Rigidbody2D;
class ShapeFrame;

// Base of the 2D colliders (content name "Collider2D"; Collider2D is the same type). A collider
// moves with the nearest Rigidbody2D on its object or a parent (a collider on a child object sits
// on that body at the child's place); without one it is static: it stays at its object's place and
// follows the object when game code moves it. Its layer is its object's layer. A change of a field
// (through its setter), of the object's transform or of a parent's, or of the object's layer takes
// effect at the next physics step: it rebuilds the collider (its contacts end and begin again) or,
// for the layer alone, refilters it. The step revisits only colliders that such a change reached.
// Disabling the component or deactivating the object takes the collider out of the world; its
// contacts end.
class Collider : public Component, private ObjectWatcher {
public:
    // Reports OnTriggerEnter/Exit and never pushes.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Mass per square unit; a body's mass is the sum over its colliders.
    float density() const { return density_; }
    void SetDensity(float density);
    // Pairs mix as sqrt(a * b).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Restitution; pairs use the larger.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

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
    // For the shapes' setters: the next step looks at this collider again.
    void FieldChanged();

private:
    friend class ColliderRecord;
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    // The whole definition: shape, material, layer and this component as the user value.
    void BuildDef(ColliderDef& def, const ShapeFrame& frame) const;
    // Its object, or a parent, moved or changed layer.
    void OnWatchedObjectChanged() override;

    // Content fields, in this order.
    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    // Next to the fields, so that checking a changed collider reads as few cache lines as it can;
    // everything else PhysicsSystem keeps of this collider is in its ColliderRecord.
    std::uint32_t systemIndex_ = 0;    // of the record, while registered
    PhysicsSystem* system_ = nullptr;  // set while registered (live); it watches the object meanwhile
};

using Collider2D = Collider;

}  // namespace ec
