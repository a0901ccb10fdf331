/*
 * Checks settings read from JSON text or a file against a list of declared keys. Declared keys
 * have their form checked while reading, so a wrong one fails at once with the file and key in the
 * message; undeclared keys are kept and their type matters only when a getter asks for them. The
 * getters fall back only for an absent key. One Settings object is shared by the whole process
 * through Current and SetCurrent.
 */
#include "engine/base/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;
using Kind = Settings::Key::Kind;

// Number takes any sign, PositiveNumber refuses zero and below, as the cases further down show.
const std::vector<Settings::Key> kDeclared = {
    {"server", Kind::Text}, {"retries", Kind::Number}, {"timeout_s", Kind::PositiveNumber}};

// The error message for the text, or "" when it is accepted, so both outcomes can be compared as
// strings.
std::string ErrorOf(const std::string& text) {
    try {
        Settings::FromText(text, "run.json", kDeclared);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(SettingsTest, NamedKeysAreReadAndOthersFallBack) {
    TempFolder folder;
    folder.Write("run.json", R"({"timeout_s": 0.5, "server": "http://127.0.0.1:8080",
                                  "future_flag": "on", "future_count": 3})");
    const Settings settings = Settings::FromFile(folder / "run.json", kDeclared);
    EXPECT_DOUBLE_EQ(settings.GetNumber("timeout_s", 9), 0.5);
    EXPECT_EQ(settings.GetString("server", ""), "http://127.0.0.1:8080");
    EXPECT_DOUBLE_EQ(settings.GetNumber("retries", 4), 4) << "a declared key the file does not name";
    EXPECT_EQ(settings.GetString("future_flag", ""), "on") << "undeclared keys are kept";
    EXPECT_DOUBLE_EQ(settings.GetNumber("future_count", 0), 3);
    EXPECT_TRUE(settings.Has("future_count"));
    EXPECT_FALSE(settings.Has("retries"));
    EXPECT_EQ(settings.GetString("absent", "fallback"), "fallback");
    // The key exists with another type: that throws rather than hiding the mistake behind the
    // fallback.
    EXPECT_THROW(settings.GetNumber("future_flag", 0), std::runtime_error);
    EXPECT_THROW(settings.GetString("future_count", ""), std::runtime_error);

    // Without any source each key is absent and each getter answers its fallback.
    const Settings none;
    EXPECT_FALSE(none.Has("server"));
    EXPECT_EQ(none.GetString("server", "default"), "default");
}

TEST(SettingsTest, BadFilesAndDeclaredKeysOfTheWrongFormAreErrorsNamingFileAndKey) {
    struct Case {
        std::string text;
        const char* key;  // must appear in the message; "" when no key is at fault (or the reason)
    };
    // Quoted numbers are not converted: "3" is text, so it is wrong for retries. The last case
    // nests under an undeclared key, since the depth bound covers the whole text.
    const Case cases[] = {
        {"{\"server\": 5}", "server"},
        {"{\"server\": null}", "server"},
        {"{\"server\": [\".x\"]}", "server"},
        {"{\"retries\": \"3\"}", "retries"},
        {"{\"retries\": false}", "retries"},
        {"{\"timeout_s\": \"2000\"}", "timeout_s"},
        {"{\"timeout_s\": -1}", "timeout_s"},
        {"{\"timeout_s\": 0}", "timeout_s"},
        {"{\"server\": ", ""},
        {"[1, 2]", ""},
        {"", ""},
        {"{\"a\": [[1]], \"future\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        // Cut to 60 characters, as the last text is over 200,000 long.
        SCOPED_TRACE(c.text.substr(0, 60) + " -> " + message);
        EXPECT_NE(message.find("run.json"), std::string::npos);
        // Finding "" succeeds at position 0, so cases without a key check only the file name.
        EXPECT_NE(message.find(c.key), std::string::npos);
    }
    // Numbers of any sign and undeclared keys of any type are no error.
    EXPECT_EQ(ErrorOf(R"({"retries": -2, "timeout_s": 1e-3, "other": [null]})"), "");
    // The same wrong "server" fails above; here the list of declared keys is left out.
    EXPECT_NO_THROW(Settings::FromText(R"({"server": 5})", "run.json"))
        << "nothing declared, nothing checked";

    TempFolder folder;
    folder.Write("deep.json", "{\"server\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    try {
        Settings::FromFile(folder / "deep.json", kDeclared);
        ADD_FAILURE() << "no error for a --config file nested 100,000 deep";
    } catch (const std::runtime_error& error) {
        // The whole message is compared: the path as it was given, then the reason.
        EXPECT_EQ(std::string(error.what()),
                  "settings " + (folder / "deep.json") + ": nested deeper than 64 levels");
    }
    try {
        Settings::FromFile(folder / "missing.json");
        ADD_FAILURE() << "no error for a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.json"), std::string::npos);
    }
}

TEST(SettingsTest, CurrentIsProcessWide) {
    // A copy, not a reference, so it outlives the SetCurrent below and can restore what other
    // tests in the process expect.
    const Settings before = Settings::Current();
    Settings::SetCurrent(Settings::FromText(R"({"server": "qa"})", "inline"));
    EXPECT_EQ(Settings::Current().GetString("server", ""), "qa");
    Settings::SetCurrent(before);
    EXPECT_EQ(Settings::Current().GetString("server", "none"), before.GetString("server", "none"));
}

}  // namespace
}  // namespace ec
