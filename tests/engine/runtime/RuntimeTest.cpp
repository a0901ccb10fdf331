/*
 * Runs whole headless runs of the engine on fixture content and judges them by exit code, frame
 * number, log lines and files left behind. A component named RunWatcher writes what happens to it
 * into the log, and its static switches let a test make it raise a signal or cause a failure.
 * Constructing a Runtime reads the start-up input and can throw, while Run plays the frames, shuts
 * down and returns the exit code.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/RunFailures.h"
#include "engine/base/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

// Writes what the run does to it into the log, so a test can read the run back; on request it
// sends the process a signal in one of its frames, or fails when destroyed.
class RunWatcher : public Component {
public:
    // The switches are static because the run creates the component itself, so a test has no
    // instance to set them on.
    static inline int signalFrame = 0;
    static inline int signal = 0;
    static inline bool failOnDestroy = false;
    static inline bool blockPreferences = false;

    void Start() override {
        Log::Info("watcher started");
        // The rest is only for the case in which saving the preferences has to fail.
        if (!blockPreferences) return;
        // A folder where the file goes: the shutdown's save cannot replace it.
        std::filesystem::create_directories(DataFolder::Path(Preferences::kFileName) + "/taken");
        // Sets a value so that the shutdown has something to save.
        Preferences::SetString("key", "value");
    }
    void Update() override {
        if (Input::Current().GetKeyDown("Space")) Log::Info("space down");
        // std::raise returns only after the signal's handler has run, so the signal arrives inside
        // this frame's update.
        if (Time::frameCount() == signalFrame) std::raise(signal);
    }
    void OnApplicationFocus(bool hasFocus) override { Log::Info(hasFocus ? "focus gained" : "focus lost"); }
    void OnApplicationQuit() override { Log::Info("quit"); }
    void OnDestroy() override {
        Log::Info("watcher destroyed");
        // Thrown after the log line, so the destruction can be seen in the log even when it fails.
        if (failOnDestroy) throw std::runtime_error("the save failed");
    }
};

// Gives each test its own temporary folder, a headless set of options and an application
// description, all of which a test may change before it builds the Runtime.
class RuntimeTest : public ::testing::Test {
protected:
    // Scene content refers to components by registered name, so this must happen before a run
    // loads a scene that uses RunWatcher.
    static void SetUpTestSuite() { RegisterComponent<RunWatcher>("RunWatcher"); }

    void SetUp() override {
        // Static switches outlive a test, so what an earlier one set is undone here.
        RunWatcher::signalFrame = 0;
        RunWatcher::failOnDestroy = false;
        RunWatcher::blockPreferences = false;
        options_.headless = true;
        options_.dataDir = folder_ / "data";
        // This folder is used in place of the one in the application description.
        options_.contentDir = EC_FIXTURE_DIR "/runtime";
        app_.programName = "runtime-test";
        app_.windowTitle = "Runtime Test";
        app_.dataFolderName = "ec-runtime-test";
        app_.logFileName = "run.log";
        app_.lockFileName = "run.lock";
        app_.contentDir = "unused";
        // Declares budget_s as a positive number, which is what makes the text "soon" an error in
        // a config file.
        app_.settingsKeys = {{"budget_s", Settings::Key::Kind::PositiveNumber}};
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = folder_ / name;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path) << text;
        return path;
    }

    test::TempFolder folder_;
    AppDescription app_;
    RunOptions options_;
    // Collects log lines for the checks, and Clear lets one test count afresh for each of several
    // runs.
    LogCapture log_;
};

TEST_F(RuntimeTest, RunsTheFirstSceneForTheGivenFramesAndShutsDownWithNotifications) {
    options_.frames = 120;
    Runtime runtime(app_, options_);
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(runtime.frameNumber(), 120);
    EXPECT_EQ(log_.Count("watcher started"), 1);
    EXPECT_EQ(log_.Count("quit"), 1);
    EXPECT_EQ(log_.Count("watcher destroyed"), 1);
}

TEST_F(RuntimeTest, ScriptEventsReachTheGameInTheirFrames) {
    options_.scriptFile = WriteFile("script.json", R"([
        {"frame": 5, "key": "Space", "down": true},
        {"frame": 6, "key": "Space", "down": false},
        {"frame": 10, "focus": false},
        {"frame": 12, "focus": true},
        {"frame": 20, "quit": true}
    ])");
    Runtime runtime(app_, options_);
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(runtime.frameNumber(), 20) << "a scripted quit ends the run in its frame";
    // The key is held from frame 5 to frame 6, but GetKeyDown reports only the press, so the line
    // appears once.
    EXPECT_EQ(log_.Count("space down"), 1);
    const auto lines = log_.Lines();
    const auto lost = std::find(lines.begin(), lines.end(), "focus lost");
    ASSERT_NE(lost, lines.end());
    // The search starts at "focus lost", so it also proves the order of the two notifications.
    EXPECT_NE(std::find(lost, lines.end(), "focus gained"), lines.end());
    EXPECT_EQ(log_.Count("watcher destroyed"), 1);
}

TEST_F(RuntimeTest, AScriptPointerOnAMissingNodeIsSkippedNamingTheScriptAndTheEvent) {
    const std::string script = WriteFile("taps.json", R"([
        {"frame": 2, "key": "Space", "down": true},
        {"frame": 3, "pointer": "down", "node": "no_such_button"},
        {"frame": 4, "quit": true}
    ])");
    options_.scriptFile = script;
    Runtime runtime(app_, options_);
    EXPECT_EQ(runtime.Run(), 0);
    // The message names the event by its zero-based place, [1] for the second one. The lambda
    // joins the log into one text and runs only if the check fails.
    EXPECT_TRUE(log_.Contains(script + ": [1] (frame 3): no active UI node \"no_such_button\"")) << [&] {
        std::string all;
        for (const std::string& line : log_.Lines()) all += line + "\n";
        return all;
    }();
}

TEST_F(RuntimeTest, BadStartUpInputIsAClearError) {
    options_.scriptFile = WriteFile("bad.json", R"([{"frame": 0, "quit": true}])");
    EXPECT_THROW(
        {
            try {
                // The script is read by the constructor, so its error comes before any frame is
                // run.
                Runtime runtime(app_, options_);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("[0].frame"), std::string::npos) << error.what();
                // Thrown again so that the surrounding EXPECT_THROW still sees the exception after
                // its text was checked.
                throw;
            }
        },
        std::runtime_error);

    // Without a script, the second error can come only from the config file.
    options_.scriptFile.clear();
    options_.configFile = WriteFile("config.json", R"({"budget_s": "soon"})");
    EXPECT_THROW(Runtime(app_, options_), std::runtime_error);
}

TEST_F(RuntimeTest, TheApplicationNamesItsFilesItsFolderAndItsSettings) {
    options_.frames = 3;
    options_.configFile = WriteFile("config.json", R"({"budget_s": 0.5, "undeclared": [true]})");
    {
        // The inner scope destroys the runtime before the log file is read back. The lock file is
        // already there after construction, before Run.
        Runtime runtime(app_, options_);
        EXPECT_TRUE(std::filesystem::exists(folder_ / "data/run.lock"));
        EXPECT_EQ(runtime.Run(), 0);
    }
    // The settings stay current after the runtime that loaded them is gone.
    EXPECT_DOUBLE_EQ(Settings::Current().GetNumber("budget_s", 0), 0.5);
    const auto logText = Files::ReadText(folder_ / "data/run.log");
    ASSERT_TRUE(logText.has_value());
    EXPECT_NE(logText->find("watcher started"), std::string::npos) << *logText;

    // Without --data-dir the folder is the application's own in the per-user place.
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string previousValue = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
    // An empty dataDir selects the per-user place, which XDG_DATA_HOME now moves into the
    // temporary folder.
    options_.dataDir.clear();
    options_.configFile.clear();
    EXPECT_EQ(Runtime(app_, options_).Run(), 0);
    // A variable that was not set before must be removed again, since an empty value is not the
    // same as none.
    if (previous)
        ::setenv("XDG_DATA_HOME", previousValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "xdg/ec-runtime-test/run.log"));
    // Settings are shared by the whole process, so defaults are put back for the tests that
    // follow.
    Settings::SetCurrent(Settings());
}

TEST_F(RuntimeTest, AFirstSceneThatCannotLoadEndsTheRunWithAFailure) {
    const std::string content = folder_ / "content";
    std::filesystem::create_directories(content);
    // With a valid input config in place, the scene is the only thing that cannot be loaded: the
    // project names Scenes/Gone.scene, and no such file is created.
    std::filesystem::copy_file(EC_FIXTURE_DIR "/runtime/input.json", content + "/input.json");
    std::ofstream(content + "/project.json")
        << R"({"tags": ["Untagged"], "layers": ["Default"], "scenes": {"Gone": "Scenes/Gone.scene"}, "firstScene": "Gone"})";
    options_.contentDir = content;
    options_.frames = 60;
    Runtime runtime(app_, options_);
    EXPECT_EQ(runtime.Run(), 1);
    EXPECT_TRUE(log_.Contains("the first scene cannot be loaded"));
    EXPECT_LT(runtime.frameNumber(), 60);
}

TEST_F(RuntimeTest, StopSignalsEndTheRunThroughTheNormalShutdown) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // The counts below expect exactly one line for each run, so lines from the previous signal
        // must go.
        log_.Clear();
        RunWatcher::signalFrame = 10;
        RunWatcher::signal = signal;
        // Far more frames than needed, so that a run stopping at frame 10 was stopped by the
        // signal.
        options_.frames = 1000;
        Runtime runtime(app_, options_);
        // Follows the shell's convention for a process ended by a signal: SIGINT is 2, so the run
        // returns 130.
        EXPECT_EQ(runtime.Run(), 128 + signal);
        EXPECT_EQ(runtime.frameNumber(), 10) << "the frame loop stops at the end of the signal's frame";
        EXPECT_EQ(log_.Count("quit"), 1);
        EXPECT_EQ(log_.Count("watcher destroyed"), 1);
    }
}

TEST_F(RuntimeTest, WhatFailedDuringTheRunMakesItsExitCodeOne) {
    // `arrange` sets up one failure, through the options or the watcher's switches, and `reported`
    // is how the first recorded message must begin.
    struct Case {
        const char* what;
        std::function<void(RunOptions&)> arrange;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {"a notification fails at shutdown", [](RunOptions&) { RunWatcher::failOnDestroy = true; },
         "error in RunWatcher.OnDestroy on \"Watcher\": the save failed"},
        {"a screenshot after the last frame",
         [this](RunOptions& options) {
             // The run lasts 60 frames, so frame 900 is never reached.
             options.screenshots.push_back({900, folder_ / "late.png"});
         },
         "no screenshot of frame 900 for " + folder_ / "late.png" + ": the run ended before it"},
        {"a screenshot that cannot be written",
         [this](RunOptions& options) {
             // The folder "missing" is never created, so the file cannot be opened for writing.
             options.screenshots.push_back({5, folder_ / "missing/shot.png"});
         },
         "screenshot of frame 5: cannot create \"" + folder_ / "missing/shot.png" + "\": "},
        {"the preferences cannot be saved", [](RunOptions&) { RunWatcher::blockPreferences = true; },
         "could not save the preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunWatcher::failOnDestroy = false;
        RunWatcher::blockPreferences = false;
        // A copy for each case, so that one case's screenshot requests do not reach the next.
        RunOptions options = options_;
        options.frames = 60;
        c.arrange(options);
        {
            Runtime runtime(app_, options);
            EXPECT_EQ(runtime.Run(), 1);
            ASSERT_GE(runtime.failures().Count(), 1u);
            // rfind with position 0 tests for a prefix, which leaves the end of the message, such
            // as the system's reason, unchecked.
            EXPECT_EQ(runtime.failures().Messages()[0].rfind(c.reported, 0), 0u)
                << runtime.failures().Messages()[0];
        }
        // Each case starts with an empty data folder; otherwise the folder that blocks the
        // preferences file would remain. The runtime is already destroyed here.
        std::filesystem::remove_all(folder_ / "data");
    }
    // Errors outside a run are only logged; the next run starts clean.
    RunWatcher::failOnDestroy = false;
    RunWatcher::blockPreferences = false;
    RunFailures::Report("an error of a test");
    options_.frames = 5;
    EXPECT_EQ(Runtime(app_, options_).Run(), 0);
}

}  // namespace
}  // namespace ec
