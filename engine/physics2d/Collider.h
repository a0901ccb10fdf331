#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"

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

protected:
    Collider() = default;

    // Sets the shape and what of size, radius, points, offset and angle (in the body's frame) it uses;
    // the others are left at their defaults.
    virtual void BuildShape(ColliderDef& def, const ShapeFrame& frame) const = 0;
    // The shape's own fields (size, radius, points) as pairs of numbers, for telling whether they
    // changed; `scratch` may hold them.
    virtual std::span<const Vector2> ShapeFields(Vector2& scratch) const = 0;

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    // What of the collider's object or one of its parents shapes the collider: its transform's
    // version where its place counts, else its scale alone (a body's own motion never rebuilds).
    struct Placed {
        const GameObject* object = nullptr;
        std::uint32_t version = 0;
        Vector2 scale;
    };
    // Everything the definition is built from, as at the last sync that built or checked it:
    // the same inputs give the same definition, so a sync that finds them unchanged builds nothing.
    struct SyncInputs {
        static constexpr int MaxDepth = 4;  // deeper objects are built every step
        int depth = -1;                     // -1: not known
        int layer = 0;
        bool isTrigger = false;
        float density = 0.0f;
        float friction = 0.0f;
        float bounciness = 0.0f;
        Vector2 offset;
        // The shape's fields: one pair (size, radius) kept here, longer lists in `points`.
        std::size_t shapeSize = 0;
        Vector2 shapePair;
        Placed chain[MaxDepth];
        std::vector<Vector2> points;
    };
    // Whether the inputs are still those KeepInputs saw (false when none were kept).
    bool InputsUnchanged() const;
    // Keeps the inputs now (or forgets them when the object is deeper than MaxDepth).
    void KeepInputs();
    void ForgetInputs() { synced_.depth = -1; }
    // The place of `object` (the collider's or a parent's) as far as it shapes the collider.
    Placed PlaceOf(const GameObject& object, bool placeCounts) const;

    // The whole definition: shape, material, layer and this component as the user value.
    void BuildDef(ColliderDef& def, const ShapeFrame& frame) const;

    // First, next to the public fields: every step compares them with it, across every collider.
    SyncInputs synced_;                // what the applied definition was last checked against
    PhysicsSystem* system_ = nullptr;  // set while registered (live)
    Rigidbody2D* attached_ = nullptr;  // while registered: the body it moves with, if any
    ColliderId id_;                    // null while waiting for a body or when the shape was rejected
    BodyId ownBody_;                   // static colliders: a static body of their own at the object's place
    ColliderDef applied_;              // what was last handed to the world
    bool hasApplied_ = false;
    Vector2 syncedPosition_;  // static colliders: the object's place that ownBody_ has
    float syncedRotation_ = 0.0f;
    std::size_t systemIndex_ = 0;
};

using Collider2D = Collider;

}  // namespace ec
