#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Coroutine.h"
#include "engine/async/Phase.h"
#include "engine/async/ResumeQueue.h"
#include "engine/async/Task.h"
#include "engine/async/TaskRoot.h"
#include "engine/async/TimeKind.h"

namespace ec {

// The main thread's run queues of suspended tasks. The engine owns one per Engine, sets the clocks
// once per frame and runs each phase at its moment of the frame; tests make their own. The newest
// living scheduler is Current(), so waits and StartTask need no argument. Main thread only.
//
// A wait queued while a phase runs resumes at the next run of that phase, never the same one.
// Destroying the scheduler (or Shutdown) destroys every suspended task's frames without resuming.
class Scheduler {
public:
    Scheduler();
    // Ending the scheduler from inside one of its phase runs stops the program: the frames it
    // destroys include the one running.
    ~Scheduler();  // NOLINT(bugprone-exception-escape)
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Throws std::logic_error when no scheduler lives.
    static Scheduler& Current();

    // Clocks in seconds; scaled time stands still at time scale 0.
    void SetClocks(double scaledSeconds, double unscaledSeconds);

    // Resumes the tasks waiting for this phase (and the delays in it that are due). First destroys
    // the frames of tasks cancelled since the last run. Throws std::logic_error when called from
    // inside a phase run.
    void RunPhase(Phase phase);

    // Runs the task detached: at once, up to its first suspension. A cancelled token abandons it
    // (never resumed, frames destroyed). An exception leaving it is logged as
    // "unhandled error in task: <message>". After Shutdown the task is dropped unstarted.
    void Start(Task<void> task, CancellationToken token = {});

    // Destroys the frames of every task still suspended; later phase runs find nothing.
    void Shutdown();

    // Started tasks whose frames still live.
    int LiveTaskCount() const { return liveCount_; }

    // Used by the waits.
    void QueuePhase(Phase phase, coroutine_handle<> frame, TaskPromiseBase& outer) {
        phases_[static_cast<int>(phase)].pending.Push(ResumeEntry{frame, &outer});
    }
    void QueueDelay(Phase phase, TimeKind kind, double seconds, coroutine_handle<> frame,
                    TaskPromiseBase& outer);

    // Used by TaskRoot.
    void Reap(TaskRoot& root);
    void Unlink(TaskRoot& root);

private:
    struct DelayEntry {
        double due;
        std::uint64_t order;
        coroutine_handle<> frame;
        TaskPromiseBase* outer;
    };
    struct PhaseQueues {
        ResumeQueue pending;
        ResumeQueue running;
        std::vector<DelayEntry> delays[2];  // min-heaps on (due, order), one per TimeKind
        ResumeQueue dueDelays;
    };

    void ReapCancelled();
    void DropReapedEntries();
    void CollectDueDelays(PhaseQueues& queues);
    static void ResumeAll(ResumeQueue& queue);

    PhaseQueues phases_[PhaseCount];
    double clocks_[2] = {0.0, 0.0};
    std::uint64_t delayOrder_ = 0;
    std::vector<TaskRoot*> reap_;
    TaskRoot* firstLive_ = nullptr;
    int liveCount_ = 0;
    bool running_ = false;
    bool shutDown_ = false;
    Scheduler* previous_;
};

}  // namespace ec
