// How scene load, steady frames and teardown grow with the number of objects, with the engine's real
// drawing and physics systems: scenes of 50, 500, 5,000 and 50,000 crates (x1, x10, x100, x1000),
// each crate drawn (SpriteRenderer of an SVG) and solid (BoxCollider2D), every tenth one with a
// Rigidbody2D, under one camera.
//
// For each size: the single-mode load of the crates over an empty scene (read, check, build, wake,
// bodies and colliders made, sprite sizes read), a headless steady frame (physics step, visibility of
// every renderer), and the teardown: the single-mode load of the empty scene, which destroys them all.
// Medians of a few repetitions, printed per object.
//
// scene_load_growth, scene_teardown_growth: the cost per object at x1000 over the cost per object at
// x10 (goal <= 1.2: linear growth).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/base/ContentFiles.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ProjectConfig.h"
#include "engine/scene/World.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Unit = 50;
constexpr int Scales[] = {1, 10, 100, 1000};
constexpr int Repeats[] = {15, 9, 5, 3};
constexpr int SteadyFrames = 5;
constexpr double GrowthGoal = 1.2;
constexpr const char* EmptyKey = "Scenes/Empty.scene";
constexpr const char* ProjectText = R"({
  "tags": ["Untagged", "MainCamera", "Crate"],
  "layers": ["Default", "", "", "", "", "", "", "", "", "Floor"],
  "scenes": {"Empty": "Scenes/Empty.scene"},
  "firstScene": "Empty"
})";
constexpr const char* CrateSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<rect x='4' y='4' width='92' height='92' rx='8' fill='#c08040' stroke='#5a3e2b' "
    "stroke-width='6'/></svg>";

std::string CratesKey(int scale) { return "Scenes/Crates" + std::to_string(scale) + ".scene"; }

std::string CameraText() {
    return "  {\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": [20, 10, -10], "
           "\"components\": [{\"type\": \"Camera\", \"orthographicSize\": 12}]}";
}

// Rows of 200 crates resting on nothing in particular: every tenth one falls.
std::string CratesText(int objects) {
    std::ostringstream out;
    out << "{\"objects\": [\n" << CameraText();
    for (int i = 0; i < objects; ++i) {
        out << ",\n  {\"name\": \"Crate " << i
            << "\", \"tag\": \"Crate\", \"layer\": \"Floor\", \"position\": [" << (i % 200) * 1.25 << ", "
            << (i / 200) * 1.5 << "], \"components\": [\n"
            << "    {\"type\": \"SpriteRenderer\", \"sprite\": \"Sprites/crate.svg\", \"sortingOrder\": "
            << i % 3 << "},\n"
            << "    {\"type\": \"BoxCollider2D\", \"size\": [1, 1]}";
        if (i % 10 == 9) out << ",\n    {\"type\": \"Rigidbody2D\", \"gravityScale\": 0}";
        out << "]}";
    }
    out << "\n]}\n";
    return out.str();
}

class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-scaling-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Sprites");
        Write("project.json", ProjectText);
        Write("Sprites/crate.svg", CrateSvg);
        Write(EmptyKey, "{\"objects\": [\n" + CameraText() + "\n]}\n");
        for (int scale : Scales) Write(CratesKey(scale), CratesText(scale * Unit));
    }
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string root() const { return root_.string(); }

private:
    void Write(const std::string& key, const std::string& text) {
        std::ofstream file(root_ / key, std::ios::binary);
        file << text;
        if (!file) throw std::runtime_error("cannot write " + key);
    }
    std::filesystem::path root_;
};

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Loads the scene in single mode and runs frames until it is the active one; the time taken.
double Load(ec::Engine& engine, const std::string& key) {
    const Clock::time_point start = Clock::now();
    { ec::Task<void> load = engine.scenes().LoadScene(key); }
    while (engine.scenes().isLoading()) engine.Frame();
    return Seconds(start);
}

struct Figures {
    double loadPerObject;      // seconds
    double teardownPerObject;  // seconds
    double frame;              // seconds
};

}  // namespace

int main() {
    try {
        const TempContent content;
        ec::ContentFiles::SetRoot(content.root());
        ec::EngineOptions options;
        options.project = ec::ProjectConfig::Load();
        options.headless = true;
        options.savePreferences = false;
        ec::Engine engine(std::move(options));
        ec::GraphicsSystem graphics;
        engine.SetPresenter(&graphics);
        ec::PhysicsSystem physics(engine.world());
        engine.SetPhysics(&physics);
        Load(engine, EmptyKey);

        std::vector<Figures> figures;
        for (std::size_t s = 0; s < std::size(Scales); ++s) {
            const int objects = Scales[s] * Unit;
            std::vector<double> loads;
            std::vector<double> teardowns;
            std::vector<double> frames;
            for (int r = 0; r < Repeats[s]; ++r) {
                loads.push_back(Load(engine, CratesKey(Scales[s])));
                const std::size_t built = engine.world().objectCount();
                if (built != static_cast<std::size_t>(objects) + 1)
                    throw std::runtime_error("the scene of " + std::to_string(objects) + " crates built " +
                                             std::to_string(built) + " objects");
                for (int f = 0; f < SteadyFrames; ++f) {
                    const Clock::time_point start = Clock::now();
                    engine.Frame();
                    frames.push_back(Seconds(start));
                }
                teardowns.push_back(Load(engine, EmptyKey));
                if (engine.world().objectCount() != 1)
                    throw std::runtime_error("the crates outlived their scene");
            }
            figures.push_back(
                {bench::Median(loads) / objects, bench::Median(teardowns) / objects, bench::Median(frames)});
            std::printf(
                "x%-4d %6d objects: load %8.2f us/object, steady frame %8.3f ms (%.3f us/object), "
                "teardown %8.2f us/object\n",
                Scales[s], objects, figures.back().loadPerObject * 1e6, figures.back().frame * 1e3,
                figures.back().frame / objects * 1e6, figures.back().teardownPerObject * 1e6);
        }
        engine.Shutdown();
        engine.SetPhysics(nullptr);
        engine.SetPresenter(nullptr);

        const Figures& ten = figures[1];
        const Figures& thousand = figures[3];
        std::printf("steady frame per object, x1000 over x10: %.2f\n",
                    (thousand.frame / (1000.0 * Unit)) / (ten.frame / (10.0 * Unit)));
        bench::GoalAtMost("scene_load_growth", thousand.loadPerObject / ten.loadPerObject, "x", GrowthGoal,
                          2);
        bench::GoalAtMost("scene_teardown_growth", thousand.teardownPerObject / ten.teardownPerObject, "x",
                          GrowthGoal, 2);
        return bench::GoalsExitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene_scaling_bench: %s\n", error.what());
        return 1;
    }
}
