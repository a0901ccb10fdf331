// The cost of dispatching frame steps through the engine against a plain loop of the same calls.
// A: one Engine::Frame() with 10,000 active components that each override Update.
// B: a loop calling Update() through a std::vector of pointers to those same components.
// Interleaved rounds in one process, order swapped each round; the ratio is the median of the
// per-round ratios. An A/A control pits two equal engines against each other.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/types/TypeBuilder.h"

namespace {

constexpr int Components = 10000;
constexpr int Rounds = 201;
constexpr int FramesPerRun = 4;  // smooths scheduling noise within a round

using Clock = std::chrono::steady_clock;

class Ticker : public ec::Component {
public:
    long ticks = 0;
    void Update() override { ++ticks; }
};

struct EngineSide {
    std::unique_ptr<ec::Engine> engine;
    std::vector<Ticker*> tickers;

    EngineSide() {
        ec::EngineOptions options;
        options.headless = true;
        options.savePreferences = false;
        engine = std::make_unique<ec::Engine>(std::move(options));
        tickers.reserve(Components);
        for (int i = 0; i < Components; ++i)
            tickers.push_back(&engine->world().CreateObject("Ticker").AddComponent<Ticker>());
        engine->Frame();  // Start, then the components sit in the Update list
    }
    double Run() {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < FramesPerRun; ++i) engine->Frame();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};

struct LoopSide {
    std::vector<ec::Component*> components;

    explicit LoopSide(const std::vector<Ticker*>& tickers) : components(tickers.begin(), tickers.end()) {}
    double Run() {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < FramesPerRun; ++i)
            for (ec::Component* component : components) component->Update();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};

template <class First, class Second>
double MedianRatio(First& a, Second& b, std::vector<double>& aTimes, std::vector<double>& bTimes) {
    return bench::Median(bench::InterleavedRatios(a, b, Rounds, &aTimes, &bTimes));
}

long TotalTicks(const std::vector<Ticker*>& tickers) {
    long total = 0;
    for (const Ticker* ticker : tickers) total += ticker->ticks;
    return total;
}

}  // namespace

int main() {
    ec::RegisterComponent<Ticker>("Ticker");
    // Two engines for the control; the second is current, so its frame drives the comparison.
    EngineSide control;
    EngineSide frames;
    LoopSide loop(frames.tickers);
    for (int i = 0; i < 5; ++i) {
        frames.Run();
        control.Run();
        loop.Run();
    }

    std::vector<double> controlTimes;
    std::vector<double> controlTimesB;
    const double controlRatio = MedianRatio(frames, control, controlTimes, controlTimesB);
    std::vector<double> frameTimes;
    std::vector<double> loopTimes;
    const double ratio = MedianRatio(frames, loop, frameTimes, loopTimes);

    // Every Update counts one tick: the set-up frame, then FramesPerRun per run (5 warm-up runs,
    // then the control's and the comparison's rounds).
    const long perRun = static_cast<long>(Components) * FramesPerRun;
    const long engineCalls = Components + perRun * (5 + 2 * Rounds);
    const long loopCalls = perRun * (5 + Rounds);
    const bool sameWork = TotalTicks(frames.tickers) == engineCalls + loopCalls &&
                          TotalTicks(control.tickers) == Components + perRun * (5 + Rounds);
    std::printf("frame_dispatch: %d components with Update, %d rounds\n", Components, Rounds);
    std::printf("A/A control (two equal engines): median ratio %.3f\n", controlRatio);
    std::printf("%d engine frames: median %.1f us; %d plain loops: median %.1f us\n", FramesPerRun,
                bench::Median(frameTimes), FramesPerRun, bench::Median(loopTimes));
    std::printf("both sides did the same work: %s\n", sameWork ? "yes" : "NO");
    if (!sameWork) return 1;
    bench::GoalAtMost("frame_dispatch_ratio", ratio, "x", 1.5, 2);
    return bench::GoalsExitStatus();
}
