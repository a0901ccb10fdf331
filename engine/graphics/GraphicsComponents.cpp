#include "engine/graphics/GraphicsComponents.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteRenderer.h"

namespace ec {

void GraphicsComponents::Register() {
    Camera::RegisterType();
    Renderer::RegisterType();  // before the renderers that take over its fields
    SpriteRenderer::RegisterType();
    LineRenderer::RegisterType();
}

}  // namespace ec
