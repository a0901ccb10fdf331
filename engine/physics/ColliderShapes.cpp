/*
 * Turns a collider definition into Box2D shapes already placed in the body's frame, refusing
 * values that would not make a usable shape. BuildColliderShapes first runs the checks common to
 * all kinds, then makes one transform from the offset and angle and branches on the kind, whose
 * own checks come before its Box2D setter. A failure throws, so the caller gets a complete list or
 * none. Boxes, circles and polygons give one shape, an edge strip one per segment.
 */
#include "engine/physics/ColliderShapes.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsValues.h"

namespace ec {

namespace {

// Box2D merges polygon points closer than half a linear slop and needs some area left afterwards.
constexpr float kMinPolygonArea = 1e-4f;

[[noreturn]] void Fail(const std::string& problem) { throw std::runtime_error("PhysicsWorld: " + problem); }

void CheckMaterial(const ColliderDef& def) {
    LayerMatrix::CheckLayer(def.layer);
    RequireFinite(def.offset, "collider offset");
    RequireFinite(def.angle, "collider angle");
    RequireFinite(def.friction, "collider friction");
    RequireFinite(def.bounciness, "collider bounciness");
    RequireFinite(def.density, "collider density");
    // NaN compares false with everything and would slip through here, so the finite checks have to
    // come first.
    if (def.friction < 0.0f || def.bounciness < 0.0f || def.density < 0.0f) {
        Fail("collider friction, bounciness and density must not be negative");
    }
}

// True when some three points, each pair farther apart than Box2D's welding distance, span an area.
bool SpansArea(const std::vector<b2Vec2>& points) {
    // Twice the distance at which Box2D merges points: two points farther apart than this cannot
    // both merge into the same third one, so the three corners found stay distinct.
    const float weld = b2_linearSlop;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (b2Distance(points[i], points[j]) <= weld) {
                continue;
            }
            for (std::size_t k = j + 1; k < points.size(); ++k) {
                if (b2Distance(points[i], points[k]) <= weld || b2Distance(points[j], points[k]) <= weld) {
                    continue;
                }
                // Half the cross product of two sides is the triangle's area: (0,0), (1,0), (0,1)
                // gives 0.5 and passes, while (0,0), (1,0), (2,0) gives 0.
                if (0.5f * std::fabs(b2Cross(points[j] - points[i], points[k] - points[i])) >=
                    kMinPolygonArea) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::vector<b2Vec2> PlacedPoints(const ColliderDef& def, const b2Transform& place) {
    std::vector<b2Vec2> placed;
    placed.reserve(def.points.size());
    for (PhysicsVec2 p : def.points) {
        RequireFinite(p, "collider point");
        // Turned first, then moved: with offset (2, 0) and angle 90, the point (1, 0) lands at (2,
        // 1).
        placed.push_back(b2Mul(place, ToB2(p)));
    }
    return placed;
}

}  // namespace

std::vector<FixtureShape> BuildColliderShapes(const ColliderDef& def) {
    CheckMaterial(def);
    const b2Transform place(ToB2(def.offset), b2Rot(def.angle * kRadiansPerDegree));
    std::vector<FixtureShape> shapes;
    switch (def.shape) {
        case ColliderShape::Box: {
            RequireFinite(def.size, "box collider size");
            if (def.size.x < b2_linearSlop || def.size.y < b2_linearSlop) {
                Fail("box collider size must be at least 0.005 each way");
            }
            b2PolygonShape box;
            // SetAsBox takes half extents, so a 2 by 1 box passes 1 and 0.5.
            box.SetAsBox(0.5f * def.size.x, 0.5f * def.size.y, place.p, def.angle * kRadiansPerDegree);
            shapes.emplace_back(box);
            break;
        }
        case ColliderShape::Circle: {
            RequireFinite(def.radius, "circle collider radius");
            if (def.radius <= 0.0f) {
                Fail("circle collider radius must be positive");
            }
            b2CircleShape circle;
            // Turning a circle about its own centre changes nothing, so only the offset counts.
            circle.m_p = place.p;
            circle.m_radius = def.radius;
            shapes.emplace_back(circle);
            break;
        }
        case ColliderShape::Polygon: {
            if (def.points.size() < 3 || def.points.size() > b2_maxPolygonVertices) {
                Fail("polygon collider needs 3 to 8 points, got " + std::to_string(def.points.size()));
            }
            const std::vector<b2Vec2> placed = PlacedPoints(def, place);
            if (!SpansArea(placed)) {
                Fail("polygon collider points enclose no area");
            }
            b2PolygonShape polygon;
            polygon.Set(placed.data(), static_cast<int32>(placed.size()));
            shapes.emplace_back(polygon);
            break;
        }
        case ColliderShape::Edge: {
            if (def.points.size() < 2) {
                Fail("edge collider needs at least 2 points");
            }
            const std::vector<b2Vec2> placed = PlacedPoints(def, place);
            // Box2D chains are one-sided in 2.4; separate two-sided segments collide from both sides.
            for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
                // Only neighbours are compared, so a strip may end where it began. Four points
                // give three shapes for the one collider.
                if (b2Distance(placed[i], placed[i + 1]) <= b2_linearSlop) {
                    Fail("edge collider points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                         " are closer than 0.005");
                }
                b2EdgeShape edge;
                edge.SetTwoSided(placed[i], placed[i + 1]);
                shapes.emplace_back(edge);
            }
            break;
        }
        default:
            Fail("unknown collider shape");
    }
    return shapes;
}

const b2Shape& ShapeOf(const FixtureShape& shape) {
    // std::visit needs one return type for all alternatives, hence the explicit base reference. It
    // refers into the variant, so it is valid only while `shape` lives.
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

}  // namespace ec
