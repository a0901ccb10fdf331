#pragma once

#include "engine/graphics/Bounds.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelTypes.h"

namespace ec {

class GraphicsSystem;
class UISystem;

// What a Graphic draws with: the canvas of the frame and the systems that hold its textures and fonts.
struct UIDrawContext {
    Canvas& canvas;
    GraphicsSystem& graphics;
    UISystem& system;

    // A screen rectangle (origin at the bottom left, y up) in the canvas's window pixels.
    PixelRect ToWindow(const Bounds& screen) const {
        const Vector2 size = screen.size();
        return {screen.min.x, static_cast<float>(canvas.Height()) - screen.max.y, size.x, size.y};
    }
};

}  // namespace ec
