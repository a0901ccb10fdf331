// How scene load, steady frames and teardown grow with the number of objects, with the engine's real
// drawing and physics systems: scenes of 50, 500, 5,000 and 50,000 crates (x1, x10, x100, x1000),
// each crate drawn and solid, every tenth one with a Rigidbody2D, under one camera (CrateScenes.h).
//
// Engine side, for each size: the single-mode load of the crates over an empty scene (read, check,
// build, wake, bodies and colliders made, sprite sizes read); a headless steady frame (physics step,
// visibility of every renderer); the teardown: every scene object destroyed and freed, as a scene
// load does at the end of the frame that applies it (timed alone: the frame that carries it is a
// steady frame, measured above), then the empty scene loaded again.
//
// Raw side, the same world without the engine: the same scene text parsed with plain nlohmann::json,
// as many heap blocks per crate, of the same mean size, as the engine's teardown frees per crate
// (counted on a first engine teardown of the size) and one Box2D body with a box fixture per crate,
// static or dynamic as the crate's; a frame is one b2World::Step; the teardown visits and frees every
// block and destroys every body one by one.
//
// Past a few thousand objects nothing fits in the caches any more and Box2D's trees deepen, so even
// the raw side costs more per object at x1000 than at x10 (it prints its growth). The goals state
// the engine's growth over the raw side's growth on the same world, measured in the same run:
// scene_load_growth, scene_frame_growth, scene_teardown_growth = (engine's cost per object at x1000
// over x10) / (raw cost per object at x1000 over x10), goal <= 1.2. Medians of a few repetitions.
//
// With a scale as its argument (1, 10, 100 or 1000) it runs that size alone and checks no goal: for
// profiling one size, e.g. under callgrind.

#include <box2d/box2d.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/CrateScenes.h"
#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/base/ContentFiles.h"

