/*
 * Draws a line through a list of points as a triangle mesh. WorldBounds turns the points into
 * world positions and keeps them, Prepare hands the drawing back to this object, and DrawCustom
 * maps the kept positions to pixels and draws the mesh. WorldBounds must therefore have returned
 * true before DrawCustom runs, as GraphicsSystem::DrawCamera sees to. The mesh is kept between
 * draws and built again only when its pixel input changes.
 */
#include "engine/graphics/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/graphics/Affine2D.h"
#include "engine/graphics/CameraView.h"
#include "engine/graphics/PixelColors.h"
#include "engine/render/Canvas.h"
#include "engine/render/Quality.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {
namespace {

std::out_of_range BadIndex(int index, int count) {
    return std::out_of_range("line point " + std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw std::invalid_argument("line point count " + std::to_string(count) + " is negative");
    // Points below the new count keep their values; a smaller count drops those at the end.
    points.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) throw BadIndex(index, positionCount());
    points[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw BadIndex(index, positionCount());
    return points[static_cast<std::size_t>(index)];
}

bool LineRenderer::WorldBounds(Bounds& out) const {
    // One point makes no line, and written this way the test also turns away a width that is NaN.
    if (points.size() < 2 || !(width > 0)) return false;
    worldPoints_.clear();
    if (useWorldSpace) {
        // Points in world space skip the transform, so moving the object does not move the line.
        for (const Vector3& point : points) worldPoints_.push_back(point.xy());
    } else {
        const Affine2D map = Affine2D::Of(transform());
        for (const Vector3& point : points) worldPoints_.push_back(map.Point(point.xy()));
    }
    out = Bounds::At(worldPoints_.front());
    for (const Vector2 point : worldPoints_) out.Encapsulate(point);
    // Mitred joins reach out up to four half widths (see PolylineMesh).
    out.Expand(2 * width);
    return true;
}

bool LineRenderer::Prepare(Canvas& /*canvas*/, const CameraView& /*view*/, DrawCommand& command) {
    command.custom = this;
    return true;
}

// Compares exactly, without a tolerance, so the smallest camera movement that alters a pixel
// position leads to a new mesh. The sizes are checked first because the loop indexes both lists
// together.
bool LineRenderer::SameAsDrawn(float pixelWidth, PixelColor pixelColor, bool smooth) const {
    if (pixelWidth != drawnWidth_ || !(pixelColor == drawnColor_) || smooth != drawnSmooth_ ||
        pixels_.size() != drawnPixels_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        if (pixels_[i].x != drawnPixels_[i].x || pixels_[i].y != drawnPixels_[i].y) return false;
    return true;
}

void LineRenderer::DrawCustom(Canvas& canvas, const CameraView& view) {
    pixels_.clear();
    for (const Vector2 point : worldPoints_) pixels_.push_back(view.ToWindow(point));
    // World units to pixels: with orthographicSize 5 on a 720 pixel high output a unit is 72
    // pixels, so a width of 0.1 becomes 7.2.
    const float pixelWidth = width * view.pixelsPerUnit();
    const PixelColor pixelColor = ToPixelColor(color);
    const bool smooth = Quality::TraitsOf(canvas.GetQuality()).smoothLineEdges;
    if (!SameAsDrawn(pixelWidth, pixelColor, smooth)) {
        // All inputs are stored together with the mesh built from them; SameAsDrawn relies on the
        // two matching.
        drawnPixels_ = pixels_;
        drawnWidth_ = pixelWidth;
        drawnColor_ = pixelColor;
        drawnSmooth_ = smooth;
        mesh_ = PolylineMesh::Build(pixels_, pixelWidth, pixelColor, smooth);
    }
    if (mesh_.indices.empty()) return;
    // The same two calls as Canvas::DrawPolyline, with the kept mesh instead of a new one each frame.
    SDL_SetRenderDrawBlendMode(canvas.Renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(canvas.Renderer(), nullptr, mesh_.vertices.data(),
                       static_cast<int>(mesh_.vertices.size()), mesh_.indices.data(),
                       static_cast<int>(mesh_.indices.size()));
}

void LineRenderer::RegisterType() {
    // Renderer must already be in the type table for Base, which the order in
    // GraphicsComponents::Register provides.
    RegisterComponent<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color);
}

}  // namespace ec
