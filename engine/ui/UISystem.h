#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/OverlayDrawer.h"
#include "engine/render/PixelTypes.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/time/FrameHooks.h"
#include "engine/scene/values/Vector2.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerRouter.h"

namespace ec {

class Fonts;
class GameObject;
class Graphic;
class GraphicsSystem;
class Input;
class Selectable;
class Text;
class UICanvas;

// The UI of one engine: pointer events, the current selection and drawing of the canvases.
//
// As a FrameEventSource (frame step 1; add it with Engine::AddEventSource AFTER the input feed, so
// that it reads this frame's pointers and keys) it routes every pointer of the Input to the UI
// (PointerRouter), then, while an active object is selected, moves the selection with the
// "Horizontal" / "Vertical" inputs (a new press; positive is right / up), sends OnSubmit on
// "Submit" and OnCancel on "Cancel" to the selection or its nearest ancestor handling it; Cancel
// also calls onCancel, selected or not. Inputs the input config does not define are not used.
// As an OverlayDrawer (it adds itself to the GraphicsSystem) it draws the shown canvases over the
// cameras' picture.
//
// Construct it after the Engine and the GraphicsSystem, destroy it before them. Canvases,
// selectables and texts register with the newest living system (Current()); they may outlive it.
// Making a system registers the module's component types. Main thread only.
class UISystem final : public FrameEventSource, public OverlayDrawer {
public:
    static constexpr const char* HorizontalInput = "Horizontal";
    static constexpr const char* VerticalInput = "Vertical";
    static constexpr const char* SubmitInput = "Submit";
    static constexpr const char* CancelInput = "Cancel";

    // Both must outlive the system.
    UISystem(GraphicsSystem& graphics, Input& input);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The newest living system; Current() throws std::logic_error when there is none.
    static UISystem& Current();
    static bool HasCurrent();

    void DeliverEvents() override;
    void DrawOverlay(Canvas& canvas) override;

    // Root canvases that are shown, in drawing order (the last on top).
    // Valid until the next call; kept in a member so a steady frame allocates nothing.
    const std::vector<UICanvas*>& ShownCanvases() const;
    // The top-most graphic with raycastTarget at a screen point (origin at the bottom left), or null.
    Graphic* Raycast(Vector2 screenPoint);
    // The centre of the first active UI node named `name` (canvases in drawing order, each tree
    // depth first) in window pixels (origin at the top left), for scripted pointer events; none
    // when no shown canvas holds such a node.
    std::optional<PixelPoint> FindNodeCenter(std::string_view name) const;

    // The current selection (null when none or destroyed). Changing it sends OnDeselect to the
    // old object's handlers, then OnSelect to the new one's.
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

    // Called on every "Cancel" press, after the selection's OnCancel.
    Listeners onCancel;

    // Enabled selectables, in the order they were enabled.
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    // The UI font (FontFinder), found on first use; throws when there is none, every time.
    Fonts& fonts();

private:
    friend class Selectable;
    friend class Text;
    friend class UICanvas;

    void Add(UICanvas& canvas);
    void Remove(UICanvas& canvas);
    void Add(Selectable& selectable);
    void Remove(Selectable& selectable);
    void Track(Text& text);
    void Untrack(Text& text);

    void RoutePointers();
    void Navigate();

    GraphicsSystem& graphics_;
    Input& input_;
    // Which navigation inputs the input config defines; it is fixed for the Input's life.
    const bool hasHorizontal_;
    const bool hasVertical_;
    const bool hasSubmit_;
    const bool hasCancel_;
    std::vector<UICanvas*> canvases_;  // enabled, in the order they were enabled
    mutable std::vector<UICanvas*> shown_;
    std::vector<Selectable*> selectables_;
    std::vector<Text*> texts_;  // those holding a texture made with this system's fonts
    std::uint64_t nextSequence_ = 1;
    Ref<GameObject> selected_;
    GraphicList list_;
    PointerRouter router_;
    std::unique_ptr<Fonts> fonts_;
    std::string fontError_;
};

}  // namespace ec
