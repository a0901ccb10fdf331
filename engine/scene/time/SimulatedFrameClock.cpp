/*
 * Checks the fixed frame length once, at construction.
 */
#include "engine/scene/time/SimulatedFrameClock.h"

#include <stdexcept>

namespace ec {

SimulatedFrameClock::SimulatedFrameClock(double frameSeconds) : frameSeconds_(frameSeconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(frameSeconds > 0)) throw std::invalid_argument("frame time must be more than 0 seconds");
}

}  // namespace ec
