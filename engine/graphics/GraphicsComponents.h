#pragma once

namespace ec {

// Enters the drawing module's components in the type table: "Camera", "Renderer" (abstract),
// "SpriteRenderer" and "LineRenderer", each with its fields in declaration order. Making a
// GraphicsSystem calls it; calling it again is harmless.
class GraphicsComponents {
public:
    static void Register();
};

}  // namespace ec
