#include "engine/runtime/Runtime.h"

#include <chrono>
#include <stdexcept>

#include "engine/async/StartTask.h"
#include "engine/base/ContentFiles.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/InputConfig.h"
#include "engine/input/internal/SdlInputEvents.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/internal/FailureNotice.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/ui/UISystem.h"

namespace ec {
namespace {

constexpr const char* kInputConfigKey = "input.json";
// Reports still under way at the end get this long to finish; then they are dropped.
constexpr double kShutdownNetworkWaitSeconds = 1.0;

// The data folder, made when missing, so that it can be locked before anything is written in it.
std::string ClaimDataFolder(const AppDescription& app, const RunOptions& options) {
    DataFolder::SetAppFolder(app.dataFolderName);
    DataFolder::SetRoot(options.dataDir);
    return DataFolder::Root();
}

// Everything the rest of the set-up reads: content root, log, settings, seed.
RunOptions Prepare(const AppDescription& app, const RunOptions& options) {
    ContentFiles::SetRoot(options.contentDir.empty() ? app.contentDir : options.contentDir);
    Log::SetConsole(options.headless ? Log::Console::StdOut : Log::Console::StdErr);
    if (!Log::SetFile(DataFolder::Path(app.logFileName)))
        Log::Warning("cannot write the log file " + DataFolder::Path(app.logFileName));
    Settings::SetCurrent(
        options.configFile.empty() ? Settings() : Settings::FromFile(options.configFile, app.settingsKeys));
    if (options.seed) Random::Seed(*options.seed);
    Preferences::Load();
    return options;
}

std::unique_ptr<Window> OpenWindow(const AppDescription& app, const RunOptions& options) {
    if (options.headless) return nullptr;
    // SDL would turn SIGINT and SIGTERM into a quit event, and leave SIGHUP to kill the program;
    // StopSignals handles all three alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    try {
        return std::make_unique<Window>(app.windowTitle, GraphicsSystem::DefaultWidth,
                                        GraphicsSystem::DefaultHeight);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("no window can be opened here (") + error.what() +
                                 "); run with --headless to play without a display");
    }
}

// Runs before the engine is made, so an unreadable or malformed script ends the start early.
std::optional<InputScript> LoadScript(const RunOptions& options) {
    if (options.scriptFile.empty()) return std::nullopt;
    const auto text = Files::ReadText(options.scriptFile);
    if (!text) throw std::runtime_error("cannot read the input script " + options.scriptFile);
    return InputScript::Parse(*text, options.scriptFile);
}

EngineSystemsOptions MakeSystemsOptions(Window* window, Input& input) {
    EngineSystemsOptions systems;
    systems.window = window;
    systems.audio = window != nullptr ? AudioSystem::Output::Device : AudioSystem::Output::Silent;
    systems.uiInput = &input;
    return systems;
}

EngineOptions MakeEngineOptions(const RunOptions& options) {
    EngineOptions engine;
    engine.project = ProjectConfig::Load();
    engine.headless = options.headless;
    engine.frameSeconds = options.frameSeconds;
    return engine;
}

}  // namespace

