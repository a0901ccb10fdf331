#pragma once

namespace ec {

// Marks the types a Task may co_await: Tasks and the engine's waits. Every suspension of a task is
// then one the scheduler can see, cancel and clean up; other completions are wrapped in a
// TaskCompletionSource.
struct EngineAwaitable {};

}  // namespace ec
