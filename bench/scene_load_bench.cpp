// The cost of loading a scene file against the bare JSON parse of the same file.
// A: a single-mode scene load of a 1,000-object file through the engine with its drawing and physics
//    systems running (read the file, check every type, field, tag, layer and reference, build the
//    objects, wake them: sprites find their picture's size, colliders and bodies enter the physics
//    world; then the previous copy is destroyed and leaves both systems).
// B: reading the same file and parsing it with nlohmann::json, nothing more (the parsed document
//    is freed inside the timing, as the load frees its own).
// Interleaved rounds in one process, order swapped each round; the ratio is the median of the
// per-round ratios. An A/A control pits the load against itself.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ProjectConfig.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "bench/Goal.h"
#include "bench/Interleaved.h"

namespace {

constexpr int Objects = 1000;
constexpr int Rounds = 61;
constexpr const char* SceneKey = "Scenes/Crates.scene";
constexpr const char* ProjectText = R"({
  "tags": ["Untagged", "Crate"],
  "layers": ["Default", "", "", "", "", "", "", "", "", "Floor"],
  "scenes": {"Crates": "Scenes/Crates.scene"},
  "firstScene": "Crates"
})";

using Clock = std::chrono::steady_clock;

// Rows of crates, each drawn and solid, every tenth one with a body.
std::string SceneText() {
    std::ostringstream out;
    out << "{\"objects\": [\n";
    for (int i = 0; i < Objects; ++i) {
        out << "  {\"id\": \"c" << i << "\", \"name\": \"Crate " << i << "\", \"tag\": \"Crate\", \"layer\": \"Floor\", "
            << "\"position\": [" << (i % 40) * 1.25 << ", " << (i / 40) * 1.5 << "], \"rotation\": " << (i % 7) * 5
            << ", \"scale\": [1, 1], \"components\": [\n"
            << "    {\"type\": \"SpriteRenderer\", \"sprite\": \"Sprites/crate.svg\", \"color\": \"#c08040\", "
            << "\"sortingOrder\": " << i % 3 << ", \"pixelsPerUnit\": 100},\n"
            << "    {\"type\": \"BoxCollider2D\", \"size\": [1, 1], \"friction\": 0.6, \"isTrigger\": false}";
        if (i % 10 == 9) out << ",\n    {\"type\": \"Rigidbody2D\", \"gravityScale\": 0.5, \"freezeRotation\": true}";
        out << "]}" << (i + 1 < Objects ? "," : "") << "\n";
    }
    out << "]}\n";
    return out.str();
}

// A content folder of its own, removed at the end.
class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-scene-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Scenes");
        Write("project.json", ProjectText);
        Write(SceneKey, SceneText());
        std::filesystem::create_directories(root_ / "Sprites");
        Write("Sprites/crate.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
              "<rect x='4' y='4' width='92' height='92' rx='8' fill='#c08040'/></svg>");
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

struct LoadSide {
    ec::Engine& engine;
    std::size_t loads = 0;

    double Run() {
        const Clock::time_point start = Clock::now();
        { ec::Task<void> load = engine.scenes().LoadScene(SceneKey); }
        while (engine.scenes().isLoading()) engine.Frame();
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (engine.world().objectCount() == Objects) ++loads;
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

int main() {
    const TempContent content;
    ec::ContentFiles::SetRoot(content.root());
    ec::EngineOptions options;
    options.project = ec::ProjectConfig::Load();
    options.headless = true;
    options.savePreferences = false;
    ec::Engine engine(std::move(options));
    // The real systems, so that what a load sets going in them counts (headless: nothing is drawn).
    ec::GraphicsSystem graphics;
    engine.SetPresenter(&graphics);
    ec::PhysicsSystem physics(engine.world());
    engine.SetPhysics(&physics);
    LoadSide load{engine};
    LoadSide again{engine};
    ParseSide parse;
    for (int i = 0; i < 3; ++i) {
        load.Run();
        parse.Run();
    }

    const double controlRatio = MedianRatio(load, again);
    const double ratio = MedianRatio(load, parse);
    const bool sameWork = load.loads == 3 + 2 * Rounds && again.loads == Rounds && parse.objects == Objects;
    engine.Shutdown();
    engine.SetPhysics(nullptr);
    engine.SetPresenter(nullptr);

    std::printf("scene load of %d objects against nlohmann::json parse of the same file: median ratio %.3f "
                "(A/A control %.3f)%s\n",
                Objects, ratio, controlRatio, sameWork ? "" : " (some loads did not complete)");
    bench::GoalAtMost("scene_load_ratio", ratio, "x", 3);
    return sameWork ? bench::GoalsExitStatus() : 1;
}
