#include "engine/runtime/Runtime.h"

#include <stdexcept>

#include "engine/async/StartTask.h"
#include "engine/base/ContentFiles.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/input/InputConfig.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ProjectConfig.h"
#include "engine/scene/SceneManager.h"

namespace ec {
namespace {

constexpr const char* kLogFile = "egg-courier.log";
constexpr const char* kInputConfigKey = "input.json";
// Reports still under way at the end get this long to finish; then they are dropped.
constexpr double kShutdownNetworkWaitSeconds = 1.0;

// Everything the rest of the set-up reads: content root, data folder, log, settings, seed.
RunOptions Prepare(const RunOptions& options, const std::string& defaultContentDir) {
    ContentFiles::SetRoot(options.contentDir.empty() ? defaultContentDir : options.contentDir);
    DataFolder::SetRoot(options.dataDir);
    Log::SetConsole(options.headless ? Log::Console::StdOut : Log::Console::StdErr);
    if (!Log::SetFile(DataFolder::Path(kLogFile)))
        Log::Warning("cannot write the log file " + DataFolder::Path(kLogFile));
    Settings::SetCurrent(options.configFile.empty() ? Settings() : Settings::FromFile(options.configFile));
    if (options.seed) Random::Seed(*options.seed);
    Preferences::Load();
    return options;
}

std::optional<InputScript> LoadScript(const RunOptions& options) {
    if (options.scriptFile.empty()) return std::nullopt;
    const auto text = Files::ReadText(options.scriptFile);
    if (!text) throw std::runtime_error("cannot read the input script " + options.scriptFile);
    return InputScript::Parse(*text, options.scriptFile);
}

EngineOptions MakeEngineOptions(const RunOptions& options) {
    EngineOptions engine;
    engine.project = ProjectConfig::Load();
    engine.headless = options.headless;
    engine.frameSeconds = options.frameSeconds;
    return engine;
}

}  // namespace

Runtime::Runtime(const RunOptions& options, const std::string& defaultContentDir)
    : options_(Prepare(options, defaultContentDir)),
      script_(LoadScript(options_)),
      previousHttp_(HttpClient::Install(&http_)),
      input_(LoadInputConfig()),
      previousInput_(Input::Install(&input_)),
      engine_(std::make_unique<Engine>(MakeEngineOptions(options_))),
      feed_(std::make_unique<InputFeed>(*engine_, input_)),
      pacer_(options_.frameSeconds) {}

Runtime::~Runtime() {
    Shutdown();
    Input::Install(previousInput_);
    HttpClient::Install(previousHttp_);
    Log::SetFile("");
}

InputConfig Runtime::LoadInputConfig() { return InputConfig::Load(kInputConfigKey); }

int Runtime::Run() {
    const std::string& first = engine_->world().project().firstScene();
    if (first.empty()) throw std::runtime_error("project.json names no \"firstScene\"");
    StartTask(LoadFirstScene(first));
    while (!engine_->quitRequested() && !(options_.frames && frame_ >= *options_.frames)) RunFrame();
    Shutdown();
    return firstSceneFailed_ ? 1 : 0;
}

Task<void> Runtime::LoadFirstScene(std::string name) {
    try {
        Task<void> load = SceneManager::LoadSceneByName(name);
        co_await load;
    } catch (const std::exception& error) {
        Log::Error(std::string("the first scene cannot be loaded: ") + error.what());
        firstSceneFailed_ = true;
        engine_->PostQuit();
    }
}

void Runtime::RunFrame() {
    ++frame_;
    if (script_)
        for (const ScriptEvent& event : script_->TakeDue(frame_)) feed_->Queue(event);
    if (options_.headless) pacer_.BeforeFrame(http_.PendingCount() > 0);
    http_.Poll();
    engine_->Frame();
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    feed_.reset();
    engine_->Shutdown();
    http_.Shutdown(kShutdownNetworkWaitSeconds);
}

}  // namespace ec
