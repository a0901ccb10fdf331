#pragma once

#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

// The scale factor of the canvas on the same object: how many screen pixels one canvas unit is.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize = 0,    // scaleFactor, whatever the screen
        ScaleWithScreenSize = 1,  // the reference resolution stretched to the screen (below)
    };

    // Fields, in registration order.
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height; clamped to 0..1

    // The factor for a screen of width x height pixels. A scaleFactor, reference side or screen
    // side that is not above 0 gives 1.
    float ScaleFor(int width, int height) const;

    // Blends the width and height ratios on a logarithmic scale, so that a screen twice as wide
    // and half as high as the reference gives 1 at match 0.5:
    // 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match).
    static float MatchedScale(Vector2 screen, Vector2 reference, float match);

    // Enters CanvasScaler in the component type table with its content fields.
    static void RegisterType();
};

}  // namespace ec
