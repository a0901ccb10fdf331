#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/async/StartTask.h"
#include "engine/async/Task.h"

namespace game::test {

// Whether a task started detached has finished, and how.
struct TaskWatch {
    bool done = false;
    std::exception_ptr error;
};

namespace detail {
inline ec::Task<void> Watch(ec::Task<void> task, std::shared_ptr<TaskWatch> watch) {
    try {
        co_await task;
    } catch (...) {
        watch->error = std::current_exception();
    }
    watch->done = true;
}
}  // namespace detail

// Starts `task` on the current scheduler; the watch outlives a task that never finishes.
inline std::shared_ptr<TaskWatch> StartWatched(ec::Task<void> task) {
    auto watch = std::make_shared<TaskWatch>();
    ec::StartTask(detail::Watch(std::move(task), watch));
    return watch;
}

}  // namespace game::test
