/*
 * Passes one cancellation on to a list of listeners. A child state registers itself with its
 * parent, so cancelling the parent runs down the tree; the child's shared pointer keeps the parent
 * alive until the child has unlinked itself.
 */
#include "engine/async/CancellationState.h"

namespace ec {

CancellationState::CancellationState(std::shared_ptr<CancellationState> parent) : parent_(std::move(parent)) {
    if (parent_) parent_->Register(*this);
}

CancellationState::~CancellationState() {
    if (parent_) parent_->Unregister(*this);
}

void CancellationState::Cancel() {
    if (cancelled_) return;
    // Set before the walk, so a Cancel called back from a listener returns at once.
    cancelled_ = true;
    // Listeners only flag themselves here (tasks are reaped later), so none leaves the list mid-walk.
    for (CancellationListener* listener = first_; listener;) {
        CancellationListener* next = listener->next_;
        listener->OnCancelled();
        listener = next;
    }
}

void CancellationState::Register(CancellationListener& listener) {
    if (cancelled_) {
        listener.OnCancelled();
        return;
    }
    listener.previous_ = nullptr;
    listener.next_ = first_;
    if (first_) first_->previous_ = &listener;
    first_ = &listener;
}

void CancellationState::Unregister(CancellationListener& listener) {
    // The head has no predecessor, hence the second test; a listener told at registration was
    // never linked.
    const bool linked = listener.previous_ || first_ == &listener;
    if (!linked) return;
    if (listener.previous_)
        listener.previous_->next_ = listener.next_;
    else
        first_ = listener.next_;
    if (listener.next_) listener.next_->previous_ = listener.previous_;
    listener.previous_ = nullptr;
    listener.next_ = nullptr;
}

}  // namespace ec
