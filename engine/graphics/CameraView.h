#pragma once

#include "engine/graphics/Bounds.h"
#include "engine/render/PixelTypes.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

// One orthographic camera's mapping between world units (y up) and window pixels (origin at the
// top left, y down) for an output of width x height pixels: the view is 2 x orthographicSize
// world units high, centred on the camera and turned with it.
class CameraView {
public:
    // Smallest half height used; a camera set to 0 or less sees this much (a speck) instead of
    // dividing by zero.
    static constexpr float MinOrthographicSize = 1e-4f;

    // Sizes below 1 pixel count as 1.
    CameraView(Vector2 center, float rotationDegrees, float orthographicSize, int width, int height);

    PixelPoint ToWindow(Vector2 world) const;
    // A world direction (or offset) as a window pixel offset.
    PixelPoint ToWindowDirection(Vector2 direction) const;
    Vector2 FromWindow(PixelPoint window) const;

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The world box the view covers (the box around it when the camera is turned).
    Bounds worldBounds() const;

private:
    Vector2 center_;
    float cos_;
    float sin_;
    float halfHeight_;
    float pixelsPerUnit_;
    int width_;
    int height_;
};

}  // namespace ec
