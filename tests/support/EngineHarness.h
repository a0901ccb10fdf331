#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace ec::test {

// Where a harness finds its content: the content root (keys resolve under it) and the project
// file (tags, layers, scenes). ContentRoots.h has the two roots of this source tree.
struct HarnessContent {
    std::string contentRoot;
    std::string projectFile;  // a path on disk
};

// Boots an Engine headless on the simulated clock, with a temporary data folder (removed
// afterwards), the content root set and a LogCapture running. One harness at a time.
class EngineHarness {
public:
    explicit EngineHarness(const HarnessContent& content, double frameSeconds = 1.0 / 60.0);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    LogCapture& log() { return log_; }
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
};

}  // namespace ec::test
