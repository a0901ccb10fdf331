#pragma once

#include <cstdint>

#include "engine/graphics/Camera.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"
#include "engine/ui/UIPlacement.h"

namespace ec {

class UISystem;

// The root of a UI tree: its object and the active objects below it are UI nodes, laid out by
// their RectTransforms inside the canvas's screen rectangle, drawn over the cameras' picture and
// hit by pointers (see UISystem). A canvas under another canvas is an ordinary node of the outer
// one (its own settings are not used).
//
// ScreenSpaceOverlay covers the whole output. ScreenSpaceCamera covers the output of worldCamera
// and is drawn only while that camera is enabled on an active object; without a camera it acts as
// an overlay. Drawing order (later on top, and hit first): camera canvases by their camera's depth,
// then sortingOrder, then the larger planeDistance first; then overlay canvases by sortingOrder;
// ties in the order the canvases were enabled.
// The scale factor comes from a CanvasScaler on the same object (1 without one). Registers with
// UISystem::Current() when enabled.
class UICanvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    // Fields, in registration order.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    ~UICanvas() override;
    void OnEnable() override;
    void OnDisable() override;

    // Camera mode with a camera set (drawn by it, while it is enabled on an active object).
    Camera* drawingCamera() const;
    // No ancestor holds a canvas.
    bool isRootCanvas() const;
    // Shown at all: enabled on an active object, and its camera (if any) live.
    bool isShown() const;

    // The screen it covers, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen pixels per canvas unit (CanvasScaler on the same object, else 1).
    float scaleFactor() const;
    // The placement of the canvas's own object: the whole screen, in canvas units.
    UIPlacement RootPlacement() const;

    // Enters UICanvas in the component type table with its content fields.
    static void RegisterType();

private:
    friend class UISystem;

    UISystem* system_ = nullptr;
    std::uint64_t sequence_ = 0;  // enable order, for ties
};

}  // namespace ec
