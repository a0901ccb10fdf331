#pragma once

#include <exception>

#include "engine/async/Coroutine.h"

namespace ec {

class TaskRoot;

// One piece of work for the BackgroundPool: run on a worker (or inside Pump when threadless),
// then handed back to the main thread to resume the task that awaits it.
class BackgroundJob {
public:
    virtual ~BackgroundJob() = default;

    void Execute() noexcept {
        try {
            Work();
        } catch (...) {
            error = std::current_exception();
        }
    }

    // Set on the main thread before the job is queued.
    coroutine_handle<> frame;
    TaskRoot* waiter = nullptr;
    std::exception_ptr error;

protected:
    virtual void Work() = 0;
};

}  // namespace ec
