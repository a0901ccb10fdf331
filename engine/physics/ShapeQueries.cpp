#include "engine/physics/ShapeQueries.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsValues.h"

namespace ec {

namespace {

// Gap at which a cast counts as touching: ten times finer than hits need, coarser than float noise.
constexpr float kTouchTolerance = 1e-4f;
// b2ShapeCast answers no when shapes start closer than its skin (0.01) plus tolerance; beyond this
// its no is a miss.
constexpr float kSkinReach = 3.0f * b2_polygonRadius;
// Core distance below which b2Distance reports the shapes as overlapping.
constexpr float kCoreContact = 10.0f * b2_epsilon;
// Advances towards the surface; one is exact unless the touching features change on the way.
constexpr int kMaxRefineSteps = 8;
// Back-off from the contact at which the normal is measured: at the contact itself the witness points
// coincide and their difference is mostly rounding.
constexpr float kNormalProbe = b2_polygonRadius;

struct Separation {
    bool overlap = false;  // cores touch or overlap: the normal is unknown
    float gap = 0.0f;
    b2Vec2 point{0.0f, 0.0f};   // on the target's surface (when touching too)
    b2Vec2 normal{0.0f, 0.0f};  // from the target towards the box
};

// Distance between the shapes as given: polygon and edge skins left out, circle radii kept. The cache
// carries the last closest features into the next call on the same two shapes (start it empty).
Separation Separate(const b2DistanceProxy& target, float targetRadius, const b2Transform& targetXf,
                    const b2DistanceProxy& box, const b2Transform& boxXf, b2SimplexCache& cache) {
    b2DistanceInput input;
    input.proxyA = target;
    input.proxyB = box;
    input.transformA = targetXf;
    input.transformB = boxXf;
    input.useRadii = false;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);

    Separation separation;
    separation.point = output.pointA;
    if (output.distance <= kCoreContact) {
        separation.overlap = true;
        return separation;
    }
    separation.normal = (1.0f / output.distance) * (output.pointB - output.pointA);
    separation.gap = output.distance - targetRadius;
    separation.point += targetRadius * separation.normal;
    separation.overlap = separation.gap < -kTouchTolerance;
    return separation;
}

// Fraction of the sweep at which the moving bounds first meet the target bounds, if they ever do.
std::optional<float> SweepEntry(const b2AABB& moving, const b2Vec2& translation, const b2AABB& target) {
    float enter = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float toTouch =
            axis == 0 ? target.lowerBound.x - moving.upperBound.x : target.lowerBound.y - moving.upperBound.y;
        const float toLeave =
            axis == 0 ? target.upperBound.x - moving.lowerBound.x : target.upperBound.y - moving.lowerBound.y;
        const float travel = axis == 0 ? translation.x : translation.y;
        if (travel == 0.0f) {
            if (toTouch > 0.0f || toLeave < 0.0f) {
                return std::nullopt;
            }
            continue;
        }
        float first = toTouch / travel;
        float last = toLeave / travel;
        if (first > last) {
            std::swap(first, last);
        }
        enter = std::max(enter, first);
        exit = std::min(exit, last);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    return enter;
}

template <typename Report>
void Query(const b2World& world, const b2AABB& bounds, Report report) {
    struct Callback final : b2QueryCallback {
        explicit Callback(Report& r) : report(r) {}
        bool ReportFixture(b2Fixture* fixture) override { return report(fixture); }
        Report& report;
    } callback(report);
    world.QueryAABB(&callback, bounds);
}

b2PolygonShape CheckedBox(PhysicsVec2 center, PhysicsVec2 size, float angle) {
    RequireFinite(center, "query box centre");
    RequireFinite(size, "query box size");
    RequireFinite(angle, "query box angle");
    if (size.x < b2_linearSlop || size.y < b2_linearSlop) {
        throw std::runtime_error("PhysicsWorld: query box size must be at least 0.005 each way");
    }
    b2PolygonShape box;
    box.SetAsBox(0.5f * size.x, 0.5f * size.y);
    return box;
}

float GeometricRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

}  // namespace

