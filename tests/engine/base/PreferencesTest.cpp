/*
 * Checks a process-wide key store that lives in memory and reaches preferences.json only through
 * Save. Load replaces the values in memory by those of the file, which is how the tests tell saved
 * from unsaved ones. A file that cannot be used is renamed with ".bad", logged once and treated as
 * empty, so the store keeps working.
 */
#include "engine/base/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

// Gives each test a data folder of its own. The root has to be set before Load, which looks for
// the file there.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetRoot(folder_.Path());
        Preferences::Load();
    }
    void TearDown() override {
        // Forget this test's values.
        std::filesystem::remove_all(File());
        // With the file gone this empties the store; it must run while the root still points at
        // this test's folder.
        Preferences::Load();
        DataFolder::SetRoot("");
    }
    std::string File() const { return folder_ / "preferences.json"; }

    TempFolder folder_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndLoad) {
    EXPECT_FALSE(Preferences::HasKey("PID_KEY"));
    EXPECT_EQ(Preferences::GetString("PID_KEY"), "");
    EXPECT_EQ(Preferences::GetInt("DAYS_FROM_FIRST_LOGIN"), 0);
    Preferences::SetString("PID_KEY", "app 123 \"quoted\" 失败");
    // The smallest int, written as a difference because 2147483648 does not fit in an int.
    Preferences::SetInt("DAYS_FROM_FIRST_LOGIN", -2147483647 - 1);
    Preferences::SetInt("gone", 5);
    Preferences::DeleteKey("gone");
    Preferences::Save();
    // Set after the Save, so the Load below must drop it.
    Preferences::SetString("unsaved", "x");
    Preferences::Load();
    EXPECT_EQ(Preferences::GetString("PID_KEY"), "app 123 \"quoted\" 失败");
    EXPECT_EQ(Preferences::GetInt("DAYS_FROM_FIRST_LOGIN"), -2147483647 - 1);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    // A key of the other type reads as the fallback.
    EXPECT_EQ(Preferences::GetInt("PID_KEY", 9), 9);
    EXPECT_EQ(Preferences::GetString("DAYS_FROM_FIRST_LOGIN", "none"), "none");
}

TEST_F(PreferencesTest, NothingIsWrittenUntilSomethingChanges) {
    Preferences::Save();
    EXPECT_FALSE(std::filesystem::exists(File()));
    // Deleting a key that was not there is no change, so Save still has nothing to write.
    Preferences::DeleteKey("absent");
    Preferences::Save();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferencesTest, CorruptFileIsLoggedOnceSetAsideAndTreatedEmpty) {
    // In order: cut short, no object at the top, a fraction, a nested object, a number past 32
    // bits (2 to the 32nd), no text at all, and nesting far too deep.
    const std::string corrupt[] = {"{\"PID_KEY\": ",
                                   "[1]",
                                   "{\"a\": 1.5}",
                                   "{\"a\": {\"b\": 1}}",
                                   "{\"a\": 4294967296}",
                                   "",
                                   std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& text : corrupt) {
        // From the second pass on this replaces the good file of the pass before, and "a" is still
        // 1 in memory: Load has to forget it. The older ".bad" file is replaced too.
        Files::WriteAtomic(File(), text);
        LogCapture log;
        Preferences::Load();
        EXPECT_FALSE(Preferences::HasKey("a")) << text;
        EXPECT_EQ(Preferences::GetString("PID_KEY", "empty"), "empty");
        EXPECT_EQ(log.Count("preferences.json"), 1) << text.substr(0, 40);
        EXPECT_EQ(log.Lines().size(), 1u) << text.substr(0, 40);
        EXPECT_TRUE(log.Contains("kept as " + File() + ".bad"));
        EXPECT_EQ(Files::ReadText(File() + ".bad"), text);
        EXPECT_FALSE(std::filesystem::exists(File()));
        // The store works on as usual and the next save writes a good file beside the old bytes.
        Preferences::SetInt("a", 1);
        Preferences::Save();
        EXPECT_EQ(Files::ReadText(File() + ".bad"), text);
        Preferences::Load();
        EXPECT_EQ(Preferences::GetInt("a"), 1);
        // Still one line: loading the good file again logs nothing.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(PreferencesTest, UnreadableFileIsSetAsideAndTreatedEmpty) {
    // A folder under the file's name cannot be read as text, yet it can be renamed like a file.
    std::filesystem::create_directories(File());
    LogCapture log;
    Preferences::Load();
    EXPECT_EQ(log.Count("preferences.json"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(File() + ".bad"));
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST_F(PreferencesTest, InvalidUtf8TextStillSaves) {
    Preferences::SetString("reply", "ok \xff end");
    Preferences::Save();
    Preferences::Load();
    // The byte ff is never valid in UTF-8; it comes back as U+FFFD, the three bytes ef bf bd, and
    // the text around it is kept.
    EXPECT_EQ(Preferences::GetString("reply"), "ok \xef\xbf\xbd end");
}

}  // namespace
}  // namespace ec
