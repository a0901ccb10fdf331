#pragma once

namespace ec {

// The per-frame notifications that run from lists. A component is in a step's list only when its
// type overrides that step and it is enabled on an active object.
enum class Step { Update, FixedUpdate, LateUpdate };

inline constexpr int StepCount = 3;

}  // namespace ec
