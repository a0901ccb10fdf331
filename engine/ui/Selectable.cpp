/*
 * Counts the pointers over and on a control, works out its state, tints its graphic and finds
 * where navigation goes next. The state is not stored: currentState() derives it on each call from
 * interactability, the pointer counts and the system's selection. The pointer handlers therefore
 * only change counts, and a new colour shows at the next ApplyTint(). OnEnable() offers the
 * control to the running UISystem; system_, only read here, then serves for removal, the selection
 * test and the list that Nearest() searches.
 */
#include "engine/ui/Selectable.h"

#include <limits>

#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITree.h"

namespace ec {
namespace {

Vector2 Unit(Selectable::Direction direction) {
    switch (direction) {
        case Selectable::Direction::Left:
            return {-1, 0};
        case Selectable::Direction::Right:
            return {1, 0};
        case Selectable::Direction::Up:
            return {0, 1};
        case Selectable::Direction::Down:
            break;
    }
    return {0, -1};
}

// The point where a ray from the rectangle's centre in `direction` (a unit axis) leaves it.
Vector2 EdgePoint(const Bounds& rect, Vector2 direction) {
    // One component of a unit axis is zero, so only the other moves: for a rectangle (0, 0)-(40,
    // 20) and Right, the centre (20, 10) plus (20, 0) gives (40, 10).
    const Vector2 half = rect.extents();
    return rect.center() + Vector2{direction.x * half.x, direction.y * half.y};
}

}  // namespace

Selectable::~Selectable() {
    // The system lists raw pointers, so a control destroyed while still registered has to leave it
    // here.
    if (system_) system_->Remove(*this);
}

void Selectable::OnEnable() {
    if (UISystem::HasCurrent()) UISystem::Current().Add(*this);
}

void Selectable::OnDisable() {
    if (system_) system_->Remove(*this);
    // A control enabled again starts with no pointers; an exit or release that arrives late finds
    // zero and is ignored by the handlers below.
    pointersInside_ = pointersDown_ = 0;
    // Otherwise the graphic would keep the colour of the last state while the control is off.
    if (Graphic* target = graphic()) target->SetTint({});
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the control's own object and goes up to the root. Each enabled group can
    // only veto: an interactable group does not lift the veto of one further up.
    for (const GameObject* at = &gameObject(); at; at = at->parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // The order of these tests is the precedence. A selected control under a held finger is
    // Pressed, and after the release Selected, even with the pointer still over it.
    if (pointersDown_ > 0) return State::Pressed;
    if (system_ && system_->selected() == &gameObject()) return State::Selected;
    if (pointersInside_ > 0) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* target = graphic();
    if (!target) return;
    // Resetting on each call clears a colour left from before the transition was switched to None.
    if (transition == Transition::None) {
        target->SetTint({});
        return;
    }
    switch (currentState()) {
        case State::Normal:
            target->SetTint(normalColor);
            break;
        case State::Highlighted:
            target->SetTint(highlightedColor);
            break;
        case State::Pressed:
            target->SetTint(pressedColor);
            break;
        case State::Selected:
            target->SetTint(selectedColor);
            break;
        case State::Disabled:
            target->SetTint(disabledColor);
            break;
    }
}

// A UISystem must be running, since Current() is used without asking HasCurrent().
void Selectable::Select() { UISystem::Current().SetSelected(&gameObject()); }

bool Selectable::AllowsNavigation(Direction direction) const {
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    switch (navigation) {
        case Navigation::Horizontal:
            return horizontal;
        case Navigation::Vertical:
            return !horizontal;
        case Navigation::Automatic:
        case Navigation::Explicit:
            return true;
        case Navigation::None:
            break;
    }
    return false;
}

Selectable* Selectable::FindSelectable(Direction direction) const {
    if (!AllowsNavigation(direction)) return nullptr;
    // The authored neighbour is returned as it is, interactable or not, and an unset one gives
    // null with no search for the nearest.
    if (navigation == Navigation::Explicit) return Explicit(direction);
    return Nearest(Unit(direction));
}

Selectable* Selectable::Explicit(Direction direction) const {
    switch (direction) {
        case Direction::Left:
            return selectOnLeft.Get();
        case Direction::Right:
            return selectOnRight.Get();
        case Direction::Up:
            return selectOnUp.Get();
        case Direction::Down:
            break;
    }
    return selectOnDown.Get();
}

Selectable* Selectable::Nearest(Vector2 direction) const {
    if (!system_) return nullptr;
    const std::optional<UIPlacement> own = UITree::PlacementOf(gameObject());
    if (!own) return nullptr;
    // From the edge of this control, the candidate whose centre lies furthest along the direction
    // for its distance: dot / distance^2 prefers near controls straight ahead.
    const Vector2 from = EdgePoint(own->screenRect(), direction);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : system_->selectables()) {
        // Navigation None also takes a control out of the others' searches, though an explicit
        // neighbour can still lead to it.
        if (candidate == this || !candidate->IsInteractable() || candidate->navigation == Navigation::None)
            continue;
        const std::optional<UIPlacement> placement = UITree::PlacementOf(candidate->gameObject());
        if (!placement) continue;
        const Vector2 toCandidate = placement->screenRect().center() - from;
        const float along = Vector2::Dot(direction, toCandidate);
        // Drops centres level with or behind the starting edge, and keeps the division below away
        // from a zero distance.
        if (along <= 0) continue;
        // With Right, a centre at (100, 0) from the edge scores 100 / 10000 = 0.01, and one at
        // (50, 100) scores 50 / 12500 = 0.004, so the one straight ahead wins.
        const float score = along / toCandidate.sqrMagnitude();
        // On equal scores the candidate listed first stays.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(const PointerEventData&) { ++pointersInside_; }

void Selectable::OnPointerExit(const PointerEventData&) {
    if (pointersInside_ > 0) --pointersInside_;
}

void Selectable::OnPointerDown(const PointerEventData&) { ++pointersDown_; }

void Selectable::OnPointerUp(const PointerEventData&) {
    if (pointersDown_ > 0) --pointersDown_;
}

void Selectable::RegisterType() {
    RegisterComponent<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("navigation", &Selectable::navigation)
        .Field("selectOnUp", &Selectable::selectOnUp)
        .Field("selectOnDown", &Selectable::selectOnDown)
        .Field("selectOnLeft", &Selectable::selectOnLeft)
        .Field("selectOnRight", &Selectable::selectOnRight)
        .Operation("Select", &Selectable::Select);
}

}  // namespace ec
