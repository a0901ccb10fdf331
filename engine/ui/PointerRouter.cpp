/*
 * Follows each pressed pointer in a Track and compares it with what lies under the pointer in the
 * current frame. Route finds or makes the track, then runs Hover, Press and Release in that order,
 * so enters come before the down, and the up and click before the final exits. Handlers may
 * destroy objects at any step, which is why tracks hold Refs and raw pointers are tested again
 * after handlers have run.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEventHandlers.h"
#include "engine/ui/UIEvents.h"

namespace ec {
namespace {

// Null for an object destroyed by a handler earlier in the frame.
GameObject* Live(GameObject* object) { return object && !object->destroyed() ? object : nullptr; }

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const Ref<GameObject>& ref) { return ref.Get() == object; });
}

}  // namespace

void PointerRouter::Route(const Pointers& pointers, int screenHeight, const Raycast& raycast) {
    for (Track& track : tracks_) track.seen = false;
    for (const Pointer& pointer : pointers.Active()) {
        auto found = std::find_if(tracks_.begin(), tracks_.end(),
                                  [&pointer](const Track& track) { return track.id == pointer.id; });
        if (found == tracks_.end()) {
            // A pointer that is merely present, such as a mouse with no button pressed, gets no
            // track and therefore no enter events.
            if (!pointer.state.down && !pointer.state.held) continue;  // released before it was met
            tracks_.push_back(Track{});
            tracks_.back().id = pointer.id;
            found = tracks_.end() - 1;
        }
        const auto index = static_cast<std::size_t>(found - tracks_.begin());
        Track& track = tracks_[index];
        track.seen = true;
        // Flips y: on a screen 600 high, a pointer at window y 100 lands at screen y 500.
        track.position = {pointer.position.x, static_cast<float>(screenHeight) - pointer.position.y};
        GameObject* over = raycast(track.position);
        // Skipped on a frame with only an up: the pointer enters nothing new just to leave it
        // again.
        if (pointer.state.down || pointer.state.held) Hover(track, over);
        if (pointer.state.down) Press(track, Live(over));
        if (pointer.state.up) {
            // A press and release within one frame passes through all the steps here, so it can
            // still click.
            Release(track, Live(over));
            Hover(track, nullptr);
            tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    // Pointers gone without an up this router saw.
    for (std::size_t i = 0; i < tracks_.size();) {
        if (tracks_[i].seen) {
            ++i;
            continue;
        }
        // The up still goes to the pressed object, and the empty hover then exits all that was
        // entered.
        Release(tracks_[i], nullptr);
        Hover(tracks_[i], nullptr);
        tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

PointerEventData PointerRouter::EventFor(const Track& track, GameObject* over) {
    PointerEventData event;
    event.pointerId = track.id;
    event.position = track.position;
    event.pressPosition = track.pressPosition;
    event.pointerEnter = over;
    event.pointerPress = track.pressed.Get();
    return event;
}

void PointerRouter::Hover(Track& track, GameObject* over) {
    std::vector<GameObject*> chain;  // deepest first
    for (GameObject* at = Live(over); at; at = at->parent()) chain.push_back(at);
    const std::vector<Ref<GameObject>> left = std::move(track.entered);
    // The new chain is stored before any handler runs, and `left` keeps the old one for
    // comparison. Moving from button A to button B in the same panel gives old {A, panel} and new
    // {B, panel}: A exits, B enters and the panel hears nothing.
    track.entered.assign(chain.begin(), chain.end());
    const PointerEventData event = EventFor(track, Live(over));
    for (const Ref<GameObject>& ref : left) {
        GameObject* object = ref.Get();
        if (!object || std::find(chain.begin(), chain.end(), object) != chain.end()) continue;
        UIEvents::Execute<IPointerExitHandler>(*object, "OnPointerExit",
                                               [&event](IPointerExitHandler& h) { h.OnPointerExit(event); });
    }
    for (GameObject* object : chain) {
        // The chain holds raw pointers, and an exit or enter handler called just before may have
        // destroyed one of its objects.
        if (object->destroyed() || Holds(left, object)) continue;
        UIEvents::Execute<IPointerEnterHandler>(
            *object, "OnPointerEnter", [&event](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
}

void PointerRouter::Press(Track& track, GameObject* over) {
    track.pressPosition = track.position;
    GameObject* downTarget = UIEvents::FindHandler<IPointerDownHandler>(over);
    GameObject* clickTarget = UIEvents::FindHandler<IPointerClickHandler>(over);
    // With only a click handler, that object counts as pressed and gets the up, though no down was
    // sent.
    track.pressed = downTarget ? downTarget : clickTarget;
    track.clickTarget = clickTarget;
    if (!downTarget) return;
    const PointerEventData event = EventFor(track, over);
    UIEvents::Execute<IPointerDownHandler>(*downTarget, "OnPointerDown",
                                           [&event](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void PointerRouter::Release(Track& track, GameObject* over) {
    // Built before the refs are cleared, so that pointerPress still names the pressed object in
    // both the up and the click.
    const PointerEventData event = EventFor(track, over);
    GameObject* pressed = track.pressed.Get();
    GameObject* clickTarget = track.clickTarget.Get();
    track.pressed = nullptr;
    track.clickTarget = nullptr;
    if (pressed) {
        UIEvents::Execute<IPointerUpHandler>(*pressed, "OnPointerUp",
                                             [&event](IPointerUpHandler& h) { h.OnPointerUp(event); });
    }
    // The up handler may have hidden or destroyed what was pressed.
    if (!clickTarget || clickTarget->destroyed() || !clickTarget->activeInHierarchy()) return;
    // Searched again from what is under the pointer now: sliding off the button drops the click,
    // while moving between its children keeps it.
    if (UIEvents::FindHandler<IPointerClickHandler>(Live(over)) != clickTarget) return;
    UIEvents::Execute<IPointerClickHandler>(*clickTarget, "OnPointerClick",
                                            [&event](IPointerClickHandler& h) { h.OnPointerClick(event); });
}

}  // namespace ec
