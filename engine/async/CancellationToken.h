#pragma once

#include <memory>

#include "engine/async/CancellationState.h"

namespace ec {

// A read-only view of a CancellationSource. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : state_(std::move(state)) {}

    bool IsCancelled() const { return state_ && state_->IsCancelled(); }
    bool CanBeCancelled() const { return state_ != nullptr; }
    const std::shared_ptr<CancellationState>& State() const { return state_; }

private:
    std::shared_ptr<CancellationState> state_;
};

}  // namespace ec
