/*
 * Checks the Task coroutine type: lazy start, values and exceptions passing up through nested
 * awaits, move-only results and the freeing of frames. Coroutines report through pointers to the
 * test's locals. A started chain runs at once until something really suspends; one that waits for
 * Update continues in the next Frame().
 */
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/PhaseWait.h"
#include "engine/async/StartTask.h"
#include "engine/async/Task.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace ec::testing {
namespace {

Task<int> Leaf(int value) {
    co_await NextPhase(Phase::Update);
    if (value < 0) throw std::runtime_error("negative " + std::to_string(value));
    co_return value * 2;
}

// Has no handler, so an exception from the leaf leaves through the co_await and the addition is
// skipped.
Task<int> Middle(int value) {
    Task<int> leaf = Leaf(value);
    const int doubled = co_await leaf;
    co_return doubled + 1;
}

Task<void> Outer(int value, int* result, std::string* error) {
    try {
        Task<int> middle = Middle(value);
        *result = co_await middle;
    } catch (const std::runtime_error& e) {
        *error = e.what();
    }
}

using TaskTest = AsyncTest;

// For 20 the leaf returns 40 and Middle makes it 41. For -3 the leaf throws, Middle passes it on
// and Outer stores the text.
TEST_F(TaskTest, ResultsAndExceptionsTravelThroughNestedTasks) {
    int result = 0;
    std::string error;
    StartTask(Outer(20, &result, &error));
    EXPECT_EQ(result, 0) << "the leaf waits for the update phase";
    Frame();
    EXPECT_EQ(result, 41);

    StartTask(Outer(-3, &result, &error));
    Frame();
    EXPECT_EQ(error, "negative -3");
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
}

Task<void> Record(bool* ran) {
    *ran = true;
    // Makes this a coroutine, so even the assignment before it waits until the task is started or
    // awaited.
    co_return;
}

TEST_F(TaskTest, NothingRunsUntilAwaitedOrStarted) {
    bool ran = false;
    { Task<void> unused = Record(&ran); }
    EXPECT_FALSE(ran);
    StartTask(Record(&ran));
    EXPECT_TRUE(ran) << "a started task runs at once up to its first suspension";
}

Task<int> Immediate(int value) { co_return value; }

Task<void> SumMany(int count, long* sum) {
    for (int i = 0; i < count; ++i) {
        Task<int> one = Immediate(1);
        *sum += co_await one;
    }
}

// Immediate finishes without suspending. If each of the million awaits left a call on the stack,
// this would overflow it.
TEST_F(TaskTest, LongChainsOfSynchronousAwaitsDoNotGrowTheStack) {
    long sum = 0;
    StartTask(SumMany(1000000, &sum));
    EXPECT_EQ(sum, 1000000);
}

Task<std::unique_ptr<int>> MakeBox(int value) { co_return std::make_unique<int>(value); }

Task<void> OpenBox(int* out) {
    Task<std::unique_ptr<int>> make = MakeBox(7);
    std::unique_ptr<int> box = co_await make;
    *out = *box;
}

TEST_F(TaskTest, MoveOnlyResultsArePassedThrough) {
    int out = 0;
    StartTask(OpenBox(&out));
    EXPECT_EQ(out, 7);
}

Task<void> Holding(std::shared_ptr<int> held) {
    co_await NextPhase(Phase::Update);
    ++*held;
}

TEST_F(TaskTest, DestroyingAnUnstartedTaskFreesItsFrame) {
    auto held = std::make_shared<int>(0);
    {
        Task<void> first = Holding(held);
        Task<void> second = Holding(held);
        EXPECT_EQ(held.use_count(), 3) << "each frame holds a copy of its argument";
        // Move assignment frees the frame that first held, and its shared_ptr copy with it, so the
        // count drops from 3 to 2. *held stays 0 because neither body ran.
        first = std::move(second);
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

}  // namespace
}  // namespace ec::testing
