/*
 * Checks the triangles built for a polyline directly, without drawing them. In these tests a plain
 * line has two vertices for each distinct point and six indices for each segment, while a smooth
 * one has four and eighteen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PolylineMesh.h"

namespace ec {
namespace {

constexpr PixelColor kColor{10, 20, 30, 200};

TEST(PolylineMesh, StraightSegmentIsABandOfTheWidth) {
    const PolylineMesh mesh = PolylineMesh::Build({{10, 10}, {30, 10}}, 4, kColor, false);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    // Start far beyond any vertex, so the first one replaces both.
    float top = 1e9f, bottom = -1e9f;
    for (const SDL_Vertex& v : mesh.vertices) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
        EXPECT_EQ(v.color.a, 200);
    }
    EXPECT_FLOAT_EQ(top, 8);
    EXPECT_FLOAT_EQ(bottom, 12);
}

TEST(PolylineMesh, RightAngleJoinReachesTheMitreCorner) {
    const PolylineMesh mesh = PolylineMesh::Build({{0, 0}, {10, 0}, {10, 10}}, 2, kColor, false);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The two corner vertices sit on the diagonal through the join, one half-width away on each axis.
    const SDL_FPoint a = mesh.vertices[2].position;
    // Vertices 2 and 3 are the middle point's pair.
    const SDL_FPoint b = mesh.vertices[3].position;
    EXPECT_NEAR(std::abs(a.x - 10), 1, 1e-4);
    EXPECT_NEAR(std::abs(a.y), 1, 1e-4);
    // The pair lies evenly about the join at (10, 0), so the sums are 20 and 0 whichever vertex
    // comes first.
    EXPECT_NEAR(a.x + b.x, 20, 1e-4);
    EXPECT_NEAR(a.y + b.y, 0, 1e-4);
}

TEST(PolylineMesh, SharpTurnIsCutAtTheMitreLimit) {
    // Nearly straight back: an unlimited mitre would reach about 200 half-widths out.
    const PolylineMesh mesh = PolylineMesh::Build({{0, 0}, {100, 0}, {0, 1}}, 2, kColor, false);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    for (int i : {2, 3}) {
        const SDL_FPoint p = mesh.vertices[i].position;
        // The half-width is 1, so the limit allows four half-widths from the join.
        EXPECT_LE(std::hypot(p.x - 100, p.y), 4.0f + 1e-4f) << i;
    }
}

TEST(PolylineMesh, DegenerateInputGivesNothing) {
    EXPECT_TRUE(PolylineMesh::Build({}, 2, kColor, false).indices.empty());
    EXPECT_TRUE(PolylineMesh::Build({{1, 1}}, 2, kColor, false).indices.empty());
    EXPECT_TRUE(PolylineMesh::Build({{1, 1}, {1, 1}}, 2, kColor, false).indices.empty());
    EXPECT_TRUE(PolylineMesh::Build({{0, 0}, {5, 0}}, 0, kColor, false).indices.empty());
    // A repeated point in the middle is skipped, not turned into a zero-length segment.
    EXPECT_EQ(PolylineMesh::Build({{0, 0}, {5, 0}, {5, 0}, {9, 0}}, 2, kColor, false).vertices.size(), 6u);
}

TEST(PolylineMesh, SmoothEdgesFadeOutOverOnePixel) {
    const PolylineMesh mesh = PolylineMesh::Build({{0, 10}, {20, 10}}, 4, kColor, true);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // Three strips run along the line, a solid core between two fading edges: 3 * 6 = 18.
    ASSERT_EQ(mesh.indices.size(), 18u);
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = mesh.vertices[i];
        // The fade is centred on the true half-width of 2, so alpha falls from 200 at 1.5 to 0 at
        // 2.5.
        const bool outer = i == 0 || i == 3;
        EXPECT_EQ(v.color.a, outer ? 0 : 200) << i;
        EXPECT_FLOAT_EQ(std::abs(v.position.y - 10), outer ? 2.5f : 1.5f) << i;
    }
}

}  // namespace
}  // namespace ec
