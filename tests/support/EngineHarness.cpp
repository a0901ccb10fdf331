/*
 * Boots an engine for a test, steps it by hand and takes it down again in a fixed order. The
 * constructor points the process-wide data and content folders at the test's own before it makes
 * the engine and then its systems; the destructor undoes this. Nothing advances between calls:
 * scene loads, focus changes and quitting take effect through the frames the harness runs itself.
 */
#include "tests/support/EngineHarness.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/async/Task.h"
#include "engine/base/ContentFiles.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/scene/content/ProjectConfig.h"

namespace ec::test {
namespace {

ProjectConfig ReadProject(const std::string& path) {
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) throw std::runtime_error("cannot read the project file " + path);
    return ProjectConfig::Parse(*text, path);
}

struct LoadWatch {
    bool done = false;
    std::exception_ptr error;
};

// Shared: a load that never completes outlives the harness call that waited for it.
Task<void> Watch(Task<void> load, std::shared_ptr<LoadWatch> watch) {
    // The error is kept for AwaitLoad to rethrow in the test. done is set on both paths, so a
    // failed load ends the wait at once instead of using up the frames.
    try {
        co_await load;
    } catch (...) {
        watch->error = std::current_exception();
    }
    watch->done = true;
}

EngineSystemsOptions SystemsOptions(const HarnessSystems& systems) {
    EngineSystemsOptions options;
    options.physics = systems.physics;
    options.graphics = systems.graphics;
    options.outputWidth = systems.outputWidth;
    options.outputHeight = systems.outputHeight;
    options.preloader = systems.preloader;
    // Audio options are present by default, so they are taken out unless the test asks for sound.
    if (!systems.audio) options.audio.reset();
    options.uiInput = systems.uiInput;
    return options;
}

}  // namespace

EngineHarness::EngineHarness(const HarnessContent& content, double frameSeconds,
                             const HarnessSystems& systems)
    : previousContentRoot_(ContentFiles::Root()) {
    // The root must be set before Preferences::Load, so that the preferences come from the
    // temporary folder.
    DataFolder::SetRoot(dataFolder_.Path());
    Preferences::Load();
    ContentFiles::SetRoot(content.contentRoot);
    EngineOptions options;
    options.project = ReadProject(content.projectFile);
    options.headless = true;
    options.frameSeconds = frameSeconds;
    engine_ = std::make_unique<Engine>(std::move(options));
    if (systems.feedInput != nullptr) feed_ = std::make_unique<InputFeed>(*engine_, *systems.feedInput);
    devices_ = systems.devices;
    if (devices_ != nullptr) engine_->AddEventSource(*devices_);
    systems_ = std::make_unique<EngineSystems>(*engine_, SystemsOptions(systems));
}

EngineHarness::~EngineHarness() {
    // The order matters: event delivery stops first, then the feed and the borrowed device source
    // go while the engine they were given still exists. Shutdown runs before Detach so that the
    // systems are still hooked in while the objects go, and the systems are destroyed before the
    // engine they refer to.
    systems_->StopEvents();
    feed_.reset();
    if (devices_ != nullptr) engine_->RemoveEventSource(*devices_);
    engine_->Shutdown();
    systems_->Detach();
    systems_.reset();
    engine_.reset();
    ContentFiles::SetRoot(previousContentRoot_);
    DataFolder::SetRoot("");
}

void EngineHarness::StepFrames(int count) {
    for (int i = 0; i < count; ++i) engine_->Frame();
}

void EngineHarness::StepSeconds(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times; without it, a clock a hair
    // short of the end would cost one more frame.
    const double end = engine_->time().unscaledTimeAsDouble() + seconds - 1e-9;
    while (engine_->time().unscaledTimeAsDouble() < end) engine_->Frame();
}

void EngineHarness::LoadScene(const std::string& key, int maxFrames) {
    AwaitLoad(engine_->scenes().LoadScene(key), maxFrames);
}

void EngineHarness::LoadSceneByName(const std::string& name, int maxFrames) {
    AwaitLoad(engine_->scenes().LoadSceneByName(name), maxFrames);
}

void EngineHarness::AwaitLoad(Task<void> load, int maxFrames) {
    auto watch = std::make_shared<LoadWatch>();
    engine_->scheduler().Start(Watch(std::move(load), watch));
    // done is tested before each frame, so a load that completes as it is started runs no frame.
    for (int frame = 0; frame < maxFrames && !watch->done; ++frame) engine_->Frame();
    if (!watch->done)
        throw std::runtime_error("the scene load did not complete in " + std::to_string(maxFrames) +
                                 " frames");
    if (watch->error) std::rethrow_exception(watch->error);
}

void EngineHarness::SendFocus(bool hasFocus) {
    engine_->PostFocus(hasFocus);
    engine_->Frame();
}

void EngineHarness::Quit() {
    engine_->PostQuit();
    engine_->Frame();
    // The destructor calls Shutdown again after this, so the engine has to accept a second call.
    engine_->Shutdown();
}

}  // namespace ec::test
