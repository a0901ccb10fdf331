#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"

namespace ec {

// Owner side of a cancellation: Cancel() abandons every task started with one of its tokens.
// Copies share one state. A source, once cancelled, stays cancelled: make a new one to start over
// (a component does this when its object becomes active again).
class CancellationSource {
public:
    CancellationSource();
    // Linked: cancelled when the parent token is cancelled, or by its own Cancel().
    explicit CancellationSource(const CancellationToken& parent);
    // Declared so that a moved-from source still holds a state (moves copy).
    CancellationSource(const CancellationSource&) = default;
    CancellationSource& operator=(const CancellationSource&) = default;

    void Cancel() { state_->Cancel(); }
    bool IsCancelled() const { return state_->IsCancelled(); }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<CancellationState> state_;
};

}  // namespace ec
