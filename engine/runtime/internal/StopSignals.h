#pragma once

namespace ec {

// The signals that ask a program to stop (SIGHUP, SIGINT, SIGTERM where the platform has them)
// end the run through its normal shutdown instead of killing it on the spot, so destruction
// notifications run and the progress is saved. The handler only records the signal
// (async-signal-safe); the frame loop reads it between frames. One at a time; it puts back the
// handlers it found when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The stop signal received since construction, 0 for none.
    static int Received();
};

}  // namespace ec
