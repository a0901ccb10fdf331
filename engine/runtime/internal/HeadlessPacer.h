#pragma once

#include <chrono>

namespace ec {

// Headless runs make frames as fast as they can on the simulated clock. While a network request
// is under way a frame is held back to real time instead, so that an answer or a time-out can
// arrive within the frames a run was given (a boot waiting for its settings, say).
class HeadlessPacer {
public:
    explicit HeadlessPacer(double frameSeconds) : frame_(frameSeconds) {}

    // Sleeps when needed so that this frame starts at least one frame time after the last one.
    void BeforeFrame(bool waitingOnNetwork);

private:
    std::chrono::duration<double> frame_;
    std::chrono::steady_clock::time_point last_{};
    bool pacedLast_ = false;
};

}  // namespace ec
