#include "engine/base/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

std::string ErrorOf(const std::string& text) {
    try {
        Settings::FromText(text, "run.json");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(SettingsTest, TheDefaultsConfigureNoServer) {
    const Settings settings;
    EXPECT_EQ(settings.SettingsBaseUrl(), "");
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 2000.0);
    EXPECT_FALSE(settings.LogProject().empty());
    EXPECT_EQ(settings.LogDomain(), "");
    EXPECT_EQ(settings.LogBaseUrl(), "");
    // Known keys read through the generic getters too.
    EXPECT_EQ(settings.GetString("log_project", "x"), settings.LogProject());
}

TEST(SettingsTest, FileOverridesNamedKeysAndKeepsUnknownOnes) {
    TempFolder folder;
    folder.Write("run.json", R"({"request_timeout_s": 0.5, "log_base_url": "http://127.0.0.1:8080",
                                  "future_flag": "on", "future_count": 3})");
    const Settings settings = Settings::FromFile(folder / "run.json");
    const Settings defaults;
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 0.5);
    EXPECT_EQ(settings.LogBaseUrl(), "http://127.0.0.1:8080");
    EXPECT_EQ(settings.SettingsBaseUrl(), defaults.SettingsBaseUrl());
    EXPECT_EQ(settings.LogProject(), defaults.LogProject());
    EXPECT_EQ(settings.GetString("future_flag", ""), "on");
    EXPECT_DOUBLE_EQ(settings.GetNumber("future_count", 0), 3);
    EXPECT_TRUE(settings.Has("future_count"));
    EXPECT_FALSE(settings.Has("absent"));
    EXPECT_EQ(settings.GetString("absent", "fallback"), "fallback");
    EXPECT_DOUBLE_EQ(settings.GetNumber("absent", 7), 7);
    EXPECT_THROW(settings.GetNumber("future_flag", 0), std::runtime_error);
}

TEST(SettingsTest, BadFilesAndWrongTypesAreErrorsNamingFileAndKey) {
    struct Case {
        std::string text;
        const char* key;  // must appear in the message; "" when no key is at fault (or the reason)
    };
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
        {"{\"a\": [[1]], \"future\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        SCOPED_TRACE(c.text.substr(0, 60) + " -> " + message);
        EXPECT_NE(message.find("run.json"), std::string::npos);
        EXPECT_NE(message.find(c.key), std::string::npos);
    }
    TempFolder folder;
    folder.Write("deep.json", "{\"log_project\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    try {
        Settings::FromFile(folder / "deep.json");
        ADD_FAILURE() << "no error for a --config file nested 100,000 deep";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "settings " + (folder / "deep.json") + ": nested deeper than 64 levels");
    }
    try {
        Settings::FromFile(folder / "missing.json");
        ADD_FAILURE() << "no error for a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.json"), std::string::npos);
    }
}

TEST(SettingsTest, CurrentIsProcessWide) {
    const Settings before = Settings::Current();
    Settings::SetCurrent(Settings::FromText(R"({"log_project": "qa"})", "inline"));
    EXPECT_EQ(Settings::Current().LogProject(), "qa");
    Settings::SetCurrent(before);
    EXPECT_EQ(Settings::Current().LogProject(), before.LogProject());
}

}  // namespace
}  // namespace ec