Runtime::Runtime(const AppDescription& app, const RunOptions& options)
    : app_(app),
      folderLock_(ClaimDataFolder(app_, options), app_.lockFileName),
      options_(Prepare(app_, options)),
      script_(LoadScript(options_)),
      previousHttp_(HttpClient::Install(&http_)),
      input_(InputConfig::Load(kInputConfigKey)),
      previousInput_(Input::Install(&input_)),
      window_(OpenWindow(app_, options_)),
      sdlEvents_(window_ ? std::make_unique<SdlInputEvents>() : nullptr),
      engine_(std::make_unique<Engine>(MakeEngineOptions(options_))),
      feed_(std::make_unique<InputFeed>(*engine_, input_)),
      // After the feed: the devices take the frame's events, then the UI routes the pointers.
      systems_(std::make_unique<EngineSystems>(*engine_, MakeSystemsOptions(window_.get(), input_))),
      pacer_(options_.frameSeconds) {
    feed_->SetNodeLocator([this](const std::string& name) -> std::optional<std::pair<float, float>> {
        const auto point = ui().FindNodeCenter(name);
        if (!point) return std::nullopt;
        return std::make_pair(point->x, point->y);
    });
    if (script_) feed_->SetScriptSource(script_->source());
    graphics().SetDrawEveryFrame(options_.drawEveryFrame);
    for (const ScreenshotRequest& shot : options_.screenshots)
        graphics().RequestScreenshot(shot.frame, shot.file);
    if (window_) {
        booting_ = true;
        window_->SetVsync(false);
        input_.SetWindowSize(graphics().outputWidth(), graphics().outputHeight());
        // Added after the UI's overlay, so that it lies on top.
        notice_ = std::make_unique<FailureNotice>(failures_, DataFolder::Path(app_.logFileName));
        graphics().AddOverlay(*notice_);
    }
    // Last, once nothing here can throw: the record must not stay installed after a failed start.
    previousFailures_ = RunFailures::Install(&failures_);
}

Runtime::~Runtime() {
    Shutdown();
    RunFailures::Install(previousFailures_);
    Input::Install(previousInput_);
    HttpClient::Install(previousHttp_);
    Log::SetFile("");
}

int Runtime::Run() {
    Start();
    while (!engine_->quitRequested() && !(options_.frames && frame_ >= *options_.frames) &&
           !StopSignals::Received())
        RunFrame();
    const int signal = StopSignals::Received();
    if (signal) Log::Info("stopped by signal " + std::to_string(signal) + "; shutting down");
    Shutdown();
    if (failures_.Count() > 0) return 1;
    return signal ? 128 + signal : 0;
}

void Runtime::Start() {
    const std::string& first = engine_->world().project().firstScene();
    if (first.empty()) throw std::runtime_error("project.json names no \"firstScene\"");
    StartTask(LoadFirstScene(first));
}

Task<void> Runtime::LoadFirstScene(std::string name) {
    try {
        Task<void> load = SceneManager::LoadSceneByName(name);
        co_await load;
    } catch (const std::exception& error) {
        RunFailures::Report(std::string("the first scene cannot be loaded: ") + error.what());
        // A window stays open to show the player why nothing else will come.
        if (!window_) engine_->PostQuit();
    }
    firstSceneDone_ = true;
}

void Runtime::RunFrame() {
    ++frame_;
    if (script_)
        for (const ScriptEvent& event : script_->TakeDue(frame_)) feed_->Queue(event);
    // A window keeps to the display's pace; headless frames wait only for the network.
    if (window_) PollWindowEvents();
    if (booting_) {
        const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options_.frameSeconds));
        engine_->pool().WaitForWork(std::chrono::steady_clock::now() + frameTime);
    } else {
        pacer_.BeforeFrame(window_ || http_.PendingCount() > 0);
    }
    http_.Poll();
    // A scene loaded before this frame is in its picture: the boot is over once it is shown.
    const bool showsFirstScene = firstSceneDone_;
    engine_->Frame();
    if (booting_ && showsFirstScene) {
        booting_ = false;
        window_->SetVsync(true);
    }
}

void Runtime::PollWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool altEnter = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN &&
                              (event.key.keysym.mod & KMOD_ALT);
        if ((event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ||
            altEnter) {
            window_->SetFullscreen(!window_->IsFullscreen());
            continue;
        }
        if (const auto translated = sdlEvents_->Translate(event)) feed_->Queue(*translated);
    }
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    systems_->StopEvents();
    feed_.reset();
    // Objects go first, with their notifications, while the systems they use still live.
    engine_->Shutdown();
    if (notice_) graphics().RemoveOverlay(*notice_);
    notice_.reset();
    systems_->Detach();
    http_.Shutdown(kShutdownNetworkWaitSeconds);
}

}  // namespace ec
