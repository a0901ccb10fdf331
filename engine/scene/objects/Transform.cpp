/*
 * Converts points, angles and scales between an object's space and the world by walking the parent
 * chain on each call, with no cached result. ToParent and FromParent handle one level; the public
 * methods chain them. The world setters store local values computed under the current parent, then
 * call Changed so that version and watchers follow.
 */
#include "engine/scene/objects/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/objects/GameObject.h"

namespace ec {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Zero stands in for the missing inverse, which keeps infinity and NaN out of FromParent.
float SafeInverse(float scale) { return scale == 0.0f ? 0.0f : 1.0f / scale; }

}  // namespace

const Transform* Transform::Parent() const {
    const GameObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

// Scales, rotates, then moves: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes (2,
// 0), (0, 2), then (5, 2).
Vector3 Transform::ToParent(Vector3 local) const {
    const float x = local.x * localScale_.x;
    const float y = local.y * localScale_.y;
    const float radians = localRotation_ * DegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {localPosition_.x + x * c - y * s, localPosition_.y + x * s + y * c,
            localPosition_.z + local.z * localScale_.z};
}

// Undoes ToParent in reverse order: (5, 2) with those values becomes (0, 2), (2, 0), then (1, 0).
Vector3 Transform::FromParent(Vector3 parentPoint) const {
    const float dx = parentPoint.x - localPosition_.x;
    const float dy = parentPoint.y - localPosition_.y;
    const float radians = localRotation_ * DegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {(dx * c + dy * s) * SafeInverse(localScale_.x), (-dx * s + dy * c) * SafeInverse(localScale_.y),
            (parentPoint.z - localPosition_.z) * SafeInverse(localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 point = ToParent(local);
    for (const Transform* t = Parent(); t; t = t->Parent()) point = t->ToParent(point);
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    // The recursion undoes the root's transform first and this one last, the opposite order to
    // TransformPoint.
    return FromParent(parent ? parent->InverseTransformPoint(world) : world);
}

Vector3 Transform::position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
    Changed();
}

float Transform::rotation() const {
    const Transform* parent = Parent();
    // Sums are not wrapped: 20 under a parent at 350 reads 370.
    return parent ? parent->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = Parent();
    localRotation_ = parent ? degrees - parent->rotation() : degrees;
    Changed();
}

void Transform::NotifyWatchers() { owner_.NotifyWatchersInTree(); }

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* t = Parent(); t; t = t->Parent())
        scale = {scale.x * t->localScale_.x, scale.y * t->localScale_.y, scale.z * t->localScale_.z};
    return scale;
}

}  // namespace ec
