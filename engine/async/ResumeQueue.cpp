/*
 * Frees, exchanges and enlarges the queue's entry array.
 */
#include "engine/async/ResumeQueue.h"

#include <algorithm>
#include <utility>

namespace ec {

ResumeQueue::~ResumeQueue() { delete[] entries_; }

void ResumeQueue::Swap(ResumeQueue& other) {
    std::swap(entries_, other.entries_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void ResumeQueue::Grow() {
    // Doubling alone would stay at zero, so the first growth gives 64 entries and later ones 128,
    // 256 and so on.
    const std::size_t capacity = std::max<std::size_t>(64, capacity_ * 2);
    ResumeEntry* entries = new ResumeEntry[capacity];
    std::copy(entries_, entries_ + size_, entries);
    delete[] entries_;
    entries_ = entries;
    capacity_ = capacity;
}

}  // namespace ec
