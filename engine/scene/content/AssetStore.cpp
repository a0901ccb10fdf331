#include "engine/scene/content/AssetStore.h"

namespace ec {

void AssetStore::Finish(const Slot& slot, const std::shared_ptr<const void>& asset,
                        const std::exception_ptr& error) {
    const auto flight = inFlight_.find(slot);
    if (flight == inFlight_.end()) return;
    const std::shared_ptr<Waiters> waiters = flight->second;
    inFlight_.erase(flight);
    if (!error) cache_[slot] = asset;
    // Completing a waiter resumes its task inside this call; the list is ours by now.
    for (auto& waiter : *waiters) {
        if (error)
            waiter.SetException(error);
        else
            waiter.SetResult(asset);
    }
}

}  // namespace ec
