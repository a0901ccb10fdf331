#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ec {

class Component;
struct Operation;
class World;

// Scheduled calls of components' own operations on scaled game time (Component::Invoke).
// Entries keep no ownership: the world cancels a component's entries when it is destroyed.
class InvokeQueue {
public:
    void Add(Component& target, const Operation& operation, double due);
    // Calls every entry due at `now` that was queued before this call began, earliest first
    // (ties in the order they were queued). Entries queued meanwhile wait for the next call.
    void RunDue(double now, World& world);

    bool Has(const Component& target, std::string_view operation) const;
    void Cancel(Component& target);
    void Cancel(Component& target, std::string_view operation);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Component* target;  // null once cancelled while in `due_`
        const Operation* operation;
    };

    template <class Match>
    void CancelWhere(Component& target, Match&& match);

    std::vector<Entry> entries_;  // sorted by (due, order)
    std::vector<Entry> due_;      // the batch being called
    std::uint64_t nextOrder_ = 0;
};

}  // namespace ec
