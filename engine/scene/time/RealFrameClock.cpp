/*
 * Subtracts successive steady_clock readings; one reading both ends a frame and starts the next,
 * so no time is lost.
 */
#include "engine/scene/time/RealFrameClock.h"

namespace ec {

double RealFrameClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace ec
