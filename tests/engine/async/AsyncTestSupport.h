#pragma once

#include <gtest/gtest.h>

#include "engine/async/Scheduler.h"

namespace ec::testing {

// Counts its own destruction: put one in a coroutine to see its frame go away.
class FrameGuard {
public:
    explicit FrameGuard(int& destroyed) : destroyed_(destroyed) {}
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { ++destroyed_; }

private:
    int& destroyed_;
};

// A scheduler per test and a frame driver: clocks first, then the update and end-of-update phases.
// The fixture's scheduler destroys the frames still suspended only after the test body's locals
// are gone, so a test whose tasks point at its locals ends them first (scheduler.Shutdown()).
class AsyncTest : public ::testing::Test {
protected:
    void Frame(double seconds = 0.02, double timeScale = 1.0) {
        scaled_ += seconds * timeScale;
        unscaled_ += seconds;
        scheduler.SetClocks(scaled_, unscaled_);
        scheduler.RunPhase(Phase::Update);
        scheduler.RunPhase(Phase::EndOfUpdate);
    }

    Scheduler scheduler;

private:
    double scaled_ = 0.0;
    double unscaled_ = 0.0;
};

}  // namespace ec::testing
