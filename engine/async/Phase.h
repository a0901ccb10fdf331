#pragma once

namespace ec {

// The moments of a frame at which suspended tasks resume: after the frame steps, after the late
// steps, once per physics step, and right after the frame's platform events (before any step, so
// what a task does with this frame's input reaches the frame's physics steps).
enum class Phase { Update, EndOfUpdate, PhysicsStep, AfterEvents };

inline constexpr int PhaseCount = 4;

}  // namespace ec
