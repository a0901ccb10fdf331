/*
 * Checks run settings read from JSON text or a file on top of built-in defaults. Keys the program
 * knows have typed getters, while other keys are kept and can be read through generic getters with
 * a fallback. A value of the wrong type, an unusable number or broken JSON throws an error that
 * names its source. The last test covers the process-wide current settings, which it restores when
 * done.
 */
#include "engine/base/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

// Gives the message of the error that parsing throws. If nothing is thrown the result is empty,
// and the caller's search for "run.json" then fails, so a wrongly accepted text does not slip
// through.
std::string ErrorOf(const std::string& text) {
    try {
        Settings::FromText(text, "run.json");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(SettingsTest, DefaultsReachNoOutsideHost) {
    const Settings settings;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(settings.SettingsBaseUrl().rfind("https://", 0), 0u);
    // The .invalid top-level domain is reserved and never resolves, so a run without a settings
    // file cannot reach a real server.
    EXPECT_NE(settings.SettingsBaseUrl().find(".invalid/"), std::string::npos);
    EXPECT_EQ(settings.SettingsBaseUrl().substr(settings.SettingsBaseUrl().size() - 6), "appid=");
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 2000.0);
    EXPECT_FALSE(settings.LogProject().empty());
    EXPECT_EQ(settings.LogDomain().front(), '.');
    EXPECT_EQ(settings.LogDomain().substr(settings.LogDomain().size() - 8), ".invalid");
    EXPECT_EQ(settings.LogBaseUrl(), "");
    // Known keys read through the generic getters too.
    EXPECT_EQ(settings.GetString("settings_base_url", "x"), settings.SettingsBaseUrl());
}

TEST(SettingsTest, FileOverridesNamedKeysAndKeepsUnknownOnes) {
    TempFolder folder;
    folder.Write("run.json", R"({"request_timeout_s": 0.5, "log_base_url": "http://127.0.0.1:8080",
                                  "future_flag": "on", "future_count": 3})");
    const Settings settings = Settings::FromFile(folder / "run.json");
    const Settings defaults;
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 0.5);
    EXPECT_EQ(settings.LogBaseUrl(), "http://127.0.0.1:8080");
    // Keys the file does not mention keep their defaults.
    EXPECT_EQ(settings.SettingsBaseUrl(), defaults.SettingsBaseUrl());
    EXPECT_EQ(settings.LogProject(), defaults.LogProject());
    EXPECT_EQ(settings.GetString("future_flag", ""), "on");
    // A JSON integer is accepted where a number is read as a double.
    EXPECT_DOUBLE_EQ(settings.GetNumber("future_count", 0), 3);
    EXPECT_TRUE(settings.Has("future_count"));
    EXPECT_FALSE(settings.Has("absent"));
    EXPECT_EQ(settings.GetString("absent", "fallback"), "fallback");
    EXPECT_DOUBLE_EQ(settings.GetNumber("absent", 7), 7);
    // The fallback covers only absent keys; a key present with another type is an error here,
    // unlike in Preferences.
    EXPECT_THROW(settings.GetNumber("future_flag", 0), std::runtime_error);
}

TEST(SettingsTest, BadFilesAndWrongTypesAreErrorsNamingFileAndKey) {
    struct Case {
        const char* text;
        const char* key;  // must appear in the message; "" when no key is at fault
    };
    // The first five give each known key a value of the wrong type; even a numeric string is not
    // converted. The timeout must also be greater than zero. The last three are not a JSON object
    // at all.
    const Case cases[] = {
        {"{\"settings_base_url\": 5}", "settings_base_url"},
        {"{\"log_project\": null}", "log_project"},
        {"{\"log_domain\": [\".x\"]}", "log_domain"},
        {"{\"log_base_url\": false}", "log_base_url"},
        {"{\"request_timeout_s\": \"2000\"}", "request_timeout_s"},
        {"{\"request_timeout_s\": -1}", "request_timeout_s"},
        {"{\"request_timeout_s\": 0}", "request_timeout_s"},
        {"{\"settings_base_url\": ", ""},
        {"[1, 2]", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_NE(message.find("run.json"), std::string::npos) << c.text << " -> " << message;
        EXPECT_NE(message.find(c.key), std::string::npos) << c.text << " -> " << message;
    }
    TempFolder folder;
    try {
        // For a file the error names its path, which here replaces the label that FromText is
        // given.
        Settings::FromFile(folder / "missing.json");
        ADD_FAILURE() << "no error for a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.json"), std::string::npos);
    }
}

TEST(SettingsTest, CurrentIsProcessWide) {
    // This must be a copy, because SetCurrent below replaces the settings that Current returns.
    const Settings before = Settings::Current();
    Settings::SetCurrent(Settings::FromText(R"({"log_project": "qa"})", "inline"));
    EXPECT_EQ(Settings::Current().LogProject(), "qa");
    Settings::SetCurrent(before);
    EXPECT_EQ(Settings::Current().LogProject(), before.LogProject());
}

}  // namespace
}  // namespace ec
