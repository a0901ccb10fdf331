// The cost of loading a scene file against the bare JSON parse of the same file.
// A: a single-mode scene load of a 1,000-object file through the engine with its drawing and physics
//    systems running (read the file, check every type, field, tag, layer and reference, build the
//    objects, wake them: sprites find their picture's size, colliders and bodies enter the physics
//    world; then the previous copy is destroyed and leaves both systems).
// B: reading the same file and parsing it with nlohmann::json, nothing more (the parsed document
//    is freed inside the timing, as the load frees its own).
// Interleaved rounds in one process, order swapped each round; the ratio is the median of the
// per-round ratios. An A/A control pits the load against itself.
#include <chrono>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/CrateScenes.h"
#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/base/ContentFiles.h"

namespace {

constexpr int Objects = 1000;
constexpr int Rounds = 61;
constexpr const char* SceneKey = "Scenes/Crates.scene";

using Clock = std::chrono::steady_clock;

struct LoadSide {
    bench::CrateEngine& crates;
    std::size_t loads = 0;

    double Run() {
        const double micros = crates.Load(SceneKey) * 1e6;
        if (crates.world().objectCount() == Objects) ++loads;
        return micros;
    }
};

struct ParseSide {
    std::size_t objects = 0;

    double Run() {
        const Clock::time_point start = Clock::now();
        {
            const nlohmann::json scene = nlohmann::json::parse(ec::ContentFiles::ReadText(SceneKey));
            objects = scene["objects"].size();
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};

template <class First, class Second>
double MedianRatio(First& a, Second& b) {
    return bench::Median(bench::InterleavedRatios(a, b, Rounds));
}

}  // namespace

int main() try {
    // Rows of 40 turned crates falling slowly, every field written out; no camera.
    const bench::CrateLayout layout{
        .columns = 40, .turned = true, .gravityScale = 0.5f, .camera = false, .everyField = true};
    const bench::CrateContent content({{SceneKey, bench::CrateSceneText(Objects, layout)}});
    // The real systems, so that what a load sets going in them counts.
    bench::CrateEngine crates;
    LoadSide load{crates};
    LoadSide again{crates};
    ParseSide parse;
    for (int i = 0; i < 3; ++i) {
        load.Run();
        parse.Run();
    }

    const double controlRatio = MedianRatio(load, again);
    const double ratio = MedianRatio(load, parse);
    const bool sameWork = load.loads == 3 + 2 * Rounds && again.loads == Rounds && parse.objects == Objects;

    std::printf(
        "scene load of %d objects against nlohmann::json parse of the same file: median ratio %.3f "
        "(A/A control %.3f)%s\n",
        Objects, ratio, controlRatio, sameWork ? "" : " (some loads did not complete)");
    bench::GoalAtMost("scene_load_ratio", ratio, "x", 3);
    return sameWork ? bench::GoalsExitStatus() : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "scene_load: %s\n", error.what());
    return 1;
}
