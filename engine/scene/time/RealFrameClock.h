#pragma once

#include <chrono>

#include "engine/scene/time/FrameClock.h"

namespace ec {

// Frame lengths measured with the monotonic clock (window runs).
class RealFrameClock final : public FrameClock {
public:
    RealFrameClock() : last_(std::chrono::steady_clock::now()) {}
    double NextFrameSeconds() override;

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace ec
