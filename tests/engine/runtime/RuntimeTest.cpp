/*
 * Runs the whole program without a window on small content folders and reads back what happened
 * from the log. A component in the scene logs each notification it gets, so counting and ordering
 * log lines shows what reached the game. Tests fill in the options first and then build the
 * runtime, because bad input already fails in its constructor, while a scene that cannot load
 * fails in Run.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

// Writes what the run does to it into the log, so a test can read the run back.
class RunWatcher : public Component {
public:
    void Start() override { Log::Info("watcher started"); }
    void Update() override {
        // Logs on the press and not while the key is held, so one press should give one line.
        if (Input::Current().GetKeyDown("Space")) Log::Info("space down");
    }
    void OnApplicationFocus(bool hasFocus) override { Log::Info(hasFocus ? "focus gained" : "focus lost"); }
    void OnApplicationQuit() override { Log::Info("quit"); }
    void OnDestroy() override { Log::Info("watcher destroyed"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    // Done once, before any runtime is built, because the scene can name only component types that
    // are registered by then.
    static void SetUpTestSuite() { RegisterComponent<RunWatcher>("RunWatcher"); }

    void SetUp() override {
        options_.headless = true;
        options_.dataDir = folder_ / "data";
        options_.contentDir = EC_FIXTURE_DIR "/runtime";
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        // The stream below is a temporary, so the file is written and closed before its path is
        // returned.
        const std::string path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    test::TempFolder folder_;
    RunOptions options_;
    LogCapture log_;
};

TEST_F(RuntimeTest, RunsTheFirstSceneForTheGivenFramesAndShutsDownWithNotifications) {
    options_.frames = 120;
    Runtime runtime(options_, "unused");
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(runtime.frameNumber(), 120);
    EXPECT_EQ(log_.Count("watcher started"), 1);
    // Running out of frames counts as a quit, so components get the notification here although
    // nothing asked for one.
    EXPECT_EQ(log_.Count("quit"), 1);
    // Checked while the runtime object is still alive: the scene must be torn down by Run itself,
    // not later by the destructor.
    EXPECT_EQ(log_.Count("watcher destroyed"), 1);
}

TEST_F(RuntimeTest, ScriptEventsReachTheGameInTheirFrames) {
    // No frame limit is set in this test, so only the quit event at frame 20 ends the run.
    options_.scriptFile = WriteFile("script.json", R"([
        {"frame": 5, "key": "Space", "down": true},
        {"frame": 6, "key": "Space", "down": false},
        {"frame": 10, "focus": false},
        {"frame": 12, "focus": true},
        {"frame": 20, "quit": true}
    ])");
    Runtime runtime(options_, "unused");
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(runtime.frameNumber(), 20) << "a scripted quit ends the run in its frame";
    EXPECT_EQ(log_.Count("space down"), 1);
    const auto lines = log_.Lines();
    const auto lost = std::find(lines.begin(), lines.end(), "focus lost");
    ASSERT_NE(lost, lines.end());
    // The search starts at the "focus lost" line, so it also proves that the gain came after the
    // loss.
    EXPECT_NE(std::find(lost, lines.end(), "focus gained"), lines.end());
    EXPECT_EQ(log_.Count("watcher destroyed"), 1);
}

TEST_F(RuntimeTest, BadStartUpInputIsAClearError) {
    options_.scriptFile = WriteFile("bad.json", R"([{"frame": 0, "quit": true}])");
    // EXPECT_THROW sees only the type of an exception. The inner block therefore looks at the
    // message and throws the same exception on to it.
    EXPECT_THROW(
        {
            try {
                Runtime runtime(options_, "unused");
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("[0].frame"), std::string::npos) << error.what();
                throw;
            }
        },
        std::runtime_error);

    // Without the bad script, the next failure can only come from the config file, where a text
    // sits in place of a number.
    options_.scriptFile.clear();
    options_.configFile = WriteFile("config.json", R"({"request_timeout_s": "soon"})");
    EXPECT_THROW(Runtime(options_, "unused"), std::runtime_error);
}

TEST_F(RuntimeTest, AFirstSceneThatCannotLoadEndsTheRunWithAFailure) {
    const std::string content = folder_ / "content";
    std::filesystem::create_directories(content);
    // Input settings are supplied so that the scene is what fails: the project lists
    // Scenes/Gone.scene, and that file is never written.
    std::filesystem::copy_file(EC_FIXTURE_DIR "/runtime/input.json", content + "/input.json");
    std::ofstream(content + "/project.json")
        << R"({"tags": ["Untagged"], "layers": ["Default"], "scenes": {"Gone": "Scenes/Gone.scene"}, "firstScene": "Gone"})";
    options_.contentDir = content;
    options_.frames = 60;
    Runtime runtime(options_, "unused");
    // The constructor accepts the project; the failure shows only in the exit code, and the run
    // stops before its 60 frames are over.
    EXPECT_EQ(runtime.Run(), 1);
    EXPECT_TRUE(log_.Contains("the first scene cannot be loaded"));
    EXPECT_LT(runtime.frameNumber(), 60);
}

}  // namespace
}  // namespace ec
