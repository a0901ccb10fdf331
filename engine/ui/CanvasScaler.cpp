/*
 * Works out a canvas's scale, either the fixed factor or a blend of the screen-to-reference
 * ratios. ScaleFor checks every side before it calls MatchedScale, which divides and takes
 * logarithms without checking them itself.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/types/TypeBuilder.h"

namespace ec {
namespace {

// NaN fails the comparison and infinity the second test, so neither counts as positive.
bool Positive(float value) { return value > 0 && std::isfinite(value); }

}  // namespace

float CanvasScaler::ScaleFor(int width, int height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.0f;
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    if (!Positive(screen.x) || !Positive(screen.y) || !Positive(referenceResolution.x) ||
        !Positive(referenceResolution.y)) {
        return 1;
    }
    return MatchedScale(screen, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::MatchedScale(Vector2 screen, Vector2 reference, float match) {
    const float t = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With reference 800x600, a 1600x600 screen gives logarithms 1 and 0, so match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::RegisterType() {
    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace ec
