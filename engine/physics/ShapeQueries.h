#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/CastHit.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsVec2.h"

namespace ec {

// Internal to the physics module: box casts and overlap tests against a world's non-trigger colliders.
// Box2D treats polygons as 0.01 thicker than drawn and b2ShapeCast stops that far short; the cast here
// refines Box2D's answer with exact distances so hits lie on the shapes as given.
class ShapeQueries {
public:
    ShapeQueries(const b2World& world, const PhysicsRecords& records);

    std::optional<CastHit> BoxCast(PhysicsVec2 center, PhysicsVec2 size, float angle, PhysicsVec2 direction,
                                   float distance, std::uint32_t layerMask) const;
    std::vector<ColliderId> OverlapBox(PhysicsVec2 center, PhysicsVec2 size, float angle,
                                       std::uint32_t layerMask) const;
    std::vector<ColliderId> OverlapPoint(PhysicsVec2 point, std::uint32_t layerMask) const;

private:
    struct Candidate {
        const b2Fixture* fixture;
        int child;
        float entry;  // lower bound of the hit fraction, from the bounding boxes
    };
    struct ChildHit {
        float fraction;
        b2Vec2 point;
        b2Vec2 normal;
        bool startsInside;  // overlapping at the start: point and normal mean nothing
    };

    bool Accepts(const b2Fixture* fixture, std::uint32_t layerMask) const;
    static std::optional<ChildHit> CastChild(const b2Fixture* fixture, int child, const b2PolygonShape& box,
                                             const b2Transform& start, const b2Vec2& unit, float distance);

    const b2World& world_;
    const PhysicsRecords& records_;
    mutable std::vector<Candidate> candidates_;  // reused between casts
};

}  // namespace ec
