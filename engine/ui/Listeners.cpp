#include "engine/ui/Listeners.h"

#include <algorithm>

namespace ec {

int Listeners::Add(Callback callback) {
    const int id = nextId_++;
    entries_.emplace_back(id, std::move(callback));
    return id;
}

void Listeners::Remove(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [id](const std::pair<int, Callback>& entry) { return entry.first == id; }),
                   entries_.end());
}

void Listeners::Invoke() const {
    // A copy, so that callbacks may change the list (or destroy its owner) while it runs.
    const std::vector<std::pair<int, Callback>> snapshot = entries_;
    for (const auto& entry : snapshot) entry.second();
}

}  // namespace ec
