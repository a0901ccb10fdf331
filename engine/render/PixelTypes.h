#pragma once

#include <cstdint>

namespace ec {

// Screen-space values of the drawing layer: pixels, origin at the top left, y pointing down.

// 8-bit channels, straight (not premultiplied) alpha. The default, opaque white, leaves a texture
// as it is when used as a modulation colour.
struct PixelColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const PixelColor&) const = default;
};

struct PixelPoint {
    float x = 0;
    float y = 0;
};

struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Whole-pixel rectangle, for clipping.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

}  // namespace ec
