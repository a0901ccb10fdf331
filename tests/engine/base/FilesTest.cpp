/*
 * Checks that a save either replaces a file completely or leaves the old one as it was. Writing
 * goes through a temporary file that is then renamed over the target, and the tests stop or break
 * that sequence at different points. They also pin down how the two read functions differ when the
 * path cannot be read.
 */
#include "engine/base/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

TEST(FilesTest, WriteAtomicRoundTripReplacesAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder / "saved_data";
    EXPECT_EQ(Files::ReadText(path), std::nullopt);
    // The length is given because the text holds a zero byte, which would otherwise end it: 5 + 1
    // + 4 + 1 = 11 bytes.
    const std::string binary("line\n\0tail\xff", 11);
    Files::WriteAtomic(path, binary);
    EXPECT_EQ(Files::ReadText(path), binary);
    Files::WriteAtomic(path, "");
    EXPECT_EQ(Files::ReadText(path), "");
    Files::WriteAtomic(path, "second");
    EXPECT_EQ(Files::ReadText(path), "second");
    EXPECT_FALSE(std::filesystem::exists(Files::TemporaryPathFor(path)));
}

TEST(FilesTest, InterruptedWriteLeavesThePreviousFileIntact) {
    TempFolder folder;
    const std::string path = folder / "saved_data";
    Files::WriteAtomic(path, "old");
    // A crash between writing the temporary and renaming it.
    const std::string temporary = Files::WriteTemporary(path, "new");
    // Until the rename, the new text exists only under the temporary name, so readers still get
    // the old one.
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_EQ(Files::ReadText(temporary), "new");
    // The next save after the restart overwrites the leftover and succeeds.
    Files::WriteAtomic(path, "newer");
    EXPECT_EQ(Files::ReadText(path), "newer");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(FilesTest, FailedWriteThrowsAndKeepsTheOldFile) {
    TempFolder folder;
    // The parent folder is not created on the way; its absence is an error.
    EXPECT_THROW(Files::WriteAtomic(folder / "missing/saved_data", "x"), std::runtime_error);
    // The target is a folder: the rename fails after the temporary was written.
    std::filesystem::create_directories(folder / "taken/inner");
    EXPECT_THROW(Files::WriteAtomic(folder / "taken", "x"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken/inner"));
    // The failed rename must also clean up the temporary it leaves behind.
    EXPECT_FALSE(std::filesystem::exists(Files::TemporaryPathFor(folder / "taken")));
    // ReadText answers nothing for a folder as well as for a missing file, so it cannot tell the
    // two apart; ReadIfPresent throws for the folder.
    EXPECT_EQ(Files::ReadText(folder / "taken"), std::nullopt);
}

TEST(FilesTest, ReadIfPresentAnswersNothingOnlyForAMissingFile) {
    TempFolder folder;
    EXPECT_EQ(Files::ReadIfPresent(folder / "missing"), std::nullopt);
    folder.Write("saved_data", "text");
    EXPECT_EQ(Files::ReadIfPresent(folder / "saved_data"), "text");
    std::filesystem::create_directories(folder / "taken");
    EXPECT_THROW(Files::ReadIfPresent(folder / "taken"), std::runtime_error);
}

}  // namespace
}  // namespace ec
