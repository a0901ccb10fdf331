// Heap allocations per frame of the real first level while the hen walks right on the start
// floor, counted exactly by replacing the global operator new. Right goes down in the first frame
// the level shows. The run-up lasts until the hen is at top speed (within half a second) and its
// walk animation has shown each of its two pictures once (the second first shows 12 frames in,
// and is rasterised then); the frames after it are counted until just before the hen reaches the
// plank near x = 10, which it meets about 114 frames after setting off. Every counted frame checks
// that the hen still walks at its top speed on the floor, so the window is the steady walk.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/Goal.h"
#include "bench/LevelRun.h"

namespace {

constexpr long RightDownFrame = bench::LevelRun::LevelShownFrame;
constexpr long RunUpFrames = 14;
constexpr long MeasuredFrames = 96;
// The hen's speed between physics steps swings around its top speed: the walking force lifts it
// above, friction takes it below.
constexpr float LowestSteadyShare = 0.9f;
constexpr float HighestSteadyShare = 1.25f;
// A hen standing on the start floor (its top at y = 0) has its centre near 0.5.
constexpr float FloorHeightTolerance = 0.05f;
constexpr float StandingHeight = 0.5f;

}  // namespace

int main() {
    try {
        bench::LevelRun run("walk_alloc", "[{\"frame\": " + std::to_string(RightDownFrame) +
                                              ", \"key\": \"Right\", \"down\": true}]");
        run.RunTo(RightDownFrame + RunUpFrames - 1);
        const float topSpeed = run.HenController().maxSpeed;
        const float startX = run.HenBody().position().x;

        long total = 0;
        long worst = 0;
        long worstFrame = 0;
        for (long i = 0; i < MeasuredFrames; ++i) {
            const long made = bench::AllocationsDuring([&] { run.RunFrame(); });
            total += made;
            if (made > worst) {
                worst = made;
                worstFrame = run.frame();
            }
            const ec::Rigidbody2D& hen = run.HenBody();
            const float speed = hen.velocity().x;
            const float height = hen.position().y;
            if (speed < LowestSteadyShare * topSpeed || speed > HighestSteadyShare * topSpeed ||
                std::abs(height - StandingHeight) > FloorHeightTolerance) {
                std::fprintf(stderr,
                             "frame %ld: the hen does not walk steadily (x %.3f, y %.3f, x speed %.3f)\n",
                             run.frame(), hen.position().x, height, speed);
                return 1;
            }
        }
        const double perFrame = static_cast<double>(total) / MeasuredFrames;
        std::printf(
            "level_walk_alloc: Right from frame %ld, frames %ld to %ld counted, the hen walking at about %g "
            "units/s from x = %.2f to x = %.2f\n",
            RightDownFrame, RightDownFrame + RunUpFrames, run.frame(), topSpeed, startX,
            run.HenBody().position().x);
        std::printf("allocations in the counted frames: %ld", total);
        if (worst > 0) std::printf("; worst frame: %ld with %ld", worstFrame, worst);
        std::printf("\n");
        bench::GoalAtMost("level_walk_frame_allocations", perFrame, "allocs", 0, 2);
        return bench::GoalsExitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_walk_alloc: %s\n", error.what());
        return 1;
    }
}
