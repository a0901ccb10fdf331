#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/PixelTypes.h"
#include "engine/scene/values/Color.h"

namespace ec {

// Content colours (floats 0..1) to the drawing layer's 8-bit channels; out-of-range values are clamped.
inline std::uint8_t ToChannel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

inline PixelColor ToPixelColor(const Color& color) {
    return {ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)};
}

}  // namespace ec
