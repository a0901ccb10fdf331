/*
 * Answers what a canvas covers, at which scale and whether it shows, and registers it with the
 * running UISystem while enabled. Size and visibility both go through drawingCamera(): a null
 * camera means overlay behaviour, whether by mode or because none is set. RootPlacement() joins
 * size and scale into the start of the layout.
 */
#include "engine/ui/UICanvas.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace ec {

UICanvas::~UICanvas() {
    if (system_) system_->Remove(*this);
}

void UICanvas::OnEnable() {
    if (UISystem::HasCurrent()) UISystem::Current().Add(*this);
}

void UICanvas::OnDisable() {
    if (system_) system_->Remove(*this);
}

Camera* UICanvas::drawingCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

bool UICanvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself; an outer canvas counts even when
    // it is disabled.
    for (const GameObject* above = gameObject().parent(); above; above = above->parent())
        if (above->GetComponent<UICanvas>()) return false;
    return true;
}

bool UICanvas::isShown() const {
    if (!isActiveAndEnabled()) return false;
    const Camera* camera = drawingCamera();
    return !camera || camera->isActiveAndEnabled();
}

int UICanvas::pixelWidth() const {
    if (const Camera* camera = drawingCamera()) return camera->pixelWidth();
    // Without a graphics system the default size still gives the layout a screen to work with.
    return GraphicsSystem::HasCurrent() ? GraphicsSystem::Current().outputWidth()
                                        : GraphicsSystem::DefaultWidth;
}

int UICanvas::pixelHeight() const {
    if (const Camera* camera = drawingCamera()) return camera->pixelHeight();
    return GraphicsSystem::HasCurrent() ? GraphicsSystem::Current().outputHeight()
                                        : GraphicsSystem::DefaultHeight;
}

float UICanvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    return scaler && scaler->enabled() ? scaler->ScaleFor(pixelWidth(), pixelHeight()) : 1.0f;
}

UIPlacement UICanvas::RootPlacement() const {
    return UIPlacement::Root(pixelWidth(), pixelHeight(), scaleFactor());
}

void UICanvas::RegisterType() {
    RegisterComponent<UICanvas>("UICanvas")
        .Field("renderMode", &UICanvas::renderMode)
        .Field("worldCamera", &UICanvas::worldCamera)
        .Field("planeDistance", &UICanvas::planeDistance)
        .Field("sortingOrder", &UICanvas::sortingOrder);
}

}  // namespace ec
