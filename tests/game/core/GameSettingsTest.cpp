/*
 * Checks how values from a settings file are laid over the game's defaults. The text is parsed
 * together with the known keys, wrapped in GameSettings and read through its getters, and a value
 * of the wrong form already fails at the parsing.
 */
#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {

namespace {

TEST(GameSettingsTest, TheDefaultsConfigureNoServer) {
    const GameSettings settings{ec::Settings()};
    EXPECT_EQ(settings.SettingsBaseUrl(), "");
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 2000.0);
    EXPECT_EQ(settings.LogProject(), "eggcourier");
    EXPECT_EQ(settings.LogDomain(), "");
    EXPECT_EQ(settings.LogBaseUrl(), "");
}

TEST(GameSettingsTest, AFileOverridesTheKeysItNamesAndTheOthersKeepTheirDefaults) {
    // One key here is read by none of the checks; the file has to be accepted all the same.
    const GameSettings settings{ec::Settings::FromText(
        R"({"request_timeout_s": 0.5, "log_base_url": "http://127.0.0.1:8080", "future_flag": "on"})",
        "run.json", GameSettings::Keys())};
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 0.5);
    EXPECT_EQ(settings.LogBaseUrl(), "http://127.0.0.1:8080");
    EXPECT_EQ(settings.SettingsBaseUrl(), "");
    EXPECT_EQ(settings.LogProject(), "eggcourier");
}

TEST(GameSettingsTest, EachKeyOfTheWrongFormIsRefusedWhenTheFileIsRead) {
    // Besides wrong types this covers the range: a timeout of 0 or -1 is refused.
    const char* const texts[] = {
        R"({"settings_base_url": 5})", R"({"log_project": null})",         R"({"log_domain": [".x"]})",
        R"({"log_base_url": false})",  R"({"request_timeout_s": "2000"})", R"({"request_timeout_s": -1})",
        R"({"request_timeout_s": 0})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Each text holds a single key, so the first entry gives the name that the message must
        // quote.
        const std::string key = nlohmann::json::parse(text).begin().key();
        try {
            ec::Settings::FromText(text, "run.json", GameSettings::Keys());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + key + "\""), std::string::npos) << error.what();
        }
    }
}

TEST(GameSettingsTest, CurrentReadsTheRunsSettings) {
    // The current settings are shared state, so they are put back for the tests that follow.
    const ec::Settings before = ec::Settings::Current();
    ec::Settings::SetCurrent(
        ec::Settings::FromText(R"({"log_project": "qa"})", "inline", GameSettings::Keys()));
    EXPECT_EQ(GameSettings::Current().LogProject(), "qa");
    ec::Settings::SetCurrent(before);
}

}  // namespace

}  // namespace game
