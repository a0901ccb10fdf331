#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ec {

// A list of callbacks without arguments (a button's clicks, a tween's ends). Invoke calls them in
// the order they were added; one added or removed while the list runs takes effect from the next
// Invoke. An exception from a callback ends that Invoke and reaches its caller. Main thread only.
class Listeners {
public:
    using Callback = std::function<void()>;

    // Returns an id for Remove.
    int Add(Callback callback);
    // Unknown ids are ignored.
    void Remove(int id);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void Invoke() const;

private:
    std::vector<std::pair<int, Callback>> entries_;
    int nextId_ = 1;
};

}  // namespace ec
