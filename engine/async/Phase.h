#pragma once

namespace ec {

// The moments of a frame at which suspended tasks resume: after the frame steps, after the late
// steps, and once per physics step.
enum class Phase { Update, EndOfUpdate, PhysicsStep };

inline constexpr int PhaseCount = 3;

}  // namespace ec
