/*
 * Checks how quality levels map to names and indices, then draws one scene at each level and
 * requires the pixels to differ.
 */
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"

namespace ec {
namespace {

TEST(Quality, NamesAndIndicesRoundTripAndClamp) {
    EXPECT_EQ(Quality::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    const std::vector<std::pair<int, QualityLevel>> cases = {
        {-3, QualityLevel::Low}, {0, QualityLevel::Low},  {1, QualityLevel::Medium},
        {2, QualityLevel::High}, {7, QualityLevel::High},
    };
    // Indices out of range go to the nearest level: -3 gives Low and 7 gives High.
    for (const auto& [index, level] : cases) EXPECT_EQ(Quality::FromIndex(index), level) << index;
    EXPECT_EQ(Quality::IndexOf(QualityLevel::High), 2);
}

// A small texture scaled up and a slanted line: the two things the levels change.
Image DrawAt(QualityLevel level) {
    auto canvas = Canvas::CreateOffscreen(32, 32);
    canvas->SetQuality(level);
    canvas->Clear({0, 0, 0, 255});
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32));
    // Only the first texel is written, and all ones is opaque white in any byte order. The second
    // keeps SDL's zero fill, so the enlarged border between them shows the filtering.
    static_cast<Uint32*>(surface->pixels)[0] = 0xffffffff;
    const Texture texture = Texture::FromSurface(*canvas, surface.get(), "pair");
    TextureDraw draw;
    draw.destination = {0, 0, 32, 16};
    canvas->DrawTexture(texture, draw);
    // The slant matters, because its edges cross pixels and so show any smoothing.
    canvas->DrawPolyline({{2, 20}, {30, 30}}, 3, {255, 0, 0, 255});
    return canvas->ReadPixels();
}

TEST(Quality, EachLevelDrawsADifferentPicture) {
    const Image low = DrawAt(QualityLevel::Low);
    const Image medium = DrawAt(QualityLevel::Medium);
    const Image high = DrawAt(QualityLevel::High);
    // One differing byte is enough to pass.
    EXPECT_NE(low.Rgba(), medium.Rgba());
    EXPECT_NE(medium.Rgba(), high.Rgba());
    EXPECT_NE(low.Rgba(), high.Rgba());
}

}  // namespace
}  // namespace ec