ShapeQueries::ShapeQueries(const b2World& world, const PhysicsRecords& records)
    : world_(world), records_(records) {}

std::optional<CastHit> ShapeQueries::BoxCast(PhysicsVec2 center, PhysicsVec2 size, float angle,
                                             PhysicsVec2 direction, float distance,
                                             std::uint32_t layerMask) const {
    const b2PolygonShape box = CheckedBox(center, size, angle);
    RequireFinite(direction, "box cast direction");
    RequireFinite(distance, "box cast distance");
    if (distance < 0.0f) {
        throw std::runtime_error("PhysicsWorld: box cast distance must not be negative");
    }
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0.0f) {
        throw std::runtime_error("PhysicsWorld: box cast direction must not be zero");
    }
    const b2Vec2 unit = (1.0f / length) * ToB2(direction);
    const b2Vec2 translation = distance * unit;
    const b2Transform start(ToB2(center), b2Rot(angle * kRadiansPerDegree));

    b2AABB startBounds;
    box.ComputeAABB(&startBounds, start, 0);
    b2AABB swept;
    swept.lowerBound = b2Min(startBounds.lowerBound, startBounds.lowerBound + translation);
    swept.upperBound = b2Max(startBounds.upperBound, startBounds.upperBound + translation);

    candidates_.clear();
    Query(world_, swept, [&](b2Fixture* fixture) {
        if (Accepts(fixture, layerMask)) {
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                b2AABB bounds;
                fixture->GetShape()->ComputeAABB(&bounds, fixture->GetBody()->GetTransform(), child);
                if (const std::optional<float> entry = SweepEntry(startBounds, translation, bounds)) {
                    candidates_.push_back({fixture, child, *entry});
                }
            }
        }
        return true;
    });
    // Nearest bounds first, so the search can stop once no remaining candidate can be nearer.
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });

    std::optional<ChildHit> best;
    const b2Fixture* bestFixture = nullptr;
    for (const Candidate& candidate : candidates_) {
        if (best && candidate.entry > best->fraction) {
            break;
        }
        const std::optional<ChildHit> hit =
            CastChild(candidate.fixture, candidate.child, box, start, unit, distance);
        if (hit && (!best || hit->fraction < best->fraction)) {
            best = hit;
            bestFixture = candidate.fixture;
        }
    }
    if (!best) {
        return std::nullopt;
    }

    CastHit result{records_.SideOf(bestFixture)};
    if (best->startsInside) {
        result.point = center;
        result.normal = FromB2(-unit);
    } else {
        result.point = FromB2(best->point);
        result.normal = FromB2(best->normal);
    }
    result.distance = best->fraction * distance;
    result.fraction = distance > 0.0f ? best->fraction : 0.0f;
    return result;
}

