#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>

namespace ec {
namespace {

// Longest mitre, in half-widths: beyond this a join is cut short instead of spiking out.
constexpr float kMitreLimit = 4.0f;
// Width of the faded edge of smooth lines, in pixels.
constexpr float kFeather = 1.0f;

struct Vec {
    float x;
    float y;
};

Vec Sub(PixelPoint a, PixelPoint b) { return {a.x - b.x, a.y - b.y}; }

Vec Normalised(Vec v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return {v.x / length, v.y / length};
}

Vec Perpendicular(Vec v) { return {-v.y, v.x}; }

// The offset direction at each point, scaled so that an offset of one reaches one half-width from
// both neighbouring segments.
std::vector<Vec> MitreOffsets(const std::vector<PixelPoint>& points) {
    const std::size_t count = points.size();
    std::vector<Vec> directions;
    for (std::size_t i = 0; i + 1 < count; ++i)
        directions.push_back(Normalised(Sub(points[i + 1], points[i])));
    std::vector<Vec> offsets(count);
    offsets[0] = Perpendicular(directions.front());
    offsets[count - 1] = Perpendicular(directions.back());
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const Vec in = directions[i - 1];
        const Vec out = directions[i];
        const Vec sum{in.x + out.x, in.y + out.y};
        const Vec normal = Perpendicular(in);
        if (std::hypot(sum.x, sum.y) < 1e-4f) {
            offsets[i] = normal;  // the line turns straight back
            continue;
        }
        const Vec mitre = Perpendicular(Normalised(sum));
        const float cosine = std::max(mitre.x * normal.x + mitre.y * normal.y, 1.0f / kMitreLimit);
        offsets[i] = {mitre.x / cosine, mitre.y / cosine};
    }
    return offsets;
}

}  // namespace

PolylineMesh PolylineMesh::Build(const std::vector<PixelPoint>& points, float width, PixelColor color,
                                 bool smoothEdges) {
    PolylineMesh mesh;
    std::vector<PixelPoint> distinct;
    for (const PixelPoint& point : points) {
        if (distinct.empty() ||
            std::hypot(point.x - distinct.back().x, point.y - distinct.back().y) > 1e-4f) {
            distinct.push_back(point);
        }
    }
    if (distinct.size() < 2 || !(width > 0)) return mesh;

    // Rails run along the line at these signed distances (in pixels) with these alphas.
    const float half = width / 2;
    std::vector<float> rails;
    std::vector<std::uint8_t> alphas;
    if (smoothEdges) {
        const float inner = std::max(half - kFeather / 2, 0.0f);
        // A line thinner than the feather never reaches full cover.
        const auto innerAlpha =
            static_cast<std::uint8_t>(std::lround(color.a * std::min(1.0f, width / kFeather)));
        rails = {-(half + kFeather / 2), -inner, inner, half + kFeather / 2};
        alphas = {0, innerAlpha, innerAlpha, 0};
    } else {
        rails = {-half, half};
        alphas = {color.a, color.a};
    }

    const std::vector<Vec> offsets = MitreOffsets(distinct);
    const int railCount = static_cast<int>(rails.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (int r = 0; r < railCount; ++r) {
            SDL_Vertex vertex{};
            vertex.position = {distinct[i].x + offsets[i].x * rails[r],
                               distinct[i].y + offsets[i].y * rails[r]};
            vertex.color = {color.r, color.g, color.b, alphas[r]};
            mesh.vertices.push_back(vertex);
        }
    }
    for (int i = 0; i + 1 < static_cast<int>(distinct.size()); ++i) {
        for (int r = 0; r + 1 < railCount; ++r) {
            const int a = i * railCount + r;
            const int b = a + 1;
            const int c = a + railCount;
            const int d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
    return mesh;
}

}  // namespace ec
