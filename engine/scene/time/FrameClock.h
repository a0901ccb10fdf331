#pragma once

namespace ec {

// Where a frame's length comes from: real time in the window, a fixed step in headless runs.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call: since the clock was made).
    virtual double NextFrameSeconds() = 0;
};

}  // namespace ec
