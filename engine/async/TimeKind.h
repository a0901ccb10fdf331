#pragma once

namespace ec {

// Scaled time stops at time scale 0; unscaled (real) time always runs.
enum class TimeKind { Scaled, Unscaled };

}  // namespace ec
