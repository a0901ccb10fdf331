#pragma once

#include "engine/scene/time/FrameClock.h"

namespace ec {

// Every frame lasts the same time, so that scripted and test runs repeat exactly.
class SimulatedFrameClock final : public FrameClock {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    // Throws std::invalid_argument unless frameSeconds > 0.
    explicit SimulatedFrameClock(double frameSeconds = DefaultFrameSeconds);
    double NextFrameSeconds() override { return frameSeconds_; }

private:
    double frameSeconds_;
};

}  // namespace ec
