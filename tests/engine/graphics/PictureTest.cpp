/*
 * Checks rendered pixels: a fixed scene against a table of probes, sprite edges along one row, the
 * number of cached rasters, overlays and screenshots. Pictures come either from the canvas or from
 * a PNG read back, and both go through ExpectPicture, so the two routes are held to the same
 * picture. Rendering happens through the harness when the frame number matters and through
 * graphics.Render when only the count of draws does. Image y grows downwards, opposite to world y.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/OverlayDrawer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SdlHandles.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace ec::test {
namespace {

constexpr const char* kScene = "graphics/Picture.scene";

// Reads the file back independently of the engine's own image code. Throws when it cannot be
// loaded, with SDL_image's reason.
Image ReadPng(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
    // RGBA32 means the bytes r, g, b, a in memory on any byte order, the layout Image is given
    // below.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may be larger than width x 4.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + std::ptrdiff_t{rgba->w} * 4,
                  bytes.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    return Image(rgba->w, rgba->h, std::move(bytes));
}

// What Picture.scene looks like at 160 x 120: 32 pixels a unit, the world origin at (80, 60).
void ExpectPicture(const Image& picture) {
    // A failed ASSERT returns from this function, so no probe reads outside a picture of the wrong
    // size.
    ASSERT_EQ(picture.Width(), 160);
    ASSERT_EQ(picture.Height(), 120);
    const PixelColor background{51, 51, 51, 255};
    const PixelColor green{0, 255, 0, 255};
    const PixelColor blue{0, 0, 255, 255};
    const PixelColor yellow{255, 255, 0, 255};
    struct Probe {
        const char* what;
        int x;
        int y;
        PixelColor color;
    };
    // World y points up: (-1.5, 0.8) lands at x = 80 - 1.5 x 32 = 32 and y = 60 - 0.8 x 32 = 34.4.
    // Half red over the background gives (255 + 51) / 2 = 153 and 51 / 2 = 25.5.
    const Probe probes[] = {
        {"background, opaque", 150, 4, background},
        {"white sprite tinted red at (-1.5, 0.8)", 32, 34, {255, 0, 0, 255}},
        {"just outside it", 50, 34, background},
        {"negative x scale mirrors: left half", 70, 34, blue},
        {"negative x scale mirrors: right half", 90, 34, green},
        {"flipX mirrors: left half", 118, 34, blue},
        {"flipX mirrors: right half", 138, 34, green},
        {"turned a quarter left: the right half on top", 9, 7, blue},
        {"turned a quarter left: the left half below", 9, 17, green},
        {"half-transparent red over the background", 32, 72, {153, 25, 25, 255}},
        {"higher sortingOrder on top though further", 80, 72, yellow},
        {"nearer z on top though made first", 128, 72, {255, 0, 255, 255}},
        {"world-space line, 8 pixels thick", 80, 98, yellow},
        {"above the line", 80, 92, background},
        {"past the line's end", 8, 98, background},
        {"local-space line, stretched by the object's scale", 50, 114, {255, 255, 255, 255}},
        {"past the local line's end", 44, 114, background},
    };
    for (const Probe& probe : probes) {
        const PixelColor seen = picture.Pixel(probe.x, probe.y);
        // A difference of 3 allows for rounding in blending; alpha must be exact, as the finished
        // picture is opaque.
        EXPECT_NEAR(seen.r, probe.color.r, 3) << probe.what;
        EXPECT_NEAR(seen.g, probe.color.g, 3) << probe.what;
        EXPECT_NEAR(seen.b, probe.color.b, 3) << probe.what;
        EXPECT_EQ(seen.a, 255) << probe.what;
    }
}

class Pictures : public GraphicsFixture {
protected:
    long frameCount() { return harness.engine().time().frameCount(); }
    std::string DataFile(const std::string& name) const { return harness.dataFolder() + "/" + name; }
};

TEST_F(Pictures, AScreenshotShowsTheSceneAsTheCameraSeesIt) {
    harness.LoadScene(kScene);
    const std::string file = DataFile("shot.png");
    // Two frames ahead, so that the first step can show that nothing is written early.
    const long frame = frameCount() + 2;
    graphics.RequestScreenshot(frame, file);
    harness.StepFrames(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    harness.StepFrames(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(
        harness.log().Contains("screenshot of frame " + std::to_string(frame) + " written to " + file));
    ExpectPicture(ReadPng(file));
}

TEST_F(Pictures, AWindowCanvasDrawsTheSamePictureEveryFrame) {
    // Declared before the presenter that refers to it, so it is destroyed after it.
    std::unique_ptr<Canvas> window = Canvas::CreateOffscreen(Width, Height);
    GraphicsSystem presenter(*window);  // newer, so the scene's components join it
    harness.engine().SetPresenter(&presenter);
    harness.LoadScene(kScene);
    harness.StepFrames(1);
    ExpectPicture(window->ReadPixels());
    // Hands the engine back to the fixture's system before the local presenter goes out of scope.
    // It runs even after a failed probe, as that does not leave this test.
    harness.engine().SetPresenter(&graphics);
}

// Counts the pixels of row `y` from x0 to x1 (excluded) that are exactly `color`, and those that
// are neither it, `other` nor `background` (blends of them).
struct RowCount {
    int color = 0;
    int other = 0;
    int mixed = 0;
    // Stays -1 when the row has no such pixel, so a missing sprite cannot pass for one starting at
    // column 0.
    int first = -1;  // first pixel of `color`
};
RowCount CountRow(const Image& image, int y, int x0, int x1, PixelColor color, PixelColor other,
                  PixelColor background) {
    RowCount count;
    for (int x = x0; x < x1; ++x) {
        const PixelColor seen = image.Pixel(x, y);
        if (seen == color) {
            if (count.first < 0) count.first = x;
            ++count.color;
        } else if (seen == other) {
            ++count.other;
        } else if (!(seen == background)) {
            ++count.mixed;
        }
    }
    return count;
}

TEST_F(Pictures, AnUnturnedSpriteIsDrawnAtItsRastersOwnSizeOnWholePixels) {
    // 120 pixels over 2 x 1.875 = 3.75 units make 32 a unit.
    Camera& camera = AddCamera("Camera", 0, 0, 1.875f);  // 32 pixels a unit
    camera.backgroundColor = {0, 0, 0, 1};
    GameObject& object = harness.world().CreateObject("Halves");
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = "graphics/halves.svg";
    sprite.pixelsPerUnit = 64;
    const PixelColor green{0, 255, 0, 255};
    const PixelColor blue{0, 0, 255, 255};
    // Even sizes that a rounding raster cache would not make, the centre 0.6 pixels right of the
    // middle: the raster is made at the drawn size and lands on the nearest whole pixel, each half
    // whole columns with no blended one between.
    for (const int side : {18, 22, 26, 30, 34, 38, 42, 46}) {
        SCOPED_TRACE(side);
        object.transform().SetPosition({0.6f / 32, 0, 0});
        // At 32 pixels a unit, scale 1 draws the sprite 32 pixels wide, so side / 32 makes it side
        // pixels wide.
        object.transform().SetLocalScale({side / 32.0f, side / 32.0f, 1});
        // One draw at the new size and SteadyDraws more that repeat it: only then is the raster of
        // the exact size used.
        for (int frame = 0; frame <= SpriteRenderer::SteadyDraws; ++frame) graphics.Render();
        const Image picture = graphics.GetCanvas().ReadPixels();
        // Row 60 runs through the sprite's middle, and columns 10 to 149 leave background on both
        // sides of the widest one.
        const RowCount row = CountRow(picture, 60, 10, 150, green, blue, {0, 0, 0, 255});
        EXPECT_EQ(row.color, side / 2);
        EXPECT_EQ(row.other, side / 2);
        EXPECT_EQ(row.mixed, 0);
        // For side 18 the left edge is at 80.6 - 9 = 71.6, so the first green column is 72.
        EXPECT_EQ(row.first, static_cast<int>(std::lround(80.6f - side / 2.0f)));
        const std::size_t rasters = graphics.textures().Count();
        // Asking for the exact size would add a texture if the drawing had not made it already;
        // the count must not move.
        graphics.textures().Get(sprite.sprite, side, side);
        EXPECT_EQ(graphics.textures().Count(), rasters) << "drawn from a raster of its own size";
    }
}

TEST_F(Pictures, AScalingSpriteUsesFewRastersAndAnExactOneOnceItHoldsStill) {
    harness.LoadScene(kScene);
    graphics.Render();
    const std::size_t textures = graphics.textures().Count();
    EXPECT_EQ(textures, 3u)
        << "white and mirrored halves at 32 x 32 (both mirrored sprites), halves at 16 x 16";
    SpriteRenderer* red = harness.world().Find("Red")->GetComponent<SpriteRenderer>();
    // Growing by 1 % a frame from 32 pixels to 41.28: 33 to 42 pixels fall in the 40 and 48 steps.
    for (int frame = 1; frame <= 29; ++frame) {
        // Frame 1 gives 32.32 pixels, rounded up to 33 and drawn from the 40 step; from 41 pixels
        // on the 48 step serves.
        const float scale = 1 + 0.01f * frame;
        red->transform().SetLocalScale({scale, scale, 1});
        graphics.Render();
    }
    // Both steps stay cached, and the 29 different scales add no more than these two.
    EXPECT_EQ(graphics.textures().Count(), textures + 2) << "the 40 x 40 and 48 x 48 steps";
    // Holding there: the exact 42 x 42 raster comes once it has been steady.
    for (int frame = 1; frame < SpriteRenderer::SteadyDraws; ++frame) graphics.Render();
    EXPECT_EQ(graphics.textures().Count(), textures + 2);
    // The last growing frame was the first draw at 42 pixels and the loop repeated it SteadyDraws
    // - 1 times; this repeat completes the count.
    graphics.Render();
    EXPECT_EQ(graphics.textures().Count(), textures + 3);
    for (int frame = 0; frame < 20; ++frame) graphics.Render();
    EXPECT_EQ(graphics.textures().Count(), textures + 3) << "steady frames make no raster";
}

// Fills the 10 x 10 pixels at the top right.
class Badge : public OverlayDrawer {
public:
    void DrawOverlay(Canvas& canvas) override { canvas.FillRect({150, 0, 10, 10}, {255, 0, 0, 255}); }
};

TEST_F(Pictures, OverlaysDrawOverTheCameras) {
    harness.LoadScene(kScene);
    Badge badge;
    graphics.AddOverlay(badge);
    // Added twice on purpose: the single RemoveOverlay below must still be enough to make it
    // vanish.
    graphics.AddOverlay(badge);
    graphics.Render();
    // Inside the badge, which covers x 150 to 159 and y 0 to 9; without it this pixel is
    // background, as the last check shows.
    EXPECT_EQ(graphics.GetCanvas().ReadPixels().Pixel(154, 4), (PixelColor{255, 0, 0, 255}));
    // The size itself is valid; it is refused because an overlay is registered.
    EXPECT_THROW(graphics.SetOutputSize(320, 240), std::logic_error)
        << "overlays hold textures of the canvas they drew on";
    graphics.RemoveOverlay(badge);
    graphics.Render();
    EXPECT_EQ(graphics.GetCanvas().ReadPixels().Pixel(154, 4), (PixelColor{51, 51, 51, 255}));
}

TEST_F(Pictures, AScreenshotThatCannotBeWrittenIsLoggedAndTheRunGoesOn) {
    // A plain file used as a folder below, so the screenshot's path cannot be created.
    const std::string blocker = DataFile("plain-file");
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const long frame = frameCount() + 1;
    graphics.RequestScreenshot(frame, blocker + "/shot.png");
    // One step past the requested frame: the failure is logged once and not tried again.
    harness.StepFrames(2);
    EXPECT_EQ(harness.log().Count("screenshot of frame " + std::to_string(frame) + ": "), 1);
    // Frame 0 is already behind the run, so the request is refused at once instead of waiting for
    // ever.
    EXPECT_THROW(graphics.RequestScreenshot(0, DataFile("early.png")), std::invalid_argument);
}

}  // namespace
}  // namespace ec::test
