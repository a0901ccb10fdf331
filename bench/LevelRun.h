#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/objects/GameObject.h"
#include "game/GameTypes.h"
#include "game/core/GameApp.h"
#include "game/gameplay/PlayerController.h"

namespace bench {

// The real game in-process, stepped one frame at a time: headless, drawing every frame, offline
// (the settings request fails at once), seed 1, a fresh data folder and an input script written
// for the run. The boot loads the first level, which shows from frame LevelShownFrame on; the
// folder is removed at the end.
class LevelRun {
public:
    static constexpr long LevelShownFrame = 4;

    // `name` tells the runs' folders apart; `script` is the input script's JSON text.
    LevelRun(const std::string& name, const std::string& script)
        : folder_(std::filesystem::temp_directory_path() /
                  ("egg_courier_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "script.json") << script;
        game::RegisterGameTypes();
        ec::RunOptions options;
        options.headless = true;
        options.drawEveryFrame = true;
        options.configFile = EC_SOURCE_DIR "/tests/fixtures/level1/offline.json";
        options.dataDir = (folder_ / "data").string();
        options.scriptFile = (folder_ / "script.json").string();
        options.seed = 1;
        runtime_ = std::make_unique<ec::Runtime>(game::GameApp::Description(EC_CONTENT_DIR), options);
        runtime_->Start();
    }
    ~LevelRun() {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    void RunFrame() { runtime_->RunFrame(); }
    void RunTo(long frame) {
        while (runtime_->frameNumber() < frame) RunFrame();
    }
    // The last frame run (frame 1 is the first).
    long frame() const { return runtime_->frameNumber(); }
    ec::Engine& engine() { return runtime_->engine(); }

    // The hen: the object "Chicken" with its Rigidbody2D and PlayerController. Throws when the
    // level shows no such hen.
    ec::Rigidbody2D& HenBody() const { return *Hen<ec::Rigidbody2D>(); }
    const game::PlayerController& HenController() const { return *Hen<game::PlayerController>(); }

private:
    template <class T>
    T* Hen() const {
        ec::GameObject* hen = ec::GameObject::Find("Chicken");
        T* found = hen ? hen->GetComponent<T>() : nullptr;
        if (!found)
            throw std::runtime_error("frame " + std::to_string(frame()) +
                                     ": the level shows no hen \"Chicken\"");
        return found;
    }

    std::filesystem::path folder_;
    std::unique_ptr<ec::Runtime> runtime_;
};

}  // namespace bench
