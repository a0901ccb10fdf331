/*
 * Checks that a singleton is constructed once even when eight threads ask for it at the same time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

namespace {

struct Counted : Singleton<Counted> {
    static inline std::atomic<int> made{0};
    Counted() { ++made; }
};

TEST(Singleton, MakesOneInstanceOnFirstUseEvenFromManyThreads) {
    std::vector<std::thread> threads;
    // One slot per thread, sized beforehand, so the threads write to separate elements without a
    // lock.
    std::vector<Counted*> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Counted::Instance(); });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Counted::made, 1);
    for (Counted* instance : seen) EXPECT_EQ(instance, &Counted::Instance());
}

}  // namespace

}  // namespace game
