#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/DataFolderLock.h"
#include "engine/base/RunFailures.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/AppDescription.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/InputFeed.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/RunOptions.h"
#include "engine/runtime/internal/HeadlessPacer.h"
#include "engine/runtime/internal/StopSignals.h"

namespace ec {

class Engine;
class FailureNotice;
class GraphicsSystem;
class SdlInputEvents;
class UISystem;
class Window;

// The program around the engine: sets up the content root, data folder (locked against a second
// copy), settings, seed and log from the application's description and the command line, makes the
// engine, its physics, drawing and sound, and the services game code reaches (input devices, HTTP
// client), loads the first scene and runs frames until a quit, the frame limit or a stop signal
// (StopSignals), then shuts everything down in order. A window run polls the window's events each
// frame and keeps to the display, except while it boots: until the first scene's first frame,
// frames show nothing new (but the failure notice), so each waits only for the background work
// loading the scene, and a frame time at most, not for a display refresh. A headless run draws only
// the frames it must screenshot. What goes wrong on the way is kept in a RunFailures record: it
// sets the exit code, and a window shows it to the player. Main thread only.
class Runtime {
public:
    // Throws std::runtime_error with a message for the user when the content, settings or script
    // cannot be read, another copy holds the data folder, or (window run) there is no display.
    Runtime(const AppDescription& app, const RunOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Loads the first scene and runs to the end; returns the exit code: 1 when something failed
    // (failures()), else 128 + the signal's number when a stop signal ended it, else 0.
    int Run();
    // Starts loading the first scene, as Run does first: for a host that calls RunFrame itself.
    // Throws std::runtime_error when the project names no first scene.
    void Start();
    // One platform frame: the script's events of this frame, then the engine's frame.
    void RunFrame();
    // Ends the run through the normal shutdown. Safe to call twice.
    void Shutdown();

    Engine& engine() { return *engine_; }
    long frameNumber() const { return frame_; }
    const RunFailures& failures() const { return failures_; }

private:
    void PollWindowEvents();
    GraphicsSystem& graphics() { return *systems_->graphics(); }
    UISystem& ui() { return *systems_->ui(); }
    Task<void> LoadFirstScene(std::string name);

    StopSignals stopSignals_;
    RunFailures failures_;
    RunFailures* previousFailures_ = nullptr;
    AppDescription app_;
    DataFolderLock folderLock_;
    RunOptions options_;
    std::optional<InputScript> script_;
    HttpClient http_;
    HttpClient* previousHttp_ = nullptr;
    Input input_;
    Input* previousInput_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlInputEvents> sdlEvents_;  // window runs: the window's events for the feed
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputFeed> feed_;
    std::unique_ptr<EngineSystems> systems_;
    std::unique_ptr<FailureNotice> notice_;  // window runs
    HeadlessPacer pacer_;
    bool booting_ = false;         // a window run before the first scene's first frame
    bool firstSceneDone_ = false;  // loaded or failed
    long frame_ = 0;
    bool shutDown_ = false;
};

}  // namespace ec
