#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/runtime/RunOptions.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/core/GameApp.h"
#include "tests/game/support/GameServer.h"
#include "tests/game/support/GameState.h"
#include "tests/game/support/GameTest.h"
#include "tests/support/TempFolder.h"

namespace game {

namespace {

// The whole program as `egg-courier --headless --frames N --config FILE --data-dir DIR` runs it,
// against the loopback stand-in for the settings server and the log service.
class ProgramRunTest : public ::testing::Test {
protected:
    // The content root is kept before a run can change it, so the destructor can hand the next
    // test the root it started with.
    ProgramRunTest() : previousContentRoot_(ec::ContentFiles::Root()) { RegisterGameTypes(); }

    ~ProgramRunTest() override {
        ec::Settings::SetCurrent(ec::Settings());
        ec::Log::SetConsole(ec::Log::Console::StdErr);
        ec::ContentFiles::SetRoot(previousContentRoot_);
        ec::DataFolder::SetRoot("");
        game::test::ResetGameState();
    }

    // The runtime is a local, so it is destroyed before this returns, and the caller reads files
    // and requests only after the run has ended.
    int Run(long frames) {
        const std::string config = folder / "config.json";
        ec::Files::WriteAtomic(config, nlohmann::json{{"settings_base_url", server.SettingsBaseUrl()},
                                                      {"log_base_url", server.BaseUrl()}}
                                           .dump());
        const ec::RunOptions options =
            ec::RunOptions::Parse({"--headless", "--frames", std::to_string(frames), "--config", config,
                                   "--data-dir", folder / "data"});
        ec::Runtime runtime(GameApp::Description(EC_CONTENT_DIR), options);
        // The services start from this run's settings, as in a fresh process.
        game::test::ResetGameState();
        return runtime.Run();
    }

    game::test::GameServer server;
    ec::test::TempFolder folder;
    ec::LogCapture log;

private:
    std::string previousContentRoot_;
};

TEST_F(ProgramRunTest, ARunBootsToTheLevelReportsThePlayTimeAtShutdownAndSavesTheProgress) {
    const std::string reply = R"({"content":{"bannerConfig":{"max_egg":10}}})";
    server.SetSettingsReply({200, reply, false});
    ASSERT_EQ(Run(120), 0);

    EXPECT_EQ(server.SettingsTargets(),
              std::vector<std::string>{"/events/selectinfo?appid=tt5c2e91d07a34b6f182_stark"});
    EXPECT_TRUE(log.Contains(reply));
    const std::vector<std::string> tracks = server.Tracks();
    ASSERT_EQ(tracks.size(), 1u) << "the play-time report of the shutdown";
    EXPECT_EQ(game::test::QueryValue(tracks[0], "event"), "游戏时间秒");
    // 120 frames of 1/60 s last 2.0 s, which is the upper bound. The lower bound of 0.5 s shows
    // that time was counted at all, with room for frames that pass before play begins.
    const float seconds = std::stof(game::test::QueryValue(tracks[0], "data"));
    EXPECT_GT(seconds, 0.5f);
    EXPECT_LE(seconds, 2.0f) << "at most the run's 120 frames of 1/60 s";
    EXPECT_TRUE(log.Contains("GET:ok")) << "the report finished within the shutdown's wait";
    EXPECT_FALSE(log.Contains("unhandled error"));

    const std::optional<std::string> progress =
        ec::Files::ReadText(folder / "data/MyGame/Progress/saved_data");
    // Stops the test on a missing file, since the next line dereferences the optional.
    ASSERT_TRUE(progress);
    const nlohmann::json saved = nlohmann::json::parse(*progress);
    EXPECT_EQ(saved["levelID"], 1);
    EXPECT_EQ(saved["isFirstGame"], false);
    const std::optional<std::string> preferences = ec::Files::ReadText(folder / "data/preferences.json");
    ASSERT_TRUE(preferences);
    EXPECT_NE(preferences->find("RemoteSettingData"), std::string::npos);
    EXPECT_NE(preferences->find("PID_KEY"), std::string::npos);
}

}  // namespace

}  // namespace game