namespace {

// What the program frees, so that the raw side frees as much as the engine's teardown does.
std::atomic<long> freedBlocks{0};
std::atomic<long> freedBytes{0};

void CountFree(void* memory) {
    if (!memory) return;
    freedBlocks.fetch_add(1, std::memory_order_relaxed);
    freedBytes.fetch_add(static_cast<long>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

using Clock = std::chrono::steady_clock;

constexpr int Unit = 50;
constexpr int Scales[] = {1, 10, 100, 1000};
constexpr int Repeats[] = {15, 9, 5, 3};
constexpr int SteadyFrames = 11;
constexpr double GrowthGoal = 1.2;
constexpr const char* EmptyKey = "Scenes/Empty.scene";

std::string CratesKey(int scale) { return "Scenes/Crates" + std::to_string(scale) + ".scene"; }

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds per object (the frame: per object of the scene).
struct Figures {
    double load = 0;
    double frame = 0;
    double teardown = 0;
};

// The crates' world without the engine.
class RawCrates {
public:
    RawCrates(std::string key, int blocksPerCrate, std::size_t blockBytes)
        : key_(std::move(key)), blocksPerCrate_(blocksPerCrate), blockBytes_(blockBytes) {}

    void Load() {
        const nlohmann::json scene = nlohmann::json::parse(ec::ContentFiles::ReadText(key_));
        world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        int index = 0;
        for (const nlohmann::json& object : scene["objects"]) {
            if (!object.contains("tag") || object["tag"] != "Crate") continue;
            const bool dynamic = index++ % 10 == 9;
            for (int b = 0; b < blocksPerCrate_; ++b) {
                blocks_.push_back(new char[blockBytes_]);
                blocks_.back()[0] = 1;
            }
            b2BodyDef def;
            def.type = dynamic ? b2_dynamicBody : b2_staticBody;
            def.position.Set(object["position"][0].get<float>(), object["position"][1].get<float>());
            def.gravityScale = 0.0f;
            def.fixedRotation = true;
            b2Body* body = world_->CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            bodies_.push_back(body);
        }
        objects_ = index;
    }

    void Step() { world_->Step(0.02f, 8, 3); }

    void Teardown() {
        for (b2Body* body : bodies_) world_->DestroyBody(body);
        bodies_.clear();
        for (char* block : blocks_) {
            block[0] = 0;  // visited, as a destroy notification visits each object
            delete[] block;
        }
        blocks_.clear();
        world_.reset();
    }

    int objects() const { return objects_; }

private:
    std::string key_;
    int blocksPerCrate_;
    std::size_t blockBytes_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> bodies_;
    std::vector<char*> blocks_;
    int objects_ = 0;
};

struct Sides {
    Figures engine;
    Figures raw;
};

void Teardown(bench::CrateEngine& crates) {
    crates.world().DestroySceneObjects();
    crates.world().ReleaseDestroyed();
    if (crates.world().objectCount() != 0) throw std::runtime_error("the crates outlived their scene");
}

Sides Measure(bench::CrateEngine& crates, int scale, int repeats) {
    const int objects = scale * Unit;
    crates.Load(CratesKey(scale));
    const long blocksBefore = freedBlocks.load();
    const long bytesBefore = freedBytes.load();
    Teardown(crates);
    const long blocks = freedBlocks.load() - blocksBefore;
    const long bytes = freedBytes.load() - bytesBefore;
    crates.Load(EmptyKey);
    RawCrates raw(CratesKey(scale), static_cast<int>(blocks / objects),
                  static_cast<std::size_t>(bytes / blocks));

    std::vector<double> loads, frames, teardowns, rawLoads, rawFrames, rawTeardowns;
    for (int r = 0; r < repeats; ++r) {
        loads.push_back(crates.Load(CratesKey(scale)) / objects);
        const std::size_t built = crates.world().objectCount();
        if (built != static_cast<std::size_t>(objects) + 1)
            throw std::runtime_error("the scene of " + std::to_string(objects) + " crates built " +
                                     std::to_string(built) + " objects");
        for (int f = 0; f < SteadyFrames; ++f) {
            const Clock::time_point start = Clock::now();
            crates.engine().Frame();
            frames.push_back(Seconds(start) / objects);
        }
        const Clock::time_point start = Clock::now();
        Teardown(crates);
        teardowns.push_back(Seconds(start) / objects);
        crates.Load(EmptyKey);

        Clock::time_point rawStart = Clock::now();
        raw.Load();
        rawLoads.push_back(Seconds(rawStart) / objects);
        if (raw.objects() != objects) throw std::runtime_error("the raw side made another number of crates");
        for (int f = 0; f < SteadyFrames; ++f) {
            rawStart = Clock::now();
            raw.Step();
            rawFrames.push_back(Seconds(rawStart) / objects);
        }
        rawStart = Clock::now();
        raw.Teardown();
        rawTeardowns.push_back(Seconds(rawStart) / objects);
    }
    const Sides sides{{bench::Median(loads), bench::Median(frames), bench::Median(teardowns)},
                      {bench::Median(rawLoads), bench::Median(rawFrames), bench::Median(rawTeardowns)}};
    std::printf(
        "x%-4d %6d objects, us/object engine (raw): load %7.2f (%5.2f), steady frame %6.3f (%5.3f), "
        "teardown %5.2f (%5.2f; %ld blocks of %ld bytes a crate)\n",
        scale, objects, sides.engine.load * 1e6, sides.raw.load * 1e6, sides.engine.frame * 1e6,
        sides.raw.frame * 1e6, sides.engine.teardown * 1e6, sides.raw.teardown * 1e6, blocks / objects,
        bytes / blocks);
    return sides;
}

// The engine's growth from x10 to x1000 over the raw side's, with both printed.
void CheckGrowth(const char* name, double Figures::*part, const Sides& ten, const Sides& thousand) {
    const double engine = thousand.engine.*part / (ten.engine.*part);
    const double raw = thousand.raw.*part / (ten.raw.*part);
    std::printf("%s: per object x1000 over x10, engine %.2f, raw %.2f\n", name, engine, raw);
    bench::GoalAtMost(name, engine / raw, "x", GrowthGoal, 2);
}

}  // namespace

// The program's frees are counted; allocations stay malloc's.
void* operator new(std::size_t size) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
// The replacements pair malloc with free; GCC cannot see that through inlined new/delete pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { CountFree(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountFree(memory); }
void operator delete[](void* memory) noexcept { CountFree(memory); }
void operator delete[](void* memory, std::size_t) noexcept { CountFree(memory); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    try {
        const int only = argc > 1 ? std::atoi(argv[1]) : 0;
        std::vector<std::pair<std::string, std::string>> scenes{
            {EmptyKey, bench::CrateSceneText(0, bench::CrateLayout{})}};
        for (int scale : Scales)
            if (only == 0 || only == scale)
                scenes.push_back(
                    {CratesKey(scale), bench::CrateSceneText(scale * Unit, bench::CrateLayout{})});
        if (scenes.size() == 1) throw std::runtime_error("the scale is one of 1, 10, 100 or 1000");
        const bench::CrateContent content(scenes);
        bench::CrateEngine crates;
        crates.Load(EmptyKey);

        if (only != 0) {
            Measure(crates, only, 1);
            return 0;
        }
        std::vector<Sides> sides;
        for (std::size_t s = 0; s < std::size(Scales); ++s)
            sides.push_back(Measure(crates, Scales[s], Repeats[s]));
        CheckGrowth("scene_load_growth", &Figures::load, sides[1], sides[3]);
        CheckGrowth("scene_frame_growth", &Figures::frame, sides[1], sides[3]);
        CheckGrowth("scene_teardown_growth", &Figures::teardown, sides[1], sides[3]);
        return bench::GoalsExitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene_scaling_bench: %s\n", error.what());
        return 1;
    }
}
