/*
 * Exercises the scheduler that resumes suspended coroutines phase by phase. Each test starts small
 * tasks that suspend on a phase or delay wait, drives phase runs directly or through Frame(), and
 * reads counters or a log written after resumption. Those outputs are passed as pointers into the
 * test body, so they have to outlive the tasks. The last test leaves the fixture out because it
 * needs a moment with no scheduler alive.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/async/StartTask.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace ec::testing {
namespace {

using SchedulerTest = AsyncTest;

Task<void> WaitFor(Phase phase, int* resumed) {
    co_await NextPhase(phase);
    ++*resumed;
}

TEST_F(SchedulerTest, PhaseWaitsResumeOnlyInTheirPhase) {
    const Phase phases[] = {Phase::Update, Phase::EndOfUpdate, Phase::PhysicsStep, Phase::AfterEvents};
    // The other three phases run first, so a wait queued under the wrong phase would already have
    // resumed when the zero is checked.
    for (Phase wanted : phases) {
        int resumed = 0;
        StartTask(WaitFor(wanted, &resumed));
        for (Phase other : phases) {
            if (other == wanted) continue;
            scheduler.RunPhase(other);
        }
        EXPECT_EQ(resumed, 0) << "phase " << static_cast<int>(wanted);
        scheduler.RunPhase(wanted);
        EXPECT_EQ(resumed, 1) << "phase " << static_cast<int>(wanted);
    }
}

// Counts before it waits, so the first turn happens inside StartTask and each later one needs a
// run of the phase.
Task<void> CountFrames(Phase phase, int* turns) {
    for (;;) {
        ++*turns;
        co_await NextPhase(phase);
    }
}

// A wait queued again during a run must be left for the next run; resuming it in the same run
// would keep this endless loop turning.
TEST_F(SchedulerTest, ARequeuedWaitTurnsExactlyOncePerRun) {
    int endTurns = 0;
    int physicsTurns = 0;
    StartTask(CountFrames(Phase::EndOfUpdate, &endTurns));
    StartTask(CountFrames(Phase::PhysicsStep, &physicsTurns));
    for (int frame = 0; frame < 5; ++frame) {
        scheduler.RunPhase(Phase::PhysicsStep);
        // Physics runs twice per frame here, and Frame() adds no physics run of its own: 5 frames
        // give 10 resumptions plus the initial turn.
        scheduler.RunPhase(Phase::PhysicsStep);
        Frame();
    }
    EXPECT_EQ(endTurns, 1 + 5);
    EXPECT_EQ(physicsTurns, 1 + 10);
}

Task<void> WaitThenRecord(int milliseconds, TimeKind kind, Phase phase, std::vector<std::string>* log,
                          std::string name) {
    co_await Delay(milliseconds, kind, phase);
    log->push_back(name);
}

TEST_F(SchedulerTest, DelaysResumeInTheFirstRunOfTheirPhaseThatReachesTheDueTime) {
    struct Case {
        int milliseconds;
        Phase phase;
        int framesBefore;  // whole 20 ms frames that pass before it resumes
    };
    // Due times count from the clock at the start of the task. 20 ms is reached exactly by the
    // first frame, while 21 ms has to wait for the second, at 40 ms. 100 ms is reached by the
    // fifth, hence four frames before it. A negative delay acts like zero and still waits for its
    // phase.
    const Case cases[] = {
        {0, Phase::Update, 0},       {1, Phase::Update, 0},   {20, Phase::Update, 0},
        {21, Phase::Update, 1},      {100, Phase::Update, 4}, {100, Phase::EndOfUpdate, 4},
        {-5, Phase::EndOfUpdate, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        StartTask(WaitThenRecord(c.milliseconds, TimeKind::Unscaled, c.phase, &log, "done"));
        for (int frame = 0; frame < c.framesBefore; ++frame) Frame();
        EXPECT_TRUE(log.empty()) << c.milliseconds << " ms";
        Frame();
        EXPECT_EQ(log.size(), 1u) << c.milliseconds << " ms";
    }
}

TEST_F(SchedulerTest, DelayWaitsForItsPhaseEvenWhenDue) {
    std::vector<std::string> log;
    StartTask(WaitThenRecord(10, TimeKind::Scaled, Phase::EndOfUpdate, &log, "end"));
    // Both clocks jump far past the 10 ms, so only the missing EndOfUpdate run can hold the task
    // back.
    scheduler.SetClocks(1.0, 1.0);
    scheduler.RunPhase(Phase::Update);
    scheduler.RunPhase(Phase::PhysicsStep);
    EXPECT_TRUE(log.empty());
    scheduler.RunPhase(Phase::EndOfUpdate);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
}

TEST_F(SchedulerTest, ScaledDelaysFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    std::vector<std::string> log;
    StartTask(WaitThenRecord(100, TimeKind::Scaled, Phase::Update, &log, "scaled"));
    StartTask(WaitThenRecord(100, TimeKind::Unscaled, Phase::Update, &log, "unscaled"));
    // Fifty 20 ms frames pass a full second of unscaled time, while a scale of 0 adds nothing to
    // the scaled clock.
    for (int frame = 0; frame < 50; ++frame) Frame(0.02, 0.0);
    EXPECT_EQ(log, std::vector<std::string>{"unscaled"});
    // Four frames bring the scaled clock to 80 ms, still short of 100; the fifth reaches it.
    for (int frame = 0; frame < 4; ++frame) Frame(0.02, 1.0);
    EXPECT_EQ(log.size(), 1u);
    Frame(0.02, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(SchedulerTest, EqualDelaysResumeInTheOrderTheyWereQueued) {
    std::vector<std::string> log;
    for (const char* name : {"a", "b", "c"})
        StartTask(WaitThenRecord(40, TimeKind::Scaled, Phase::Update, &log, name));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

Task<void> RunPhaseInside(Scheduler* scheduler, std::string* error) {
    // This wait moves the rest of the body into a phase run. Without it the nested call would run
    // straight from StartTask, outside a run.
    co_await NextPhase(Phase::Update);
    try {
        scheduler->RunPhase(Phase::EndOfUpdate);
    } catch (const std::logic_error& e) {
        *error = e.what();
    }
}

TEST_F(SchedulerTest, RunningAPhaseFromInsideATaskIsRefused) {
    std::string error;
    StartTask(RunPhaseInside(&scheduler, &error));
    Frame();
    EXPECT_EQ(error, "RunPhase called from inside a phase run");
}

TEST(SchedulerCurrentTest, TheNewestLivingSchedulerIsCurrent) {
    // Relies on no scheduler being alive yet, which is why this is a plain TEST.
    EXPECT_THROW(Scheduler::Current(), std::logic_error);
    Scheduler outer;
    {
        Scheduler inner;
        EXPECT_EQ(&Scheduler::Current(), &inner);
    }
    EXPECT_EQ(&Scheduler::Current(), &outer);
}

}  // namespace
}  // namespace ec::testing
