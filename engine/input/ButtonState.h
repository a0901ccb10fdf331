#pragma once

namespace ec {

// One on/off control and its edges in the current frame. A press and a release inside one frame
// report both edges (and end released).
struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame

    // Pressing a held control or releasing a released one changes nothing (key repeat, stray ups).
    void Press() {
        if (!held) held = down = true;
    }
    void Release() {
        if (held) {
            held = false;
            up = true;
        }
    }
    void ClearEdges() { down = up = false; }

    // Merges another control into this one, as when several keys serve one named button.
    void Include(const ButtonState& other) {
        held = held || other.held;
        down = down || other.down;
        up = up || other.up;
    }
};

}  // namespace ec
