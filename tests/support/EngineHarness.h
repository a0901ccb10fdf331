#pragma once

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/InputFeed.h"
#include "tests/support/TempFolder.h"

namespace ec::test {

// Where a harness finds its content: the content root (keys resolve under it) and the project
// file (tags, layers, scenes). ContentRoots.h has the two roots of this source tree.
struct HarnessContent {
    std::string contentRoot;
    std::string projectFile;  // a path on disk
};

// The systems a harness hooks into its engine, through the program's own EngineSystems. Drawing is offscreen,
// sound silent, and scenes load without the sprite preloader unless asked.
struct HarnessSystems {
    bool physics = false;
    bool graphics = false;
    int outputWidth = 0;  // with outputHeight; 0 keeps GraphicsSystem's default
    int outputHeight = 0;
    bool preloader = false;
    bool audio = false;
    // The UI, reading this input; needs graphics. The input must outlive the harness.
    Input* uiInput = nullptr;
    // The program's own input feed into this input, made before the systems as the program
    // makes it; the input must outlive the harness.
    Input* feedInput = nullptr;
    // Another source of device events in the feed's place; must outlive the harness.
    FrameEventSource* devices = nullptr;
};

// Boots an Engine headless on the simulated clock, with a temporary data folder (removed
// afterwards), the content root set, a LogCapture running and the chosen systems hooked in. At
// the end the engine shuts down as a program run does: the objects go while the systems still
// live. One harness at a time.
class EngineHarness {
public:
    explicit EngineHarness(const HarnessContent& content, double frameSeconds = 1.0 / 60.0,
                           const HarnessSystems& systems = HarnessSystems());
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    LogCapture& log() { return log_; }
    // Empty when not asked for.
    PhysicsSystem* physics() { return systems_->physics(); }
    GraphicsSystem* graphics() { return systems_->graphics(); }
    AudioSystem* audio() { return systems_->audio(); }
    UISystem* ui() { return systems_->ui(); }
    // Empty unless `feedInput` was given.
    InputFeed* feed() { return feed_.get(); }
    const std::string& dataFolder() const { return dataFolder_.Path(); }

    void StepFrames(int count);
    // Frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);

    // Starts the load and steps frames until it completes (at most `maxFrames`); rethrows the
    // load's error. Throws std::runtime_error when it has not completed in time.
    void LoadScene(const std::string& key, int maxFrames = 5);
    void LoadSceneByName(const std::string& name, int maxFrames = 5);

    // Posts the event and steps one frame.
    void SendFocus(bool hasFocus);
    // Posts quit, steps one frame, then shuts the engine down.
    void Quit();

private:
    void AwaitLoad(Task<void> load, int maxFrames);

    std::string previousContentRoot_;
    TempFolder dataFolder_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputFeed> feed_;
    FrameEventSource* devices_ = nullptr;
    std::unique_ptr<EngineSystems> systems_;
};

}  // namespace ec::test
