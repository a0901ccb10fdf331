#pragma once

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/render/PixelTypes.h"
#include "engine/render/PolylineMesh.h"
#include "engine/scene/values/Color.h"
#include "engine/scene/values/Vector3.h"

namespace ec {

// A polyline through `points`, `width` world units thick, in `color` (alpha blends). The points
// are world positions with useWorldSpace, otherwise local to the object (moved, turned and scaled
// with it). Fewer than two points or a width of 0 or less draw nothing.
class LineRenderer : public Renderer {
public:
    // Fields, in registration order (after Renderer's sortingOrder).
    std::vector<Vector3> points;
    bool useWorldSpace = true;
    float width = 0.1f;
    Color color;

    int positionCount() const { return static_cast<int>(points.size()); }
    // Keeps the first points; new ones are at the origin. Throws std::invalid_argument below 0.
    void SetPositionCount(int count);
    // Throw std::out_of_range outside 0..positionCount - 1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    // Enters LineRenderer in the component type table with its content fields.
    static void RegisterType();

protected:
    bool WorldBounds(Bounds& out) const override;
    bool Prepare(Canvas& canvas, const CameraView& view, DrawCommand& command) override;
    void DrawCustom(Canvas& canvas, const CameraView& view) override;

private:
    bool SameAsDrawn(float pixelWidth, PixelColor pixelColor, bool smooth) const;

    mutable std::vector<Vector2> worldPoints_;  // found by WorldBounds

    // The mesh is made again only when the line's pixels change, so a still line costs no
    // allocation per frame.
    std::vector<PixelPoint> pixels_;
    std::vector<PixelPoint> drawnPixels_;
    float drawnWidth_ = -1;
    PixelColor drawnColor_;
    bool drawnSmooth_ = false;
    PolylineMesh mesh_;
};

}  // namespace ec
