#pragma once

// Counts every heap allocation of the program by replacing the global operator new. Include it in
// exactly one source file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> allocationCount{0};

inline long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

// The heap allocations made while `work` runs.
template <class Work>
long AllocationsDuring(Work&& work) {
    const long before = Allocations();
    work();
    return Allocations() - before;
}

inline void* CountedAllocate(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAllocate(size); }
void* operator new[](std::size_t size) { return bench::CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
// The replacements pair malloc with free; GCC cannot see that through inlined new/delete pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
