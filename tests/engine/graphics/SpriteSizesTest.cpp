#include "engine/graphics/SpriteSizes.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SdlHandles.h"

namespace ec {
namespace {

// The size SDL_image's rasteriser gives the file at its own size: the one SpriteSizes promises.
SpriteSize DecodedSize(const std::string& bytes) {
    SurfacePtr surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!surface) return {};
    return {surface->w, surface->h};
}

struct RootCase {
    const char* name;
    const char* head;  // everything up to and including the root element's start tag
};

// Root elements whose declared size can be read without decoding, and ones that must be decoded
// (units, fractions, no size, odd markup): either way the size is the rasteriser's.
const RootCase kRoots[] = {
    {"whole numbers",
     "<svg xmlns='http://www.w3.org/2000/svg' width=\"52\" height=\"58\" viewBox=\"0 0 52 58\">"},
    {"pixels", "<svg width='150px' height='140px' viewBox='0 0 150 140'>"},
    {"height first, on lines", "<svg\n  height='30'\n  width='44'\n>"},
    {"prolog, comment, doctype",
     "<?xml version='1.0' encoding='UTF-8'?>\n<!-- art -->\n<!DOCTYPE svg>\n"
     "<svg width='40' height='30'>"},
    {"stroke-width before width", "<svg stroke-width='3' width='64' height='32'>"},
    {"commented root before the real one",
     "<!-- <svg width='1' height='1'> -->\n<svg width='48' height='24'>"},
    {"fractions", "<svg width='52.5' height='20.25' viewBox='0 0 52.5 20.25'>"},
    {"millimetres", "<svg width='10mm' height='5mm' viewBox='0 0 10 5'>"},
    {"viewBox alone", "<svg viewBox='0 0 70 35'>"},
    {"percentages", "<svg width='100%' height='100%' viewBox='0 0 80 20'>"},
    {"zero width", "<svg width='0' height='10' viewBox='0 0 20 10'>"},
    {"spaces around equals", "<svg width = '33' height = '44'>"},
};

TEST(SpriteSizesTest, SvgSizeIsTheRasterisersOwnSize) {
    for (const RootCase& root : kRoots) {
        SCOPED_TRACE(root.name);
        const std::string svg =
            std::string(root.head) + "<rect x='0' y='0' width='10' height='10' fill='#c08040'/></svg>";
        SpriteSizes sizes([&svg](const std::string&) -> const std::string& { return svg; });
        const SpriteSize* size = sizes.Find("picture.svg");
        const SpriteSize decoded = DecodedSize(svg);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->width, decoded.width);
        EXPECT_EQ(size->height, decoded.height);
    }
}

}  // namespace
}  // namespace ec
