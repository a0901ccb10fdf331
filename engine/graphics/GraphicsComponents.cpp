/*
 * Enters the drawing components in the type table by pairing each field's name with a member
 * pointer.
 */
#include "engine/graphics/GraphicsComponents.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/TypeBuilder.h"

namespace ec {

void GraphicsComponents::Register() {
    // The names are plain strings apart from the member pointers, so renaming a C++ member leaves
    // its entered name unchanged.
    RegisterComponent<Camera>("Camera")
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    // Entered before SpriteRenderer and LineRenderer, which name it as their base and so do not
    // list sortingOrder again.
    RegisterComponent<Renderer>("Renderer").Field("sortingOrder", &Renderer::sortingOrder);
    RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .AssetField("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
    // The order of these calls is the field order promised in the header.
    RegisterComponent<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color);
}

}  // namespace ec
