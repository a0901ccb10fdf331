#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelTypes.h"

namespace ec {

// Pixels read back from a canvas: rows top to bottom, 4 bytes per pixel in R, G, B, A order.
class Image {
public:
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Rgba() const { return rgba_; }
    // Throws outside the image.
    PixelColor Pixel(int x, int y) const;

    // The image as PNG file bytes.
    std::string EncodePng() const;
    // Writes the PNG atomically (a reader never sees half a file); throws naming the path on failure.
    void SavePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace ec
