#pragma once

#include <memory>

#include "engine/async/CancellationListener.h"

namespace ec {

// The shared flag behind a CancellationSource and its tokens. Cancel() pushes the flag to every
// listener (tasks, linked children) at once, so a resume point checks one bool and never walks a
// chain. Main thread only.
class CancellationState final : public CancellationListener {
public:
    // A state linked to a parent is cancelled when the parent is (at once if it already is).
    explicit CancellationState(std::shared_ptr<CancellationState> parent = nullptr);
    ~CancellationState();

    bool IsCancelled() const { return cancelled_; }
    void Cancel();

    // A listener registered with a cancelled state is told at once.
    void Register(CancellationListener& listener);
    void Unregister(CancellationListener& listener);

    void OnCancelled() override { Cancel(); }

private:
    std::shared_ptr<CancellationState> parent_;
    CancellationListener* first_ = nullptr;
    bool cancelled_ = false;
};

}  // namespace ec
