#pragma once

#include <functional>
#include <vector>

#include "engine/input/Pointers.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

struct PointerEventData;

// Turns the pointers of each frame into UI events (UIEventHandlers.h), every pointer on its own,
// the mouse's left button like a finger:
// - a pointer that goes down enters the object under it and all that object's ancestors (each gets
//   OnPointerEnter, the deepest first), then OnPointerDown goes to the nearest of them that handles it;
// - while it is held, moving onto other objects exits the ones it left (deepest first) and enters
//   the new ones; an object it stays within (a parent of both) gets nothing;
// - when it is released, OnPointerUp goes to the object that took the down (or, without a down
//   handler, the click handler met at the down), OnPointerClick to the nearest click handler if
//   that is the one met at the down, and then everything it was in is exited.
// So every enter is followed by exactly one exit and every down by exactly one up, also for
// objects hidden meanwhile; destroyed objects get nothing more. A pointer that vanishes without
// an up (the router missed frames) is released where it was last.
class PointerRouter {
public:
    // The object of the top-most hit graphic at a screen point, or null.
    using Raycast = std::function<GameObject*(Vector2 screenPoint)>;

    // `screenHeight` turns the pointers' window pixels into screen pixels (origin at the bottom left).
    void Route(const Pointers& pointers, int screenHeight, const Raycast& raycast);

    // Pointers being followed.
    std::size_t trackedCount() const { return tracks_.size(); }

private:
    struct Track {
        PointerId id = 0;
        Vector2 position;
        Vector2 pressPosition;
        std::vector<Ref<GameObject>> entered;  // deepest first
        Ref<GameObject> pressed;               // gets the up
        Ref<GameObject> clickTarget;           // the click handler met at the down
        bool seen = false;                     // active in this frame's pointers
    };

    static PointerEventData EventFor(const Track& track, GameObject* over);
    static void Hover(Track& track, GameObject* over);
    static void Press(Track& track, GameObject* over);
    static void Release(Track& track, GameObject* over);

    std::vector<Track> tracks_;
};

}  // namespace ec
