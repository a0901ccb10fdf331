#pragma once

#include <unordered_map>

#include "engine/input/ButtonState.h"
#include "engine/input/Key.h"

namespace ec {

// Key states by key, with this frame's edges. Main thread only.
class Keyboard {
public:
    // Starts a frame: edges of the last frame end, so "down this frame" lasts exactly one frame.
    void BeginFrame();
    void KeyEvent(ec::Key key, bool down);
    // Focus loss: every held key is released and reports up in the current frame.
    void ReleaseAll();

    // A key never pressed reads as released with no edges.
    const ButtonState& Key(ec::Key key) const;
    bool AnyKeyDown() const;

private:
    std::unordered_map<ec::Key, ButtonState> keys_;
};

}  // namespace ec
