/*
 * Checks how a TaskCompletionSource passes a value, an exception or its own end to the coroutine
 * awaiting its task. Helper coroutines await the task and write the outcome to variables of the
 * test, which then reads them. The tests differ in the order of start, completion, cancellation
 * and destruction: completing resumes a pending awaiter inside the call, while abandoning one
 * leaves its frame for a later phase run.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/CancellationSource.h"
#include "engine/async/StartTask.h"
#include "engine/async/TaskCompletionSource.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace ec::testing {
namespace {

using TaskCompletionSourceTest = AsyncTest;

// An exception from the await skips the assignment, so out stays empty and error gets the text.
// Catching it here also keeps it from ending the task as an unhandled error.
template <class T>
Task<void> AwaitValue(Task<T> task, std::optional<T>* out, std::string* error, int* destroyed) {
    FrameGuard guard(*destroyed);
    try {
        *out = co_await std::move(task);
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

// No phase is run: StartTask carries the awaiter to its suspension, and SetResult takes it to its
// end before returning, so out and destroyed are already set.
TEST_F(TaskCompletionSourceTest, SetResultResumesTheAwaiterInsideTheCall) {
    TaskCompletionSource<std::string> source;
    std::optional<std::string> out;
    std::string error;
    int destroyed = 0;
    StartTask(AwaitValue(source.GetTask(), &out, &error, &destroyed));
    EXPECT_FALSE(out);
    source.SetResult("page opened");
    EXPECT_EQ(out, "page opened");
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskCompletionSourceTest, SetExceptionRethrowsInTheAwaiter) {
    TaskCompletionSource<int> source;
    std::optional<int> out;
    std::string error;
    int destroyed = 0;
    StartTask(AwaitValue(source.GetTask(), &out, &error, &destroyed));
    source.SetException(std::make_exception_ptr(std::runtime_error("request failed")));
    EXPECT_FALSE(out);
    EXPECT_EQ(error, "request failed");
}

TEST_F(TaskCompletionSourceTest, ACompletedSourceHandsItsResultOverWithoutWaiting) {
    TaskCompletionSource<std::unique_ptr<int>> source;
    source.SetResult(std::make_unique<int>(5));
    std::optional<std::unique_ptr<int>> out;
    std::string error;
    int destroyed = 0;
    StartTask(AwaitValue(source.GetTask(), &out, &error, &destroyed));
    // Two checks in one: the optional has a value, and the pointer in it is not null. It is an
    // ASSERT because the next line dereferences both.
    ASSERT_TRUE(out && *out);
    EXPECT_EQ(**out, 5);
}

Task<void> AwaitVoid(Task<void> task, int* resumed, int* destroyed) {
    FrameGuard guard(*destroyed);
    co_await std::move(task);
    ++*resumed;
}

TEST_F(TaskCompletionSourceTest, AVoidSourceSignalsCompletion) {
    TaskCompletionSource<> source;
    int resumed = 0;
    int destroyed = 0;
    StartTask(AwaitVoid(source.GetTask(), &resumed, &destroyed));
    EXPECT_EQ(resumed, 0);
    source.SetResult();
    EXPECT_EQ(resumed, 1);
}

// The task can be taken once and the source completed once. SetResult(1) needs no awaiter, and
// after it a second result and an exception are both refused.
TEST_F(TaskCompletionSourceTest, MisuseIsAnError) {
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    EXPECT_THROW((void)source.GetTask(), std::logic_error);
    source.SetResult(1);
    EXPECT_THROW(source.SetResult(2), std::logic_error);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))), std::logic_error);
}

TEST_F(TaskCompletionSourceTest, DestroyingTheSourceAbandonsAPendingAwaiter) {
    int resumed = 0;
    int destroyed = 0;
    {
        TaskCompletionSource<> source;
        // The awaiter is suspended when the block ends, so the source's destructor finds it still
        // pending.
        StartTask(AwaitVoid(source.GetTask(), &resumed, &destroyed));
    }
    EXPECT_EQ(destroyed, 0) << "frames go at the next phase run, not inside the destructor";
    scheduler.RunPhase(Phase::Update);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
}

TEST_F(TaskCompletionSourceTest, AwaitingTheTaskOfADestroyedSourceAbandonsTheAwaiter) {
    int resumed = 0;
    int destroyed = 0;
    // An optional lets the task be made inside the block, where the source lives, and still
    // outlast it.
    std::optional<Task<void>> task;
    {
        TaskCompletionSource<> source;
        task.emplace(source.GetTask());
    }
    // Starting is allowed although nothing can complete the task any more; the awaiter suspends
    // and the next phase run frees it.
    StartTask(AwaitVoid(std::move(*task), &resumed, &destroyed));
    scheduler.RunPhase(Phase::Update);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(resumed, 0);
}

TEST_F(TaskCompletionSourceTest, ACancelledAwaiterIsNotResumedByTheResult) {
    TaskCompletionSource<> source;
    CancellationSource cancel;
    int resumed = 0;
    int destroyed = 0;
    StartTask(AwaitVoid(source.GetTask(), &resumed, &destroyed), cancel.Token());
    cancel.Cancel();
    // The cancelled awaiter is still suspended on the source. Completing it destroys the frame at
    // once, without a phase run, and skips the code after the await.
    source.SetResult();
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(destroyed, 1);
}

// Locals die in reverse order: task, then own, then guard. The count therefore rises after the
// source has been destroyed.
Task<void> AwaitOwnSource(int* resumed, int* destroyed) {
    FrameGuard guard(*destroyed);
    TaskCompletionSource<> own;
    Task<void> task = own.GetTask();
    co_await task;
    ++*resumed;
}

// Destroying the frame also destroys the source that its own wait depends on. The frame must still
// go exactly once, so destroyed is 1.
TEST_F(TaskCompletionSourceTest, ASourceInsideTheFrameThatAwaitsItDiesWithTheFrame) {
    int resumed = 0;
    int destroyed = 0;
    CancellationSource cancel;
    StartTask(AwaitOwnSource(&resumed, &destroyed), cancel.Token());
    cancel.Cancel();
    scheduler.RunPhase(Phase::Update);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(resumed, 0);
}

}  // namespace
}  // namespace ec::testing
