#include "engine/input/Keyboard.h"

namespace ec {

void Keyboard::BeginFrame() {
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->second.held) {
            it->second.ClearEdges();
            ++it;
        } else {
            // A key that is up needs no entry once its edges are over; erase returns the next
            // iterator, keeping the loop valid.
            it = keys_.erase(it);
        }
    }
}

void Keyboard::KeyEvent(ec::Key key, bool down) {
    ButtonState& state = keys_[key];
    if (down)
        state.Press();
    else
        state.Release();
}

void Keyboard::ReleaseAll() {
    for (auto& entry : keys_) entry.second.Release();
}

const ButtonState& Keyboard::Key(ec::Key key) const {
    static const ButtonState released;
    const auto found = keys_.find(key);
    return found == keys_.end() ? released : found->second;
}

bool Keyboard::AnyKeyDown() const {
    for (const auto& entry : keys_)
        if (entry.second.down) return true;
    return false;
}

}  // namespace ec
