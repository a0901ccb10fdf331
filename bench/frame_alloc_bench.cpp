// Heap allocations in a steady frame, counted exactly by replacing the global operator new.
// The frame has components in every step, scheduled calls pending and re-armed each frame, and
// coroutines waiting (a long delay, a per-frame loop, a per-physics-step loop).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/Goal.h"
#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/types/TypeBuilder.h"

namespace {

constexpr int Objects = 1000;
constexpr int WarmUpFrames = 30;
constexpr int MeasuredFrames = 300;

ec::Task<void> EveryFrame(long* counter) {
    for (;;) {
        co_await ec::NextPhase(ec::Phase::EndOfUpdate);
        ++*counter;
    }
}

ec::Task<void> EveryPhysicsStep(long* counter) {
    for (;;) {
        co_await ec::NextPhase(ec::Phase::PhysicsStep);
        ++*counter;
    }
}

ec::Task<void> LongWait(long* counter) {
    co_await ec::Delay(3600 * 1000);
    ++*counter;
}

// Steps in every list, keeps one scheduled call far ahead and re-arms a short one each time.
class Busy : public ec::Component {
public:
    long steps = 0;
    long resumes = 0;
    void Start() override {
        Invoke("Never", 3600);
        Invoke("Again", 0.05f);
        StartCoroutine(EveryFrame(&resumes));
        StartCoroutine(EveryPhysicsStep(&resumes));
        StartCoroutine(LongWait(&resumes));
    }
    void FixedUpdate() override { ++steps; }
    void Update() override { ++steps; }
    void LateUpdate() override { ++steps; }
    void Never() {}
    void Again() { Invoke("Again", 0.05f); }
};

}  // namespace

int main() try {
    ec::RegisterComponent<Busy>("Busy").Operation("Never", &Busy::Never).Operation("Again", &Busy::Again);
    ec::EngineOptions options;
    options.headless = true;
    options.savePreferences = false;
    ec::Engine engine(options);
    for (int i = 0; i < Objects; ++i)
        engine.world().CreateObject("Busy " + std::to_string(i)).AddComponent<Busy>();
    for (int i = 0; i < WarmUpFrames; ++i) engine.Frame();

    long worst = 0;
    long total = 0;
    for (int i = 0; i < MeasuredFrames; ++i) {
        const long made = bench::AllocationsDuring([&] { engine.Frame(); });
        worst = std::max(worst, made);
        total += made;
    }
    const auto* sample = engine.world().FindObjectOfType<Busy>();
    const bool ran = sample && sample->steps > 2L * (WarmUpFrames + MeasuredFrames) && sample->resumes > 0 &&
                     sample->IsInvoking("Never") && sample->IsInvoking("Again");
    std::printf("frame_alloc: %d objects stepping, 2 scheduled calls and 3 coroutines each, %d frames\n",
                Objects, MeasuredFrames);
    std::printf("allocations in all measured frames: %ld; worst frame: %ld\n", total, worst);
    std::printf("the frames did their work: %s\n", ran ? "yes" : "NO");
    if (!ran) return 1;
    bench::GoalAtMost("steady_frame_allocations", static_cast<double>(worst), "count", 0, 0);
    return bench::GoalsExitStatus();
} catch (const std::exception& error) {
    std::fprintf(stderr, "frame_alloc: %s\n", error.what());
    return 1;
}
