/*
 * Converts between world units and window pixels for one camera pose and output size. The
 * constructor fixes the rotation terms and the scale once, and every conversion reuses them.
 * Points go through the direction transform plus a shift to the window centre, and the way back
 * undoes these steps in reverse.
 */
#include "engine/graphics/CameraView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ec {

CameraView::CameraView(Vector2 center, float rotationDegrees, float orthographicSize, int width, int height)
    : center_(center),
      cos_(std::cos(rotationDegrees * std::numbers::pi_v<float> / 180.0f)),
      sin_(std::sin(rotationDegrees * std::numbers::pi_v<float> / 180.0f)),
      halfHeight_(std::max(orthographicSize, MinOrthographicSize)),
      pixelsPerUnit_(0),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {
    // The window height spans two half heights: 720 pixels at half height 5 give 72 pixels per
    // unit. Both operands were clamped above, so the scale stays above zero and FromWindow can
    // divide by it.
    pixelsPerUnit_ = static_cast<float>(height_) / (2.0f * halfHeight_);
}

PixelPoint CameraView::ToWindow(Vector2 world) const {
    const PixelPoint offset = ToWindowDirection(world - center_);
    return {static_cast<float>(width_) * 0.5f + offset.x, static_cast<float>(height_) * 0.5f + offset.y};
}

// Applies the inverse camera rotation and flips y. Unturned at 72 pixels per unit, (1, 1) becomes
// (72, -72).
PixelPoint CameraView::ToWindowDirection(Vector2 direction) const {
    return {(direction.x * cos_ + direction.y * sin_) * pixelsPerUnit_,
            (direction.x * sin_ - direction.y * cos_) * pixelsPerUnit_};
}

Vector2 CameraView::FromWindow(PixelPoint window) const {
    const float x = (window.x - static_cast<float>(width_) * 0.5f) / pixelsPerUnit_;
    const float y = (static_cast<float>(height_) * 0.5f - window.y) / pixelsPerUnit_;
    return center_ + Vector2{x * cos_ - y * sin_, x * sin_ + y * cos_};
}

Bounds CameraView::worldBounds() const {
    const float halfWidth = static_cast<float>(width_) * 0.5f / pixelsPerUnit_;
    // At a 90 degree turn the half extents swap: 8.89 x 5 becomes 5 x 8.89.
    const float ex = std::abs(cos_) * halfWidth + std::abs(sin_) * halfHeight_;
    const float ey = std::abs(sin_) * halfWidth + std::abs(cos_) * halfHeight_;
    return {center_ - Vector2{ex, ey}, center_ + Vector2{ex, ey}};
}

}  // namespace ec
