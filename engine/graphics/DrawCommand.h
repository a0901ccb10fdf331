#pragma once

#include "engine/render/Canvas.h"

namespace ec {

class Renderer;
class Texture;

// One thing to draw for one camera. Renderers fill these before any drawing starts, so that the
// drawing itself runs through a compact list instead of visiting every object again.
struct DrawCommand {
    const Texture* texture = nullptr;  // a textured quad placed by `draw`...
    TextureDraw draw;
    Renderer* custom = nullptr;  // ...or, when set, custom->DrawCustom(canvas, view) draws it
};

}  // namespace ec
