#pragma once

#include <cstddef>

#include "engine/async/Coroutine.h"

namespace ec {

class TaskPromiseBase;

// One suspended task waiting in a scheduler queue: the frame to resume and the outermost frame of
// its task (which carries the cancelled flag).
struct ResumeEntry {
    coroutine_handle<> frame;
    TaskPromiseBase* outer;
};

// A growable array of resume entries that keeps its capacity. Push is small enough to inline into
// every wait; growing is out of line so the wait's fast path stays short.
class ResumeQueue {
public:
    ResumeQueue() = default;
    ~ResumeQueue();
    ResumeQueue(const ResumeQueue&) = delete;
    ResumeQueue& operator=(const ResumeQueue&) = delete;

    void Push(ResumeEntry entry) {
        if (size_ == capacity_) [[unlikely]]
            Grow();
        entries_[size_++] = entry;
    }
    ResumeEntry* begin() { return entries_; }
    ResumeEntry* end() { return entries_ + size_; }
    void Clear() { size_ = 0; }
    void Swap(ResumeQueue& other);
    // Keeps the entries for which keep(entry) is true, in order.
    template <class Keep>
    void RemoveUnless(Keep keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i)
            if (keep(entries_[i])) entries_[kept++] = entries_[i];
        size_ = kept;
    }

private:
    void Grow();

    ResumeEntry* entries_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace ec
