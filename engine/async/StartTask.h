#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"

namespace ec {

// Runs a task detached on the current scheduler's main loop (see Scheduler::Start).
inline void StartTask(Task<void> task, CancellationToken token = {}) {
    Scheduler::Current().Start(std::move(task), std::move(token));
}

}  // namespace ec
