#pragma once

namespace ec {

// The drawing module's list of components: each class enters itself in the type table (its
// RegisterType), in this order: "Camera", "Renderer" (abstract), "SpriteRenderer" and
// "LineRenderer". Making a GraphicsSystem calls it; calling it again is harmless.
class GraphicsComponents {
public:
    static void Register();
};

}  // namespace ec
