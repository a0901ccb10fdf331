#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/time/Step.h"

namespace ec {

class Component;

// The components that take part in one step, in the order they joined. Joining and leaving are
// safe while the list runs: one that leaves is skipped from then on; one that joins waits in a
// side list for the next run, so the running list never moves in memory. Leaving leaves a hole,
// closed at the start of the next run.
class StepList {
public:
    explicit StepList(Step step) : slot_(static_cast<int>(step)) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const;
    std::size_t size() const { return items_.size() + joining_.size() - holes_; }

    template <class Call>
    void Run(Call&& call) {
        if (running_ == 0 && holes_ > 0) Compact();
        ++running_;
        // items_ does not move or grow while it runs; leaving only writes null into it.
        Component* const* const end = items_.data() + items_.size();
        for (Component* const* at = items_.data(); at != end; ++at)
            if (Component* component = *at) call(*component);
        if (--running_ == 0 && !joining_.empty()) Merge();
    }

private:
    void Compact();
    void Merge();

    int slot_;
    std::vector<Component*> items_;
    std::vector<Component*> joining_;  // joined during a run
    std::size_t holes_ = 0;
    int running_ = 0;
};

}  // namespace ec
