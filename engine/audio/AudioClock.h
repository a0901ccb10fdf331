#pragma once

namespace ec {

// The time, in seconds, that the engine hands to the audio layer each frame (scaled or unscaled
// game time, as it chooses). Sound timing follows it and nothing else, so runs are reproducible.
class AudioClock {
public:
    void SetNow(double seconds) { now_ = seconds; }
    double Now() const { return now_; }

private:
    double now_ = 0;
};

}  // namespace ec
