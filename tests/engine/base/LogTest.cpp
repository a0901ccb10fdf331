/*
 * Checks the two bounds on log output: files that rotate by size and number, and single lines cut
 * to a maximum length. The log is process-wide, so the file tests share a fixture that points it
 * at a temporary folder and puts it back, while the line test reads through a LogCapture.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Files.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() { Log::SetConsole(Log::Console::Off); }
    // Runs before folder_ is destroyed, so the log has let go of its file by then.
    ~LogFileTest() override {
        Log::SetFile("");
        Log::SetConsole(Log::Console::StdErr);
    }

    std::size_t SizeOf(const std::string& path) const {
        // The error_code overload reports a missing file instead of throwing; it then counts as 0
        // bytes.
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        return error ? 0 : static_cast<std::size_t>(size);
    }

    TempFolder folder_;
    // Must stay declared after folder_, from which it is initialised.
    const std::string path_ = folder_ / "game.log";
};

TEST_F(LogFileTest, TheFileRotatesIntoABoundedNumberOfBoundedFiles) {
    const LogFileLimits limits{1000, 3};
    ASSERT_TRUE(Log::SetFile(path_, limits));
    const std::string line(90, 'x');  // 100 bytes a line with "[info] " and the newline
    // 7 + 90 + 1 + 1 + 1 = 100 bytes a line, so 200 lines make 20,000 bytes against the 3 x 1000
    // that may stay: the oldest are dropped.
    for (int i = 0; i < 200; ++i) Log::Info(line + std::to_string(i % 10) + "#");
    Log::Info("the last line");

    for (int age = 0; age < 3; ++age) {
        const std::string kept = age == 0 ? path_ : path_ + "." + std::to_string(age);
        SCOPED_TRACE(kept);
        EXPECT_GT(SizeOf(kept), 0u);
        EXPECT_LE(SizeOf(kept), limits.maxBytes);
    }
    // The limit of 3 includes the current file, so ".2" is the oldest name.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".3"));
    const std::string current = Files::ReadText(path_).value_or("");
    EXPECT_NE(current.find("the last line"), std::string::npos);
    // Each file holds whole lines only.
    EXPECT_EQ(current.rfind("[info] ", 0), 0u);
    EXPECT_EQ(Files::ReadText(path_ + ".1").value_or("").back(), '\n');
}

TEST_F(LogFileTest, AFileAlreadyFullWhenOpenedIsSetAsideFirst) {
    folder_.Write("game.log", std::string(1200, 'o') + "\n");
    ASSERT_TRUE(Log::SetFile(path_, {1000, 2}));
    Log::Info("fresh");
    EXPECT_EQ(Files::ReadText(path_), "[info] fresh\n");
    EXPECT_EQ(SizeOf(path_ + ".1"), 1201u);
}

TEST(LogLines, AVeryLongLineIsCutWithItsFullLength) {
    LogCapture capture;
    const std::string reply = "{\"content\": \"" + std::string(100000, 'a') + "\"}";
    Log::Info("reply: " + reply);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string line = capture.Lines()[0];
    // The 64 bytes leave room for the note about the cut.
    EXPECT_LE(line.size(), Log::kMaxLineBytes + 64);
    EXPECT_EQ(line.rfind("reply: {\"content\": \"aaa", 0), 0u);
    // The 7 is the length of "reply: ", which the full length includes.
    EXPECT_NE(line.find("cut: " + std::to_string(reply.size() + 7) + " bytes in all"), std::string::npos)
        << line;

    // A cut never splits a character: 3-byte characters from just before the bound.
    const std::string wide = std::string(Log::kMaxLineBytes - 1, 'b') + "鸡鸡鸡";
    // One byte is left before the bound, too little for the first 3-byte character, so the cut
    // moves back to the last 'b'.
    const std::string cut = Log::Shorten(wide);
    EXPECT_EQ(cut.substr(0, Log::kMaxLineBytes - 1), std::string(Log::kMaxLineBytes - 1, 'b'));
    EXPECT_EQ(cut[Log::kMaxLineBytes - 1], ' ') << "the whole character falls after the cut";

    EXPECT_EQ(Log::Shorten("short"), "short");
}

}  // namespace
}  // namespace ec
