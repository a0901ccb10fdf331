/*
 * Draws small pictures through Canvas and checks single pixels read back from it. The textures are
 * built byte by byte from surfaces, so the colour of each texel is known, and nearest scaling
 * keeps the colours from mixing at texel edges. Most tests use an offscreen canvas; the last draws
 * the shared picture in a window and expects the same pixels. Samples are taken well inside flat
 * areas, where rounding at an edge can't decide the result.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace ec {
namespace {

constexpr PixelColor kRed{255, 0, 0, 255};
constexpr PixelColor kGreen{0, 255, 0, 255};
constexpr PixelColor kBlue{0, 0, 255, 255};
constexpr PixelColor kWhite{255, 255, 255, 255};
constexpr PixelColor kBlack{0, 0, 0, 255};

// Blending rounds differently between SDL's blitters; a couple of steps either way is the same colour.
::testing::AssertionResult Near(PixelColor actual, PixelColor expected, int tolerance = 3) {
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    // The casts make the channels print as numbers, since an 8-bit value would be streamed as a
    // character.
    return ::testing::AssertionFailure()
           << "got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a);
}

// A texture of 2x2 distinct pixels: red green / blue white.
Texture Quadrants(Canvas& canvas) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so the channels can be
    // written one by one.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    const PixelColor colors[4] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        const std::ptrdiff_t y = i / 2;
        const std::ptrdiff_t x = i % 2;
        // Rows are pitch bytes apart, which may be more than width * 4.
        auto* pixel = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        pixel[0] = colors[i].r;
        pixel[1] = colors[i].g;
        pixel[2] = colors[i].b;
        pixel[3] = colors[i].a;
    }
    return Texture::FromSurface(canvas, surface.get(), "quadrants");
}

// The test picture: black, a red square half covered by translucent blue, and the quadrant texture
// mirrored and faded over white. Nearest scaling keeps each texel a flat quarter.
void DrawPicture(Canvas& canvas, const Texture& quadrants) {
    canvas.SetQuality(QualityLevel::Low);
    canvas.Clear(kBlack);
    canvas.FillRect({0, 0, 16, 16}, kRed);
    // Alpha 128 is about half: the overlap keeps 255 * 127 / 255 = 127 of the red and gains 128 of
    // blue.
    canvas.FillRect({8, 0, 8, 16}, {0, 0, 255, 128});
    canvas.FillRect({32, 0, 16, 16}, kWhite);
    TextureDraw draw;
    draw.destination = {32, 0, 16, 16};
    draw.flipX = true;
    // The white tint leaves the texture's colours alone, and its alpha alone fades them.
    draw.color = {255, 255, 255, 128};
    canvas.DrawTexture(quadrants, draw);
}

void ExpectPicture(const Image& image) {
    EXPECT_TRUE(Near(image.Pixel(4, 4), kRed));
    EXPECT_TRUE(Near(image.Pixel(12, 4), {127, 0, 128, 255}));  // half blue over red
    EXPECT_TRUE(Near(image.Pixel(20, 4), kBlack));
    EXPECT_TRUE(Near(image.Pixel(36, 4), {128, 255, 128, 255}));  // mirrored: green at the top left
    EXPECT_TRUE(Near(image.Pixel(44, 4), {255, 128, 128, 255}));
    // Faded white over white is still white, so this quarter checks only that the mirroring put
    // the white texel at the bottom left.
    EXPECT_TRUE(Near(image.Pixel(36, 12), kWhite));
    EXPECT_TRUE(Near(image.Pixel(44, 12), {128, 128, 255, 255}));
}

TEST(Canvas, OffscreenDrawsClearRectsAndAFadedMirroredQuad) {
    // 64x16 has room for both parts of the picture with an untouched gap between them, where the
    // clear colour must remain.
    auto canvas = Canvas::CreateOffscreen(64, 16);
    const Texture quadrants = Quadrants(*canvas);
    DrawPicture(*canvas, quadrants);
    const Image image = canvas->ReadPixels();
    ASSERT_EQ(image.Width(), 64);
    ASSERT_EQ(image.Height(), 16);
    ExpectPicture(image);
}

TEST(Canvas, QuadTransformsPlaceEachTexelWhereExpected) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX;
        bool flipY;
        // The colours expected in the four quarters of the result. For the clockwise turn the
        // bottom left texel comes to the top left, hence blue there and red at the top right.
        PixelColor topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", 0, false, false, kRed, kGreen, kBlue, kWhite},
        {"flipX", 0, true, false, kGreen, kRed, kWhite, kBlue},
        {"flipY", 0, false, true, kBlue, kWhite, kRed, kGreen},
        {"clockwise 90", 90, false, false, kBlue, kRed, kWhite, kGreen},
        {"half turn", 180, false, false, kWhite, kBlue, kGreen, kRed},
    };
    auto canvas = Canvas::CreateOffscreen(32, 32);
    canvas->SetQuality(QualityLevel::Low);  // nearest: each texel stays a flat quarter
    const Texture quadrants = Quadrants(*canvas);
    for (const Case& c : cases) {
        canvas->Clear(kBlack);
        TextureDraw draw;
        // A texel covers 8x8 pixels, so 12 and 20 are the middles of the quarters. A rotation is
        // about the centre unless a pivot is given, so the turned quad fills the same square.
        draw.destination = {8, 8, 16, 16};
        draw.rotationDegrees = c.rotation;
        draw.flipX = c.flipX;
        draw.flipY = c.flipY;
        canvas->DrawTexture(quadrants, draw);
        const Image image = canvas->ReadPixels();
        EXPECT_TRUE(Near(image.Pixel(12, 12), c.topLeft)) << c.name;
        EXPECT_TRUE(Near(image.Pixel(20, 12), c.topRight)) << c.name;
        EXPECT_TRUE(Near(image.Pixel(12, 20), c.bottomLeft)) << c.name;
        EXPECT_TRUE(Near(image.Pixel(20, 20), c.bottomRight)) << c.name;
        EXPECT_TRUE(Near(image.Pixel(4, 4), kBlack)) << c.name;
    }
}

// A strip longer than one texture may be, along x or along y: red for the first half, then green,
// then blue for its last 4 pixels, which lie in its second tile.
Texture LongStrip(Canvas& canvas, bool alongX) {
    // Eight pixels more than a tile holds, which puts the seam 8 from the end, with green on
    // either side of it.
    const int length = Texture::MaxTileSide + 8;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, alongX ? length : 4, alongX ? 4 : length, 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    for (int along = 0; along < length; ++along) {
        const PixelColor color = along < length / 2 ? kRed : along < length - 4 ? kGreen : kBlue;
        for (int across = 0; across < 4; ++across) {
            const std::ptrdiff_t x = alongX ? along : across;
            const std::ptrdiff_t y = alongX ? across : along;
            auto* pixel = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    return Texture::FromSurface(canvas, surface.get(), "strip");
}

TEST(Canvas, APictureLongerThanOneTextureDrawsAsOneInTiles) {
    constexpr float kLength = Texture::MaxTileSide + 8;
    struct Case {
        const char* name;
        bool alongX;
        // The canvas shows only 32 pixels of the strip. Starting at 32 - kLength brings its far
        // end to the canvas's end: blue covers 28 to 32 and the seam falls at 24, between the
        // samples 22.5 and 25.5. At half size blue starts at 30 and the seam is at 28.
        float start;  // where the strip begins along its length, canvas pixels
        float scale;
        // Mirroring or a half turn from start 0 brings the far end to the canvas's beginning
        // instead, with blue from 0 to 4 and the seam at 8.
        bool flip;         // along its length
        float rotation;    // about its centre
        float blueAt;      // canvas pixels along the length where blue shows
        float greenAt[2];  // and green, on both sides of the seam between the tiles
    };
    const Case cases[] = {
        {"along x", true, 32 - kLength, 1, false, 0, 29.5f, {22.5f, 25.5f}},
        {"along x, mirrored", true, 0, 1, true, 0, 1.5f, {6.5f, 9.5f}},
        {"along x, half size", true, 32 - kLength / 2, 0.5f, false, 0, 30.5f, {27.5f, 28.5f}},
        {"along x, half turn", true, 0, 1, false, 180, 1.5f, {6.5f, 9.5f}},
        {"along y", false, 32 - kLength, 1, false, 0, 29.5f, {22.5f, 25.5f}},
        {"along y, mirrored", false, 0, 1, true, 0, 1.5f, {6.5f, 9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = Canvas::CreateOffscreen(c.alongX ? 32 : 8, c.alongX ? 8 : 32);
        canvas->SetQuality(QualityLevel::Low);  // nearest: no blending at the colour edges
        const Texture strip = LongStrip(*canvas, c.alongX);
        ASSERT_EQ(strip.Tiles().size(), 2u);
        // A picture in several tiles has no one texture to hand out, so the handle is null.
        EXPECT_EQ(strip.Handle(), nullptr);
        canvas->Clear(kBlack);
        TextureDraw draw;
        const float length = kLength * c.scale;
        const float thickness = 4 * c.scale;
        draw.destination =
            c.alongX ? PixelRect{c.start, 2, length, thickness} : PixelRect{2, c.start, thickness, length};
        (c.alongX ? draw.flipX : draw.flipY) = c.flip;
        draw.rotationDegrees = c.rotation;
        canvas->DrawTexture(strip, draw);
        const Image image = canvas->ReadPixels();
        auto at = [&](float along) {
            // The positions are pixel centres, and cutting off the half gives the pixel's index.
            const int a = static_cast<int>(along);
            return c.alongX ? image.Pixel(a, 2) : image.Pixel(2, a);
        };
        EXPECT_TRUE(Near(at(c.blueAt), kBlue));
        EXPECT_TRUE(Near(at(c.greenAt[0]), kGreen));
        EXPECT_TRUE(Near(at(c.greenAt[1]), kGreen));
    }
}

TEST(Canvas, RotationTurnsAboutThePivot) {
    auto canvas = Canvas::CreateOffscreen(32, 32);
    canvas->SetQuality(QualityLevel::Low);
    const Texture quadrants = Quadrants(*canvas);
    canvas->Clear(kBlack);
    TextureDraw draw;
    draw.destination = {16, 16, 8, 8};
    // The pivot is measured from the destination's own corner, so this is (16, 16) on the canvas
    // and the half turn moves the quad to 8..16 on both axes.
    draw.pivot = PixelPoint{0, 0};  // the top left corner stays put
    draw.rotationDegrees = 180;
    canvas->DrawTexture(quadrants, draw);
    const Image image = canvas->ReadPixels();
    EXPECT_TRUE(Near(image.Pixel(14, 14), kRed));  // the red texel ends next to the pivot, up and left
    EXPECT_TRUE(Near(image.Pixel(10, 10), kWhite));
    // The quad would have covered this pixel without the turn.
    EXPECT_TRUE(Near(image.Pixel(20, 20), kBlack));
}

TEST(Canvas, ClipLimitsDrawingAndAnEmptyClipHidesEverything) {
    auto canvas = Canvas::CreateOffscreen(16, 16);
    canvas->Clear(kBlack);
    canvas->SetClip(PixelBox{4, 4, 4, 4});
    canvas->FillRect({0, 0, 16, 16}, kRed);
    // A clip of no size has to hide what follows; it must not count as having no clip, which is
    // what nullopt means.
    canvas->SetClip(PixelBox{0, 0, 0, 0});
    canvas->FillRect({0, 0, 16, 16}, kBlue);
    // The line goes through the clip as well. It would cover y from 6 to 10, and so the pixel (10,
    // 8) checked below.
    canvas->DrawPolyline({{0, 8}, {16, 8}}, 4, kBlue);
    canvas->SetClip(std::nullopt);
    canvas->FillRect({12, 12, 4, 4}, kGreen);
    const Image image = canvas->ReadPixels();
    EXPECT_TRUE(Near(image.Pixel(5, 5), kRed));
    EXPECT_TRUE(Near(image.Pixel(2, 2), kBlack));
    EXPECT_TRUE(Near(image.Pixel(10, 8), kBlack));
    EXPECT_TRUE(Near(image.Pixel(13, 13), kGreen));
}

TEST(Canvas, PolylineCoversItsWidthAndItsCornersOnce) {
    auto canvas = Canvas::CreateOffscreen(40, 40);
    canvas->Clear(kBlack);
    // Half-transparent, so a pixel covered twice would come out brighter.
    canvas->DrawPolyline({{5, 10}, {30, 10}, {30, 35}}, 4, {255, 255, 255, 128});
    const Image image = canvas->ReadPixels();
    const PixelColor half{128, 128, 128, 255};
    EXPECT_TRUE(Near(image.Pixel(15, 8), half));
    EXPECT_TRUE(Near(image.Pixel(15, 11), half));
    EXPECT_TRUE(Near(image.Pixel(15, 6), kBlack));
    EXPECT_TRUE(Near(image.Pixel(15, 13), kBlack));
    EXPECT_TRUE(Near(image.Pixel(31, 9), half));  // the join
    EXPECT_TRUE(Near(image.Pixel(31, 8), half));  // the mitre's outer corner is filled
    EXPECT_TRUE(Near(image.Pixel(29, 20), half));
    EXPECT_TRUE(Near(image.Pixel(34, 20), kBlack));
}

// An SDL texture belongs to the renderer that made it, so drawing it elsewhere must throw. Both
// canvases stay alive, which leaves the ownership as the only reason to refuse.
TEST(Canvas, TextureOfAnotherCanvasIsRefused) {
    auto first = Canvas::CreateOffscreen(8, 8);
    auto second = Canvas::CreateOffscreen(8, 8);
    const Texture texture = Quadrants(*first);
    EXPECT_THROW(second->DrawTexture(texture, TextureDraw{}), std::runtime_error);
}

TEST(Canvas, OffscreenSizeMustBePositive) {
    // Each side is checked by itself: one call has a zero width, the other a negative height.
    EXPECT_THROW(Canvas::CreateOffscreen(0, 10), std::runtime_error);
    EXPECT_THROW(Canvas::CreateOffscreen(10, -1), std::runtime_error);
}

TEST(Canvas, WindowCanvasDrawsTheSamePictureAsOffscreen) {
    // SDL's dummy video driver gives a window with no display; the environment may name another.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Created after the hint, because SDL picks its video driver when the video system starts.
    Window window("test", 64, 16);
    Canvas& canvas = window.GetCanvas();
    // The sample positions belong to a 64x16 picture, so a canvas of another size stops the test
    // here.
    ASSERT_EQ(canvas.Width(), 64);
    ASSERT_EQ(canvas.Height(), 16);
    const Texture quadrants = Quadrants(canvas);
    DrawPicture(canvas, quadrants);
    // Read before Present, since SDL does not promise the back buffer's contents afterwards.
    ExpectPicture(canvas.ReadPixels());
    canvas.Present();
}

}  // namespace
}  // namespace ec
