#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/PixelTypes.h"

namespace ec {

// Triangles of a thick polyline for SDL_RenderGeometry: one band per segment, mitred joins
// (a sharp turn is cut at four half-widths so that its tip stays near the point).
struct PolylineMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // `width` in pixels. Repeated points are skipped; fewer than two distinct points or a width
    // of zero or less give an empty mesh. With `smoothEdges` each side fades out over one pixel
    // centred on the edge.
    static PolylineMesh Build(const std::vector<PixelPoint>& points, float width, PixelColor color,
                              bool smoothEdges);
};

}  // namespace ec
