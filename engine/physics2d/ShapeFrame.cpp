/*
 * Carries collider points into the body's frame by climbing the parent chain from the collider's
 * object, stopping before the body object, and applying the body's world scale last. The
 * constructor sums rotations along the same chain. ToBody reads the local transforms afresh at
 * every call, while the angle and both scales stay as they were at construction.
 */
#include "engine/physics2d/ShapeFrame.h"

#include <cmath>
#include <numbers>

#include "engine/scene/objects/GameObject.h"

namespace ec {
namespace {

constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Scales, then rotates, then moves. With scale (2, 1), rotation 90 and position (5, 0), the point
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector2 ToParent(const Transform& t, Vector2 v) {
    const Vector3 scale = t.localScale();
    const Vector3 position = t.localPosition();
    const float x = v.x * scale.x;
    const float y = v.y * scale.y;
    const float radians = t.localRotation() * RadiansPerDegree;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {position.x + x * c - y * s, position.y + x * s + y * c};
}

}  // namespace

ShapeFrame::ShapeFrame(const GameObject& collider, const GameObject& body)
    : collider_(collider), body_(body), bodyScale_(body.transform().lossyScale().xy()), scale_(bodyScale_) {
    if (&collider == &body) return;
    scale_ = collider.transform().lossyScale().xy();
    for (const GameObject* object = &collider; object && object != &body; object = object->parent())
        angle_ += object->transform().localRotation();
}

Vector2 ShapeFrame::ToBody(Vector2 local) const {
    Vector2 point = local;
    for (const GameObject* object = &collider_; object && object != &body_; object = object->parent())
        point = ToParent(object->transform(), point);
    return {point.x * bodyScale_.x, point.y * bodyScale_.y};
}

void ShapeFrame::PointsToBody(const std::vector<Vector2>& local, Vector2 offset,
                              std::vector<PhysicsVec2>& out) const {
    out.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vector2 point = ToBody(local[i] + offset);
        out[i] = {point.x, point.y};
    }
}

}  // namespace ec
