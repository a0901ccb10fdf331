#pragma once

#include <optional>
#include <vector>

#include "engine/input/Pointer.h"

namespace ec {

// Mouse and touch as one set of pointers: the mouse's left button is a finger with its own id.
// Main thread only.
class Pointers {
public:
    // Script and platform finger ids are not negative, so this one never meets a finger.
    static constexpr PointerId mouseId = -1;

    // Starts a frame: pointers released in the last frame are dropped, edges end.
    void BeginFrame();
    // Down starts a contact (a second down only moves it), Move moves a touching pointer, Up ends
    // it where it is. Every phase of the mouse id also moves the hover position.
    void Event(PointerId id, PointerPhase phase, PointerPosition position);
    // Focus loss: every touching pointer is released where it is.
    void ReleaseAll();

    // Touching pointers and those released this frame, in the order they first touched.
    const std::vector<Pointer>& Active() const { return active_; }
    // Nullptr when the pointer is not active.
    const Pointer* Find(PointerId id) const;
    bool AnyDown() const;
    // Where the mouse last was, pressed or not; empty before the first mouse event.
    std::optional<PointerPosition> MousePosition() const { return mouse_; }

private:
    Pointer* FindActive(PointerId id);

    std::vector<Pointer> active_;
    std::optional<PointerPosition> mouse_;
};

}  // namespace ec
