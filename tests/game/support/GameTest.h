#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/net/HttpClient.h"
#include "game/GameTypes.h"
#include "tests/game/support/GameServer.h"
#include "tests/game/support/GameState.h"
#include "tests/game/support/QueryText.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HttpPolling.h"

namespace game::test {

// The game's project file and tables with placeholder level scenes, so that the boot and the level
// loads run without the physics, graphics and sound systems a real level needs.
inline ec::test::HarnessContent PlaceholderLevels() {
    return {EC_FIXTURE_DIR "/levels", EC_CONTENT_DIR "/project.json"};
}

// A fresh start of the game for each test: the game's types registered, a loopback settings and
// log server, an installed HTTP client, settings pointing at the server, the services reset and a
// headless engine on the game's project with placeholder levels. Tests poll the client themselves,
// as the program does once per frame (RunFrames).
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(const ec::test::HarnessContent& content = PlaceholderLevels())
        : previousHttp_(ec::HttpClient::Install(&http_)) {
        RegisterGameTypes();
        UseSettings(nlohmann::json::object());
        harness_ = std::make_unique<ec::test::EngineHarness>(content);
    }

    ~GameTest() override {
        // The engine's shutdown may still report (the ticker) and save, so it goes first.
        harness_.reset();
        http_.Shutdown(0.0);
        ec::HttpClient::Install(previousHttp_);
        ec::Settings::SetCurrent(ec::Settings());
        ResetGameState();
    }

    // The server's addresses and a 5 s request time-out, with `overrides` on top; the services
    // start afresh from them.
    void UseSettings(const nlohmann::json& overrides) {
        nlohmann::json values = {{"settings_base_url", server_.SettingsBaseUrl()},
                                 {"log_base_url", server_.BaseUrl()},
                                 {"request_timeout_s", 5}};
        values.update(overrides);
        ec::Settings::SetCurrent(ec::Settings::FromText(values.dump(), "test settings"));
        ResetGameState();
    }

    // Polls the HTTP client until every request has been delivered (five seconds at most),
    // without running frames.
    void PollUntilIdle() { ASSERT_TRUE(ec::test::PollUntilIdle(http_)) << "requests still pending"; }

    // Frames as the program makes them: the client's deliveries, then the engine's frame.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            http_.Poll();
            harness_->StepFrames(1);
        }
    }

    ec::test::EngineHarness& harness() { return *harness_; }
    ec::LogCapture& log() { return harness_->log(); }
    ec::HttpClient& http() { return http_; }
    GameServer& server() { return server_; }

private:
    GameServer server_;
    ec::HttpClient http_;
    ec::HttpClient* previousHttp_;
    std::unique_ptr<ec::test::EngineHarness> harness_;
};

}  // namespace game::test
