#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics2d/Collider.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class Rigidbody2D;

// What PhysicsSystem keeps of one registered collider, in one dense array. The step looks only at
// records marked changed; most of those are bodies' colliders marked by their own motion, which
// leaves them as they were, so the step's check comes first and reads little: the inputs the
// applied definition was built from (the object's layer and transform version or scale, the
// collider's fields), compared with the objects and the component as they are now. The same inputs
// give the same definition, so a check that finds them unchanged builds nothing. The rest is read
// only when a collider is built or changes.
class alignas(64) ColliderRecord {
    // The check's inputs, first and within the record's first cache line: the step reads these and
    // nothing else of an unchanged record.
    Collider* collider_;
    const GameObject* object_;
    std::uint64_t place_ = 0;  // the object's transform version, or the bits of its scale on a body's object
    int layer_ = 0;
    std::int8_t depth_ = -1;     // objects from the collider's up to the root; -1: not known
    std::int8_t bodyLevel_ = 0;  // the body object's place in that chain (depth_ when there is none)
    bool isTrigger_ = false;
    std::uint8_t shapeSize_ = 0;  // bytes of the shape fields kept in shapePair_, 0: kept in shapeList_
    Vector2 offset_;
    float density_ = 0.0f;
    float friction_ = 0.0f;
    float bounciness_ = 0.0f;
    std::uint16_t shapeAt_ = 0;  // where the shape fields are in the collider, when kept in shapePair_
    Vector2 shapePair_;          // shape fields of up to 8 bytes (size, radius)

public:
    explicit ColliderRecord(Collider& collider);

    Collider& collider() const { return *collider_; }
    // Whether the inputs are still those KeepInputs saw (false when none were kept). Inline: the
    // step calls it for every changed collider.
    bool InputsUnchanged() const;
    // Keeps the inputs now (or forgets them when the object is deeper than MaxDepth).
    void KeepInputs();
    void ForgetInputs() { depth_ = -1; }

    Rigidbody2D* attached = nullptr;  // the body it moves with, if any
    ColliderId id;                    // null while waiting for a body or when the shape was rejected
    BodyId ownBody;                   // static colliders: a static body of their own at the object's place
    ColliderDef applied;              // what was last handed to the world
    bool hasApplied = false;
    Vector2 syncedPosition;  // static colliders: the object's place that ownBody has
    float syncedRotation = 0.0f;
    bool changed = false;  // marked since the last step, and listed in PhysicsSystem's changed records

private:
    static constexpr int MaxDepth = 4;  // deeper objects are built at every change

    // What of one of the object's parents shapes the collider: its transform's version where its
    // place counts, else its scale alone (a body's own motion never rebuilds).
    struct Placed {
        const GameObject* object = nullptr;
        std::uint32_t version = 0;
        Vector2 scale;
    };

    // Inputs are compared bit for bit: cheaper than float comparison, and a NaN kept is not taken
    // for a change.
    // T is a float or a Vector2 of two floats: no padding, so the bytes are the value's bits.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    }
    // The bits of what decides whether an object's own transform changed the collider.
    static std::uint64_t PlaceBits(const Transform& t, bool placeCounts) {
        if (placeCounts) return t.version();
        std::uint64_t bits = 0;
        const Vector2 scale = t.localScale().xy();
        static_assert(sizeof(scale) == sizeof(bits));
        std::memcpy(&bits, &scale, sizeof(bits));
        return bits;
    }
    // Fixed sizes, so that the comparison is a load and a compare rather than a library call.
    static bool SameShortBytes(const std::byte* a, const std::byte* b, std::size_t size) {
        switch (size) {
            case 8:
                return std::memcmp(a, b, 8) == 0;
            case 4:
                return std::memcmp(a, b, 4) == 0;
            default:
                return std::memcmp(a, b, size) == 0;
        }
    }

    Placed parents_[MaxDepth - 1];
    std::vector<std::byte> shapeList_;  // shape fields that do not stay in place or pass 8 bytes (points)
};

// A static collider's own body sits at its object's world place, so every place up the chain
// counts. On a body, the shape sits in the body's frame: the place of the body object and of its
// parents does not shape it, only their scale (as ShapeFrame reads them).
inline bool ColliderRecord::InputsUnchanged() const {
    if (depth_ < 0) return false;
    const Collider& c = *collider_;
    if (c.isTrigger_ != isTrigger_ || !SameBits(c.offset_, offset_) || !SameBits(c.density_, density_) ||
        !SameBits(c.friction_, friction_) || !SameBits(c.bounciness_, bounciness_))
        return false;
    const GameObject& own = *object_;
    const Transform& t = own.transform();
    if (own.layer() != layer_) return false;
    if (PlaceBits(t, bodyLevel_ != 0) != place_) return false;
    int level = 1;
    for (const GameObject* object = own.parent(); object; object = object->parent(), ++level) {
        if (level == depth_) return false;
        const Placed& then = parents_[level - 1];
        if (object != then.object) return false;
        const Transform& up = object->transform();
        if (level < bodyLevel_ ? up.version() != then.version : !SameBits(up.localScale().xy(), then.scale))
            return false;
    }
    if (level != depth_) return false;
    if (shapeSize_ != 0) {
        const auto* shape = reinterpret_cast<const std::byte*>(collider_) + shapeAt_;
        return SameShortBytes(shape, reinterpret_cast<const std::byte*>(&shapePair_), shapeSize_);
    }
    const std::span<const std::byte> shape = c.ShapeFields();
    return shape.size() == shapeList_.size() &&
           std::memcmp(shape.data(), shapeList_.data(), shape.size()) == 0;
}

}  // namespace ec
