/*
 * Checks that an image's PNG form decodes back to the same pixels, that the saved file holds the
 * encoded bytes unchanged, and that wrong buffer sizes and outside coordinates throw. The first
 * two tests go through Decode, which turns PNG bytes into an Image again by way of SDL_image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

namespace ec {
namespace {

Image Decode(const std::string& png) {
    // The final 1 has SDL_image close the stream, on failure too. The stream only borrows the
    // bytes of png, which must live until the load returns.
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    if (!loaded) throw std::runtime_error(IMG_GetError());
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<std::uint8_t> bytes;
    // A row may be padded, so pitch can exceed width * 4. Copying row by row keeps the padding
    // out: a 7 pixel row gives 28 bytes.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t{y} * rgba->pitch;
        bytes.insert(bytes.end(), row, row + std::ptrdiff_t{rgba->w} * 4);
    }
    return Image(rgba->w, rgba->h, std::move(bytes));
}

TEST(Image, PngOfACanvasDecodesToTheSamePixels) {
    auto canvas = Canvas::CreateOffscreen(7, 5);  // odd sizes catch row-pitch mistakes
    canvas->Clear({10, 20, 30, 255});
    canvas->FillRect({1, 1, 3, 2}, {200, 100, 50, 255});
    // Touches the last column and row (4 + 3 = 7, 3 + 2 = 5).
    canvas->FillRect({4, 3, 3, 2}, {0, 255, 0, 64});
    const Image image = canvas->ReadPixels();
    const Image decoded = Decode(image.EncodePng());
    EXPECT_EQ(decoded.Width(), 7);
    EXPECT_EQ(decoded.Height(), 5);
    EXPECT_EQ(decoded.Rgba(), image.Rgba());
    EXPECT_EQ(image.Pixel(2, 2), (PixelColor{200, 100, 50, 255}));
}

TEST(Image, SavePngWritesTheEncodedBytes) {
    const std::string folder = ::testing::TempDir() + "ec_image_test";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/shot.png";
    const Image image(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    image.SavePng(path);
    EXPECT_EQ(Files::ReadText(path), image.EncodePng());
    EXPECT_EQ(Decode(*Files::ReadText(path)).Rgba(), image.Rgba());
    // SavePng does not create a missing folder, it throws.
    EXPECT_THROW(image.SavePng(folder + "/missing/shot.png"), std::runtime_error);
    std::filesystem::remove_all(folder);
}

TEST(Image, RejectsWrongSizesAndPixelsOutside) {
    // 2 x 2 pixels at four bytes need 16 bytes, not 12.
    EXPECT_THROW(Image(2, 2, std::vector<std::uint8_t>(12)), std::runtime_error);
    const Image image(1, 1, {1, 2, 3, 4});
    EXPECT_THROW(image.Pixel(1, 0), std::runtime_error);
    EXPECT_THROW(image.Pixel(0, -1), std::runtime_error);
}

}  // namespace
}  // namespace ec
