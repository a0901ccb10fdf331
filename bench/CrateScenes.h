#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/objects/World.h"

// Scenes of crates for the scene benchmarks, in a content folder of their own, and an engine that
// loads them with its real drawing and physics systems (headless: nothing is drawn, but sprites
// find their picture's size, colliders and bodies enter the physics world).
namespace bench {

// Every crate is drawn (SpriteRenderer of an SVG) and solid (BoxCollider2D); every tenth one has a
// Rigidbody2D. Crates stand in rows of `columns`, 1.25 units apart, rows 1.5 apart.
struct CrateLayout {
    int columns = 200;
    // Turned crates ((i % 7) * 5 degrees) reach into their neighbours' boxes; upright ones touch nothing.
    bool turned = false;
    float gravityScale = 0.0f;
    bool camera = true;  // a Main Camera first, as levels have
    // Every field written out, as an editor would (about twice the text); otherwise only those that
    // differ from the defaults, which keeps 50,000 crates under the scene reader's size limit.
    bool everyField = false;
};

inline std::string CameraObjectText() {
    return "  {\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": [20, 10, -10], "
           "\"components\": [{\"type\": \"Camera\", \"orthographicSize\": 12}]}";
}

// A scene file of `crates` crates.
inline std::string CrateSceneText(int crates, const CrateLayout& layout) {
    const bool all = layout.everyField;
    std::ostringstream out;
    out << "{\"objects\": [\n";
    if (layout.camera) out << CameraObjectText() << (crates > 0 ? "," : "") << "\n";
    for (int i = 0; i < crates; ++i) {
        const int row = i / layout.columns;
        out << "  {";
        if (all) out << "\"id\": \"c" << i << "\", ";
        out << "\"name\": \"Crate " << i << "\", \"tag\": \"Crate\", \"layer\": \"Floor\", \"position\": ["
            << (i % layout.columns) * 1.25 << ", " << row * 1.5 << "], ";
        if (all || layout.turned) out << "\"rotation\": " << (layout.turned ? (i % 7) * 5 : 0) << ", ";
        if (all) out << "\"scale\": [1, 1], ";
        out << "\"components\": [\n    {\"type\": \"SpriteRenderer\", \"sprite\": \"Sprites/crate.svg\", ";
        if (all) out << "\"color\": \"#c08040\", \"pixelsPerUnit\": 100, ";
        out << "\"sortingOrder\": " << i % 3 << "},\n    {\"type\": \"BoxCollider2D\", \"size\": [1, 1]";
        if (all) out << ", \"friction\": 0.6, \"isTrigger\": false";
        out << "}";
        if (i % 10 == 9) {
            out << ",\n    {\"type\": \"Rigidbody2D\", \"gravityScale\": " << layout.gravityScale;
            if (all) out << ", \"freezeRotation\": true";
            out << "}";
        }
        out << "]}" << (i + 1 < crates ? "," : "") << "\n";
    }
    out << "]}\n";
    return out.str();
}

// A temporary content folder with project.json, the crate's picture and the given scene files
// (key, text); removed at the end.
class CrateContent {
public:
    explicit CrateContent(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-scene-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Sprites");
        std::string sceneList;
        for (const auto& [key, text] : scenes) {
            Write(key, text);
            const std::string name = std::filesystem::path(key).stem().string();
            sceneList.append(sceneList.empty() ? "" : ", ").append("\"").append(name).append("\": \"");
            sceneList.append(key).append("\"");
        }
        Write("project.json",
              "{\"tags\": [\"Untagged\", \"MainCamera\", \"Crate\"],\n"
              " \"layers\": [\"Default\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"Floor\"],\n"
              " \"scenes\": {" +
                  sceneList +
                  "},\n"
                  " \"firstScene\": \"" +
                  std::filesystem::path(scenes.front().first).stem().string() + "\"}\n");
        Write("Sprites/crate.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
              "<rect x='4' y='4' width='92' height='92' rx='8' fill='#c08040' stroke='#5a3e2b' "
              "stroke-width='6'/></svg>");
        ec::ContentFiles::SetRoot(root_.string());
    }
    ~CrateContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    CrateContent(const CrateContent&) = delete;
    CrateContent& operator=(const CrateContent&) = delete;

private:
    void Write(const std::string& key, const std::string& text) {
        std::ofstream file(root_ / key, std::ios::binary);
        file << text;
        if (!file) throw std::runtime_error("cannot write " + key);
    }
    std::filesystem::path root_;
};

// A headless engine over the current content root with the real drawing and physics systems.
class CrateEngine {
public:
    CrateEngine() : engine_(Options()), physics_(engine_.world()) {
        engine_.SetPresenter(&graphics_);
        engine_.SetPhysics(&physics_);
    }
    ~CrateEngine() {
        engine_.Shutdown();
        engine_.SetPhysics(nullptr);
        engine_.SetPresenter(nullptr);
    }
    CrateEngine(const CrateEngine&) = delete;
    CrateEngine& operator=(const CrateEngine&) = delete;

    ec::Engine& engine() { return engine_; }
    ec::World& world() { return engine_.world(); }

    // Loads the scene in single mode and runs frames until it is the active one; wall seconds.
    double Load(const std::string& key) {
        const auto start = std::chrono::steady_clock::now();
        { ec::Task<void> load = engine_.scenes().LoadScene(key); }
        while (engine_.scenes().isLoading()) engine_.Frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    static ec::EngineOptions Options() {
        ec::EngineOptions options;
        options.project = ec::ProjectConfig::Load();
        options.headless = true;
        options.savePreferences = false;
        return options;
    }

    ec::Engine engine_;
    ec::GraphicsSystem graphics_;
    ec::PhysicsSystem physics_;
};

}  // namespace bench
