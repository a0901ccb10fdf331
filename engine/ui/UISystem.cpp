/*
 * Runs the per-frame work of the UI: event delivery first routes pointers and then handles
 * navigation keys, while the overlay pass draws the canvases. Hit tests and drawing both start
 * from ShownCanvases, which filters and sorts the enabled root canvases, and refill the shared
 * graphic list before using it. Canvases and selectables hold a back pointer to their system,
 * which Add, Remove and the destructor keep in step with the lists here.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontFinder.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIEventHandlers.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITree.h"

namespace ec {
namespace {

// Ordered by construction, so the back is the newest system; destroying that one makes the one
// before it current again.
std::vector<UISystem*>& Living() {
    static std::vector<UISystem*> living;
    return living;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool Defines(const Input& input, const char* name) { return input.Config().inputs.count(name) > 0; }

// Drawing order of root canvases (see UICanvas).
bool DrawsBefore(const UICanvas* a, const UICanvas* b, std::uint64_t sequenceA, std::uint64_t sequenceB) {
    const Camera* cameraA = a->drawingCamera();
    const Camera* cameraB = b->drawingCamera();
    // Canvases with a drawing camera come first, so those without one lie on top of them.
    if ((cameraA != nullptr) != (cameraB != nullptr)) return cameraA != nullptr;
    if (cameraA && cameraA->depth != cameraB->depth) return cameraA->depth < cameraB->depth;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // The farther plane is drawn first: distance 100 goes under distance 10.
    if (cameraA && a->planeDistance != b->planeDistance) return a->planeDistance > b->planeDistance;
    // Sequence numbers differ within a system, which settles every remaining tie; std::sort alone
    // would not keep equal canvases in a fixed order.
    return sequenceA < sequenceB;
}

}  // namespace

UISystem::UISystem(GraphicsSystem& graphics, Input& input)
    : graphics_(graphics),
      input_(input),
      hasHorizontal_(Defines(input, HorizontalInput)),
      hasVertical_(Defines(input, VerticalInput)),
      hasSubmit_(Defines(input, SubmitInput)),
      hasCancel_(Defines(input, CancelInput)) {
    UIComponents::Register();
    graphics_.AddOverlay(*this);
    Living().push_back(this);
}

UISystem::~UISystem() {
    Erase(Living(), this);
    graphics_.RemoveOverlay(*this);
    // Canvases and selectables may outlive the system, and a later Add would call Remove through a
    // stale back pointer.
    for (UICanvas* canvas : canvases_) canvas->system_ = nullptr;
    for (Selectable* selectable : selectables_) selectable->system_ = nullptr;
    // The texts' textures use the fonts, which go with the system.
    for (Text* text : texts_) text->ReleaseTexture();
}

UISystem& UISystem::Current() {
    if (Living().empty()) throw std::logic_error("no UISystem is running");
    return *Living().back();
}

bool UISystem::HasCurrent() { return !Living().empty(); }

void UISystem::DeliverEvents() {
    // Nothing to route while no pointer touches and none is being followed.
    if (!input_.GetPointers().Active().empty() || router_.trackedCount() > 0) RoutePointers();
    // Runs after the pointers, so the keys act on a selection that a pointer handler has just
    // changed.
    Navigate();
}

void UISystem::RoutePointers() {
    list_.Collect(ShownCanvases());
    router_.Route(input_.GetPointers(), graphics_.outputHeight(), [this](Vector2 point) -> GameObject* {
        Graphic* hit = list_.Raycast(point);
        return hit ? &hit->gameObject() : nullptr;
    });
}

void UISystem::DrawOverlay(Canvas& canvas) {
    for (Selectable* selectable : selectables_) selectable->ApplyTint();
    list_.Collect(ShownCanvases());
    const UIDrawContext context{canvas, graphics_, *this};
    list_.Draw(context);
}

const std::vector<UICanvas*>& UISystem::ShownCanvases() const {
    shown_.clear();
    // Nested canvases are left out because the walk from their root reaches their objects already.
    for (UICanvas* canvas : canvases_)
        if (canvas->isShown() && canvas->isRootCanvas()) shown_.push_back(canvas);
    std::sort(shown_.begin(), shown_.end(), [](const UICanvas* a, const UICanvas* b) {
        return DrawsBefore(a, b, a->sequence_, b->sequence_);
    });
    return shown_;
}

Graphic* UISystem::Raycast(Vector2 screenPoint) {
    // Collected afresh, so the answer fits the present tree and not the last frame drawn.
    list_.Collect(ShownCanvases());
    return list_.Raycast(screenPoint);
}

std::optional<PixelPoint> UISystem::FindNodeCenter(std::string_view name) const {
    for (const UICanvas* canvas : ShownCanvases()) {
        std::optional<PixelPoint> found;
        UITree::Walk(*canvas, [&](const UINode& node) {
            // The walk has no early exit; once a node is found, refusing the children of each
            // later one ends it quickly.
            if (found) return false;
            if (node.object->name() != name) return true;
            const Vector2 center = node.placement.screenRect().center();
            // Flips y from bottom-left to top-left origin: on a canvas 720 pixels high, a centre
            // at y 100 becomes 620.
            found = PixelPoint{center.x, static_cast<float>(canvas->pixelHeight()) - center.y};
            return false;
        });
        if (found) return found;
    }
    return std::nullopt;
}

void UISystem::SetSelected(GameObject* object) {
    // A destroyed selection reads as null here, so it gets no OnDeselect.
    GameObject* old = selected();
    if (old == object) return;
    // Stored before any handler runs, so that a handler sees the new selection and may replace it
    // by a nested call.
    selected_ = object;
    if (old)
        UIEvents::Execute<IDeselectHandler>(*old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have chosen another selection.
    if (object && selected() == object)
        UIEvents::Execute<ISelectHandler>(*object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void UISystem::Navigate() {
    // Asked again before each step, since the handlers of the step before may have changed, hidden
    // or destroyed the selection.
    auto liveSelection = [this]() -> GameObject* {
        GameObject* current = selected();
        return current && current->activeInHierarchy() ? current : nullptr;
    };
    if (GameObject* current = liveSelection()) {
        std::optional<Selectable::Direction> direction;
        if (hasHorizontal_ && input_.GetButtonDown(HorizontalInput)) {
            const float value = input_.GetAxisRaw(HorizontalInput);
            if (value != 0)
                direction = value > 0 ? Selectable::Direction::Right : Selectable::Direction::Left;
        }
        // Horizontal wins when both are pressed; vertical gets its turn only if the horizontal
        // axis gave no direction, for instance by reading 0.
        if (!direction && hasVertical_ && input_.GetButtonDown(VerticalInput)) {
            const float value = input_.GetAxisRaw(VerticalInput);
            if (value != 0) direction = value > 0 ? Selectable::Direction::Up : Selectable::Direction::Down;
        }
        const Selectable* from = current->GetComponent<Selectable>();
        if (direction && from)
            if (Selectable* next = from->FindSelectable(*direction)) SetSelected(&next->gameObject());
    }
    // Submit goes to the selection as moved above, so a direction and Submit pressed in one frame
    // submit the new object.
    if (GameObject* current = liveSelection(); current && hasSubmit_ && input_.GetButtonDown(SubmitInput))
        UIEvents::ExecuteHierarchy<ISubmitHandler>(current, "OnSubmit",
                                                   [](ISubmitHandler& h) { h.OnSubmit(); });
    if (!hasCancel_ || !input_.GetButtonDown(CancelInput)) return;
    if (GameObject* current = liveSelection())
        UIEvents::ExecuteHierarchy<ICancelHandler>(current, "OnCancel",
                                                   [](ICancelHandler& h) { h.OnCancel(); });
    // A standard exception from a listener ends in the log here and does not break off the frame's
    // event delivery.
    try {
        onCancel.Invoke();
    } catch (const std::exception& error) {
        Log::Error(std::string("error in a UI cancel listener: ") + error.what());
    }
}

Fonts& UISystem::fonts() {
    if (fonts_) return *fonts_;
    // A failed search is remembered: later calls throw the same text as a runtime_error without
    // searching again.
    if (!fontError_.empty()) throw std::runtime_error(fontError_);
    try {
        fonts_ = std::make_unique<Fonts>(FontFinder::Find());
    } catch (const std::exception& error) {
        fontError_ = error.what();
        throw;
    }
    return *fonts_;
}

void UISystem::Add(UICanvas& canvas) {
    // Also covers a canvas already in this system: it leaves the list and rejoins at the end with
    // a higher sequence, so it is never listed twice and wins ties over older canvases.
    if (canvas.system_) canvas.system_->Remove(canvas);
    canvas.system_ = this;
    canvas.sequence_ = nextSequence_++;
    canvases_.push_back(&canvas);
}

void UISystem::Remove(UICanvas& canvas) {
    Erase(canvases_, &canvas);
    canvas.system_ = nullptr;
}

void UISystem::Add(Selectable& selectable) {
    if (selectable.system_) selectable.system_->Remove(selectable);
    selectable.system_ = this;
    selectables_.push_back(&selectable);
}

void UISystem::Remove(Selectable& selectable) {
    Erase(selectables_, &selectable);
    selectable.system_ = nullptr;
}

void UISystem::Track(Text& text) {
    // Listed once however often it is tracked, so one Untrack is enough to remove it.
    if (std::find(texts_.begin(), texts_.end(), &text) == texts_.end()) texts_.push_back(&text);
}

void UISystem::Untrack(Text& text) { Erase(texts_, &text); }

}  // namespace ec