std::optional<ShapeQueries::ChildHit> ShapeQueries::CastChild(const b2Fixture* fixture, int child,
                                                              const b2PolygonShape& box,
                                                              const b2Transform& start, const b2Vec2& unit,
                                                              float distance) {
    const b2Shape& shape = *fixture->GetShape();
    b2DistanceProxy target;
    target.Set(&shape, child);
    const float radius = GeometricRadius(shape);
    const b2Transform& targetXf = fixture->GetBody()->GetTransform();
    b2DistanceProxy moving;
    moving.Set(&box, 0);
    const b2Vec2 translation = distance * unit;

    b2ShapeCastInput input;
    input.proxyA = target;
    input.proxyB = moving;
    input.transformA = targetXf;
    input.transformB = start;
    input.translationB = translation;
    b2ShapeCastOutput output;
    b2SimplexCache cache;
    cache.count = 0;
    ChildHit hit{0.0f, start.p, b2Vec2_zero, false};
    if (b2ShapeCast(&output, &input)) {
        hit.fraction = output.lambda;
    } else {
        const Separation atStart = Separate(target, radius, targetXf, moving, start, cache);
        if (!atStart.overlap && atStart.gap > kSkinReach) {
            return std::nullopt;
        }
    }

    // Conservative advancement: moving by gap / closing speed along the current normal cannot pass
    // the surface, and lands on it exactly when the touching features stay the same.
    for (int step = 0; step < kMaxRefineSteps; ++step) {
        const b2Transform at(start.p + hit.fraction * translation, start.q);
        const Separation separation = Separate(target, radius, targetXf, moving, at, cache);
        hit.point = separation.point;
        if (separation.overlap) {
            // Past the start this is an advance that landed exactly on a polygon or edge, and the
            // witness point is the contact.
            hit.startsInside = hit.fraction == 0.0f;
            break;
        }
        if (separation.gap <= kTouchTolerance) {
            break;
        }
        const float closing = -b2Dot(separation.normal, translation);
        if (closing <= 0.0f) {
            return std::nullopt;
        }
        hit.fraction += separation.gap / closing;
        if (hit.fraction > 1.0f) {
            return std::nullopt;
        }
    }
    if (!hit.startsInside) {
        const b2Transform before(start.p + hit.fraction * translation - kNormalProbe * unit, start.q);
        const Separation separation = Separate(target, radius, targetXf, moving, before, cache);
        if (!separation.overlap) {
            hit.normal = separation.normal;
        }
    }
    return hit;
}

std::vector<ColliderId> ShapeQueries::OverlapBox(PhysicsVec2 center, PhysicsVec2 size, float angle,
                                                 std::uint32_t layerMask) const {
    const b2PolygonShape box = CheckedBox(center, size, angle);
    const b2Transform at(ToB2(center), b2Rot(angle * kRadiansPerDegree));
    b2DistanceProxy moving;
    moving.Set(&box, 0);
    b2AABB bounds;
    box.ComputeAABB(&bounds, at, 0);

    std::vector<ColliderId> found;
    Query(world_, bounds, [&](b2Fixture* fixture) {
        const ColliderId id = records_.ColliderHandle(PhysicsRecords::IndexOf(fixture));
        if (!Accepts(fixture, layerMask) || std::find(found.begin(), found.end(), id) != found.end()) {
            return true;
        }
        const b2Shape& shape = *fixture->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            b2DistanceProxy target;
            target.Set(&shape, child);
            b2SimplexCache cache;
            cache.count = 0;
            const Separation separation = Separate(target, GeometricRadius(shape),
                                                   fixture->GetBody()->GetTransform(), moving, at, cache);
            if (separation.overlap || separation.gap <= kTouchTolerance) {
                found.push_back(id);
                break;
            }
        }
        return true;
    });
    return found;
}

std::vector<ColliderId> ShapeQueries::OverlapPoint(PhysicsVec2 point, std::uint32_t layerMask) const {
    RequireFinite(point, "query point");
    const b2Vec2 p = ToB2(point);
    b2AABB bounds;
    bounds.lowerBound = p - b2Vec2(kTouchTolerance, kTouchTolerance);
    bounds.upperBound = p + b2Vec2(kTouchTolerance, kTouchTolerance);

    // Only single-fixture colliders can contain a point (edges never do), so no collider repeats.
    std::vector<ColliderId> found;
    Query(world_, bounds, [&](b2Fixture* fixture) {
        if (Accepts(fixture, layerMask) && fixture->TestPoint(p)) {
            found.push_back(records_.ColliderHandle(PhysicsRecords::IndexOf(fixture)));
        }
        return true;
    });
    return found;
}

bool ShapeQueries::Accepts(const b2Fixture* fixture, std::uint32_t layerMask) const {
    return !fixture->IsSensor() && ((layerMask >> records_.ColliderOf(fixture).def.layer) & 1u) != 0;
}

}  // namespace ec
