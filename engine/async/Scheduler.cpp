/*
 * Resumes suspended tasks phase by phase and owns the bookkeeping of started ones. A wait puts a
 * frame into a phase's pending queue or into one of its two delay heaps; RunPhase moves what is
 * due into separate queues and resumes from those, so new waits never join the run in progress.
 * Cancelled tasks are only listed by Reap, and their frames are destroyed at the start of the next
 * run or at shutdown, when no queue is being walked.
 */
#include "engine/async/Scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace ec {
namespace {

Scheduler* current = nullptr;

// Clocks are sums of frame times; a due time reached up to this rounding still counts as reached.
constexpr double ClockTolerance = 1e-6;

// Reversed on purpose: the standard heap keeps its largest element in front, so this puts the
// earliest due time there. Ties go by order: of two entries due at 2.0 with orders 3 and 5, 3
// comes out first.
bool DueLater(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); }

}  // namespace

// Schedulers nest: the newest becomes current, and its destructor gives the place back to the one
// before it.
Scheduler::Scheduler() : previous_(current) { current = this; }

// NOLINTNEXTLINE(bugprone-exception-escape): see the declaration.
Scheduler::~Scheduler() {
    Shutdown();
    if (current == this) current = previous_;
}

Scheduler& Scheduler::Current() {
    if (!current) throw std::logic_error("no scheduler is running");
    return *current;
}

void Scheduler::SetClocks(double scaledSeconds, double unscaledSeconds) {
    clocks_[static_cast<int>(TimeKind::Scaled)] = scaledSeconds;
    clocks_[static_cast<int>(TimeKind::Unscaled)] = unscaledSeconds;
}

void Scheduler::RunPhase(Phase phase) {
    if (running_) throw std::logic_error("RunPhase called from inside a phase run");
    running_ = true;
    // Must come before the queues are filled, as it removes entries only from pending and the
    // heaps.
    ReapCancelled();
    PhaseQueues& queues = phases_[static_cast<int>(phase)];
    // Waits queued from here on land in the emptied pending queue or the heaps: the next run's.
    queues.running.Swap(queues.pending);
    // Done before any task resumes, so a delay queued during this run waits for a later one,
    // however short it is.
    CollectDueDelays(queues);
    ResumeAll(queues.running);
    ResumeAll(queues.dueDelays);
    running_ = false;
}

// A task can be cancelled by one resumed earlier in the same run, so the flag is checked just
// before each resume.
void Scheduler::ResumeAll(ResumeQueue& queue) {
    for (const ResumeEntry& entry : queue) {
        if (!entry.outer->IsCancelled()) [[likely]]
            entry.frame.resume();
        else
            entry.outer->Root()->DropCancelled();
    }
    queue.Clear();
}

void Scheduler::CollectDueDelays(PhaseQueues& queues) {
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<DelayEntry>& heap = queues.delays[kind];
        // With the clock at 0.2999999, a delay due at 0.3 is taken now rather than a frame late.
        const double reached = clocks_[kind] + ClockTolerance;
        while (!heap.empty() && heap.front().due <= reached) {
            std::pop_heap(heap.begin(), heap.end(), DueLater<DelayEntry, DelayEntry>);
            queues.dueDelays.Push(ResumeEntry{heap.back().frame, heap.back().outer});
            heap.pop_back();
        }
    }
}

void Scheduler::QueueDelay(Phase phase, TimeKind kind, double seconds, coroutine_handle<> frame,
                           TaskPromiseBase& outer) {
    if (seconds <= 0.0) {
        QueuePhase(phase, frame, outer);
        return;
    }
    const int k = static_cast<int>(kind);
    std::vector<DelayEntry>& heap = phases_[static_cast<int>(phase)].delays[k];
    // Due times are absolute: 0.25 s queued at clock 10.0 is due at 10.25. The rising order number
    // keeps equal times in the order they were queued.
    heap.push_back(DelayEntry{clocks_[k] + seconds, delayOrder_++, frame, &outer});
    std::push_heap(heap.begin(), heap.end(), DueLater<DelayEntry, DelayEntry>);
}

void Scheduler::Start(Task<void> task, CancellationToken token) {
    coroutine_handle<Task<void>::promise_type> frame = task.Release();
    if (!frame) throw std::logic_error("StartTask needs a task");
    if (shutDown_ || token.IsCancelled()) {
        // Release handed over the frame, so it has to be destroyed here when the task is not going
        // to run.
        frame.destroy();
        return;
    }
    TaskRoot* root = new TaskRoot(*this, frame, frame.promise(), std::move(token));
    root->nextLive = firstLive_;
    if (firstLive_) firstLive_->previousLive = root;
    firstLive_ = root;
    ++liveCount_;
    // Waits read the scheduler and root from the promise, so both are attached before the body
    // runs. The task runs inside this call up to its first suspension and may even finish, so the
    // root is not used afterwards.
    frame.promise().AttachRoot(root, this);
    frame.resume();
}

void Scheduler::Reap(TaskRoot& root) {
    // A root listed twice would be handled twice in one batch, perhaps after it was freed.
    if (root.inReap) return;
    root.inReap = true;
    reap_.push_back(&root);
}

void Scheduler::ReapCancelled() {
    // Destroying frames can cancel more tasks (a completion source in a frame), hence the loop.
    while (!reap_.empty()) {
        DropReapedEntries();
        std::vector<TaskRoot*> batch;
        // Destroying a frame may call Reap, which grows reap_; looping over a separate batch keeps
        // the iteration valid.
        batch.swap(reap_);
        for (TaskRoot* root : batch) {
            root->inReap = false;
            if (root->IsFrameAlive())
                root->DestroyFrame();
            else
                root->ReleaseIfUnused();
        }
    }
}

void Scheduler::DropReapedEntries() {
    // Queue entries do not keep their root alive, so the entries of roots about to go leave first.
    const auto keep = [](const auto& entry) { return !entry.outer->Root()->inReap; };
    for (PhaseQueues& queues : phases_) {
        queues.pending.RemoveUnless(keep);
        for (std::vector<DelayEntry>& heap : queues.delays) {
            heap.erase(
                std::remove_if(heap.begin(), heap.end(), [&](const DelayEntry& e) { return !keep(e); }),
                heap.end());
            // Erasing from the middle breaks the heap order that pop_heap and push_heap depend on.
            std::make_heap(heap.begin(), heap.end(), DueLater<DelayEntry, DelayEntry>);
        }
    }
}

void Scheduler::Unlink(TaskRoot& root) {
    if (root.previousLive)
        root.previousLive->nextLive = root.nextLive;
    else
        firstLive_ = root.nextLive;
    if (root.nextLive) root.nextLive->previousLive = root.previousLive;
    root.previousLive = nullptr;
    root.nextLive = nullptr;
    --liveCount_;
}

void Scheduler::Shutdown() {
    if (running_) throw std::logic_error("Shutdown called from inside a phase run");
    // Set before any frame is destroyed, so a task started by a destructor is refused instead of
    // joining the live list being emptied.
    shutDown_ = true;
    // The entries go first: destroying frames frees the roots they point at.
    for (PhaseQueues& queues : phases_) {
        queues.pending.Clear();
        for (std::vector<DelayEntry>& heap : queues.delays) heap.clear();
    }
    while (firstLive_) firstLive_->DestroyFrame();
    ReapCancelled();
}

}  // namespace ec
