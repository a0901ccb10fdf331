/*
 * Enrols a renderer with the current graphics system when it wakes and takes it out again on
 * destruction, through OnDestroy or the destructor.
 */
#include "engine/graphics/Renderer.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {

Renderer::~Renderer() {
    if (system_) system_->Remove(*this);
}

void Renderer::Awake() {
    // With no current system, system_ stays null and both removals are skipped.
    if (GraphicsSystem::HasCurrent()) GraphicsSystem::Current().Add(*this);
}

void Renderer::OnDestroy() {
    if (system_) system_->Remove(*this);
}

Bounds Renderer::bounds() const {
    Bounds box;
    if (WorldBounds(box)) return box;
    return Bounds::At(transform().position().xy());
}

void Renderer::RegisterType() {
    RegisterComponent<Renderer>("Renderer").Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace ec
