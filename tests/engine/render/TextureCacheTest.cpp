/*
 * Exercises the texture cache against a real offscreen canvas and an in-memory file source. A
 * request goes to Get, which reads a file's bytes through the reader, rasterises or decodes them,
 * and hands back a reference to a texture that later equal requests share. The tests tell textures
 * apart by address and by Count, and use the read counts to show when bytes are reused. Prepare
 * and Adopt cover the other way in, where the raster is made first and given to the cache
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextureCache.h"

namespace ec {
namespace {

// Serves files from a map and counts reads, standing in for the content reader.
struct FakeFiles {
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;

    // The returned function captures this, so the FakeFiles object must outlive the cache and stay
    // where it is.
    TextureCache::Reader Reader() {
        return [this](const std::string& key) {
            // Counted before the lookup, so a failed read counts as well.
            ++reads[key];
            auto found = files.find(key);
            if (found == files.end()) throw std::runtime_error("no file " + key);
            return found->second;
        };
    }
};

class TextureCacheTest : public ::testing::Test {
protected:
    // Runs after the cache member is built. That works because the reader looks in the map when it
    // is called, not when it is made.
    TextureCacheTest() {
        files.files["two_halves.svg"] =
            *Files::ReadText(std::string(EC_FIXTURE_DIR) + "/render/two_halves.svg");
        // 3 x 2 pixels at four bytes are 24 bytes, all 200, so the alpha is 200 too.
        files.files["dot.png"] =
            Image(3, 2, std::vector<std::uint8_t>(std::size_t{3} * 2 * 4, 200)).EncodePng();
        files.files["bad.png"] = "not an image";
        files.files["empty.png"] = "";
    }

    FakeFiles files;
    std::unique_ptr<Canvas> canvas = Canvas::CreateOffscreen(96, 48);
    // Declared last because it is built from the canvas and the files; members are destroyed in
    // reverse, so the cache also goes before both.
    TextureCache cache{*canvas, files.Reader()};
};

TEST_F(TextureCacheTest, SvgIsRasterisedAtTheRequestedSize) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // Zero leaves a side free. For 60 x 60 the 20 x 10 drawing could grow 3 times in width and 6
    // times in height; the smaller factor wins and gives 60 x 30.
    const Case cases[] = {
        {0, 0, 20, 10},                      // the drawing's own size
        {80, 40, 80, 40}, {40, 0, 40, 20},   // one side follows the other
        {0, 30, 60, 30},  {60, 60, 60, 30},  // the proportions are kept inside the box
    };
    for (const Case& c : cases) {
        const Texture& texture = cache.Get("two_halves.svg", c.width, c.height);
        EXPECT_EQ(texture.Width(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture.Height(), c.expectedHeight) << c.width << "x" << c.height;
    }
    EXPECT_EQ(cache.Count(), 5u);
    // Five rasters came from one read, so the cache keeps the SVG's bytes between sizes.
    EXPECT_EQ(files.reads["two_halves.svg"], 1);
}

TEST_F(TextureCacheTest, SvgDrawnAtItsRasterSizeIsCrisp) {
    canvas->Clear({0, 0, 0, 255});
    const Texture& texture = cache.Get("two_halves.svg", 80, 40);
    TextureDraw draw;
    draw.destination = {0, 0, 80, 40};
    canvas->DrawTexture(texture, draw);
    const Image image = canvas->ReadPixels();
    // The edge between the halves is one step, not a blur over several pixels.
    EXPECT_EQ(image.Pixel(38, 20), (PixelColor{255, 0, 0, 255}));
    EXPECT_EQ(image.Pixel(39, 20), (PixelColor{255, 0, 0, 255}));
    // At 80 pixels wide the halves meet between columns 39 and 40.
    EXPECT_EQ(image.Pixel(40, 20), (PixelColor{0, 0, 255, 255}));
    EXPECT_EQ(image.Pixel(41, 20), (PixelColor{0, 0, 255, 255}));
}

TEST_F(TextureCacheTest, MirroredTexturesHoldTheirPixelsMirrored) {
    struct Case {
        const char* key;
        Mirror mirror;
        PixelColor left;  // the drawn picture's left half
        PixelColor right;
    };
    const PixelColor red{255, 0, 0, 255};
    const PixelColor blue{0, 0, 255, 255};
    // The canvas holds colour multiplied by alpha here: 200 * 200 / 255 is 156.9, stored as 156,
    // while the alpha stays 200.
    const PixelColor grey{156, 156, 156, 200};  // the dot's 200 grey at alpha 200, over nothing
    const Case cases[] = {
        {"two_halves.svg", {}, red, blue},
        {"two_halves.svg", {true, false}, blue, red},
        {"two_halves.svg", {false, true}, red, blue},  // the halves are the same top and bottom
        {"two_halves.svg", {true, true}, blue, red},
        {"dot.png", {true, false}, grey, grey},  // raster images too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.mirror.x ? " x" : "") + (c.mirror.y ? " y" : ""));
        const Texture& texture = cache.Get(c.key, 80, 40, c.mirror);
        canvas->Clear({0, 0, 0, 0});
        TextureDraw draw;
        // Taken from the texture and not from the request, since dot.png stays 3 x 2 although 80 x
        // 40 is asked for.
        draw.destination = {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
        canvas->DrawTexture(texture, draw);
        const Image image = canvas->ReadPixels();
        EXPECT_EQ(image.Pixel(0, 0), c.left);
        // The opposite corner is compared, so a flip in x swaps the two colours and a flip in y
        // alone leaves them.
        EXPECT_EQ(image.Pixel(texture.Width() - 1, texture.Height() - 1), c.right);
    }
    EXPECT_EQ(cache.Count(), 5u) << "each mirroring is a texture of its own";
}

TEST_F(TextureCacheTest, SameRequestGivesTheSameTexture) {
    const Texture& first = cache.Get("two_halves.svg", 40, 20);
    EXPECT_EQ(&cache.Get("two_halves.svg", 40, 20), &first);
    EXPECT_NE(&cache.Get("two_halves.svg", 42, 21), &first);
    // Drops the file bytes along with the textures, which is why the next Get reads again. The
    // reference first must not be used after this.
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    cache.Get("two_halves.svg", 40, 20);
    EXPECT_EQ(files.reads["two_halves.svg"], 2);
}

TEST_F(TextureCacheTest, RasterImagesKeepTheirOwnSizeWhateverIsAsked) {
    const Texture& natural = cache.Get("dot.png");
    EXPECT_EQ(natural.Width(), 3);
    EXPECT_EQ(natural.Height(), 2);
    // The requested size plays no part in finding a raster image, so this lands on the entry made
    // without a size.
    EXPECT_EQ(&cache.Get("dot.png", 64, 64), &natural);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(files.reads["dot.png"], 1);
}

TEST_F(TextureCacheTest, LowQualityRasterisesSvgAtHalfSize) {
    canvas->SetQuality(QualityLevel::Low);
    const Texture& low = cache.Get("two_halves.svg", 80, 40);
    EXPECT_EQ(low.Width(), 40);
    EXPECT_EQ(low.Height(), 20);
    // The quality is looked at on each request: the same 80 x 40 gives 40 pixels of width under
    // Low and 80 under High.
    canvas->SetQuality(QualityLevel::High);
    EXPECT_EQ(cache.Get("two_halves.svg", 80, 40).Width(), 80);
}

TEST_F(TextureCacheTest, APreparedSvgIsWhatGetReturnsWithoutReadingTheFile) {
    canvas->SetQuality(QualityLevel::Low);
    const std::string svg = files.files["two_halves.svg"];
    // Prepare is static and has no canvas to ask, so the quality is passed in. It must match the
    // canvas's, or Get would look for a raster of another size.
    TextureCache::Prepared prepared = TextureCache::Prepare("two_halves.svg", svg, 80, 40, QualityLevel::Low);
    EXPECT_EQ(prepared.rasterWidth, 40) << "the quality's raster scale, as Get applies it";
    EXPECT_EQ(prepared.rasterHeight, 20);
    cache.Adopt(std::move(prepared));
    const Texture& texture = cache.Get("two_halves.svg", 80, 40);
    EXPECT_EQ(texture.Width(), 40);
    EXPECT_EQ(cache.Count(), 1u);
    // Another size rasterises from the bytes handed over; a texture held is not replaced.
    cache.Get("two_halves.svg", 40, 20);
    // A second raster for a size already held: the address check below shows that the earlier
    // texture stays, so references to it remain good.
    cache.Adopt(TextureCache::Prepare("two_halves.svg", svg, 80, 40, QualityLevel::Low));
    EXPECT_EQ(&cache.Get("two_halves.svg", 80, 40), &texture);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(files.reads["two_halves.svg"], 0);

    // Preparing is for SVG; a raster image is refused with an exception.
    EXPECT_THROW(TextureCache::Prepare("dot.png", files.files["dot.png"], 8, 8, QualityLevel::Low),
                 std::runtime_error);
}

TEST_F(TextureCacheTest, ErrorsNameTheKey) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"missing.png", 0, "no file missing.png"},
        {"bad.png", 0, "texture bad.png: cannot decode"},
        {"empty.png", 0, "texture empty.png: empty file"},
        {"two_halves.svg", -1, "texture two_halves.svg: size -1x-1 out of range"},
        {"two_halves.svg", 9000, "texture two_halves.svg: size 9000x9000 out of range"},
    };
    for (const auto& [key, size, expected] : cases) {
        try {
            cache.Get(key, size, size);
            ADD_FAILURE() << "accepted " << key;
        } catch (const std::runtime_error& error) {
            // Looks for the expected text anywhere in the message, so more words around it still
            // pass.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
    // A failed request leaves no entry behind.
    EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace
}  // namespace ec
