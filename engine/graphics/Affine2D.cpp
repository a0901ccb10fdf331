#include "engine/graphics/Affine2D.h"

#include <cmath>
#include <numbers>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Transform.h"

namespace ec {
namespace {

// Scale, then turn, then move: the step Transform takes from local to parent space.
Affine2D Local(const Transform& transform) {
    const Vector3 position = transform.localPosition();
    const Vector3 scale = transform.localScale();
    const float degrees = transform.localRotation();
    float c = 1;
    float s = 0;
    if (degrees != 0) {  // most objects are not turned: no trigonometry for them
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    return {c * scale.x, -s * scale.y, s * scale.x, c * scale.y, position.x, position.y};
}

}  // namespace

Affine2D Affine2D::Of(const Transform& transform) {
    Affine2D map = Local(transform);
    for (const GameObject* parent = transform.gameObject().parent(); parent; parent = parent->parent())
        map = Local(parent->transform()).After(map);
    return map;
}

}  // namespace ec
