/*
 * Checks how a TimeState turns raw frame times into clocks and into a number of fixed physics
 * steps. BeginFrame takes the real seconds, limits them to maximumDeltaTime and scales them; the
 * steps then owed are taken one at a time, with BeginPhysicsStep and EndPhysicsStep as a pair. The
 * other tests read the clocks inside and outside a step and try settings that must be refused.
 */
#include <gtest/gtest.h>

#include "engine/scene/time/TimeState.h"

namespace ec {
namespace {

// A frame of 1/60 s is shorter than the 0.02 s step, so unused time has to carry over between
// frames: 60 frames make 1 s and 50 steps.
int StepsOver(TimeState& time, int frames, double frameSeconds) {
    int steps = 0;
    for (int frame = 0; frame < frames; ++frame) {
        time.BeginFrame(frameSeconds);
        while (time.BeginPhysicsStep()) {
            ++steps;
            time.EndPhysicsStep();
        }
    }
    return steps;
}

struct StepCase {
    const char* what;
    float timeScale;
    int frames;
    double frameSeconds;
    int steps;
};

// The 5 s stall is cut to 0.3333 s, which holds 16 whole steps of 0.02 s.
TEST(TimeState, PhysicsStepsAreOwedByScaledTimeAndCappedPerFrame) {
    const std::vector<StepCase> cases = {
        {"a second at 60 fps", 1, 60, 1.0 / 60, 50},
        {"paused", 0, 60, 1.0 / 60, 0},
        {"double speed", 2, 60, 1.0 / 60, 100},
        {"slow motion", 0.5f, 60, 1.0 / 60, 25},
        {"one long stall is capped at maximumDeltaTime", 1, 1, 5.0, 16},
        {"a fast scale is capped too", 20, 1, 1.0 / 60, 16},
    };
    for (const StepCase& c : cases) {
        TimeState time;
        time.SetTimeScale(c.timeScale);
        EXPECT_EQ(StepsOver(time, c.frames, c.frameSeconds), c.steps) << c.what;
    }
}

TEST(TimeState, ClocksAndCounters) {
    TimeState time;
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1);
    EXPECT_EQ(time.frameCount(), 1);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.time(), 0.05f);
    EXPECT_FLOAT_EQ(time.unscaledTime(), 0.1f);
    ASSERT_TRUE(time.BeginPhysicsStep());
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.02f) << "physics steps see the fixed step";
    EXPECT_FLOAT_EQ(time.time(), 0.02f);
    time.EndPhysicsStep();
    time.SetMaximumDeltaTime(0.05f);
    time.BeginFrame(1.0);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.05f);
    // A negative frame time counts as no time at all.
    time.BeginFrame(-1.0);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.0f);
}

TEST(TimeState, RefusesValuesThatMakeNoSense) {
    TimeState time;
    EXPECT_THROW(time.SetTimeScale(-1), std::invalid_argument);
    EXPECT_THROW(time.SetFixedDeltaTime(0), std::invalid_argument);
    EXPECT_THROW(time.SetMaximumDeltaTime(-0.1f), std::invalid_argument);
    // The refused calls leave the defaults in place.
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time.maximumDeltaTime(), 0.3333f);
}

}  // namespace
}  // namespace ec
