#pragma once

namespace ec {

class CancellationState;

// Something told when a cancellation state is cancelled: a started task, or a linked child state.
// Kept in an intrusive list so registering and leaving cost no allocation.
class CancellationListener {
public:
    virtual void OnCancelled() = 0;

protected:
    CancellationListener() = default;
    ~CancellationListener() = default;
    CancellationListener(const CancellationListener&) = delete;
    CancellationListener& operator=(const CancellationListener&) = delete;

private:
    friend class CancellationState;
    CancellationListener* previous_ = nullptr;
    CancellationListener* next_ = nullptr;
};

}  // namespace ec
