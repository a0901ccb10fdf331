/*
 * Pins down saving a text in two steps, a temporary filled first and then renamed over the target,
 * so that a reader finds either the old text or the new one. The tests run both steps through
 * WriteAtomic, or singly through WriteTemporary and CommitTemporary, which lets them stop in
 * between as a crash would. TemporariesOf then shows what was left behind, and the two read calls
 * show how a missing file differs from an empty or unreadable one.
 */
#include "engine/base/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

TEST(FilesTest, WriteAtomicRoundTripReplacesAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder / "saved_data";
    EXPECT_EQ(Files::ReadText(path), std::nullopt);
    // The length is passed because the text holds a NUL: without it the string would end after the
    // newline, 5 bytes in. 5 + 1 + 4 + 1 makes 11.
    const std::string binary("line\n\0tail\xff", 11);
    Files::WriteAtomic(path, binary);
    EXPECT_EQ(Files::ReadText(path), binary);
    Files::WriteAtomic(path, "");
    // An empty file is a value holding "", not the nullopt of a missing one.
    EXPECT_EQ(Files::ReadText(path), "");
    Files::WriteAtomic(path, "second");
    EXPECT_EQ(Files::ReadText(path), "second");
    EXPECT_TRUE(Files::TemporariesOf(path).empty());
}

TEST(FilesTest, InterruptedWriteLeavesThePreviousFileIntact) {
    TempFolder folder;
    const std::string path = folder / "saved_data";
    Files::WriteAtomic(path, "old");
    // A crash between writing the temporary and renaming it.
    const std::string temporary = Files::WriteTemporary(path, "new");
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_EQ(Files::ReadText(temporary), "new");
    // The next save succeeds. A young temporary may be another writer's, still being filled: it
    // stays. One left long ago by a writer that died is cleared away.
    Files::WriteAtomic(path, "newer");
    EXPECT_EQ(Files::ReadText(path), "newer");
    EXPECT_EQ(Files::TemporariesOf(path), std::vector<std::string>{temporary});
    // Backdated by an hour, the temporary counts as abandoned, so the next WriteAtomic sweeps it
    // where the one before had to spare it.
    std::filesystem::last_write_time(temporary,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Files::WriteAtomic(path, "newest");
    EXPECT_EQ(Files::ReadText(path), "newest");
    EXPECT_TRUE(Files::TemporariesOf(path).empty());
}

TEST(FilesTest, WritersOfOneFileNeverMixTheirTemporaries) {
    TempFolder folder;
    const std::string path = folder / "saved_data";
    const std::string first = Files::WriteTemporary(path, "first");
    const std::string second = Files::WriteTemporary(path, "second");
    EXPECT_NE(first, second);
    // Committed in the reverse order of writing: the last commit decides the content, not the last
    // temporary written.
    Files::CommitTemporary(second, path);
    EXPECT_EQ(Files::ReadText(first), "first") << "one writer's commit leaves the other's temporary alone";
    Files::CommitTemporary(first, path);
    EXPECT_EQ(Files::ReadText(path), "first");

    // Two writers saving at once, a reader watching: every read is one whole text.
    const std::string a(50000, 'a'), b(70000, 'b');
    // Written before the threads start, so the reader has a file from its first read on; a missing
    // one would count as mixed. The unequal lengths also expose a cut or overlong text.
    Files::WriteAtomic(path, a);
    std::atomic<bool> writing{true};
    std::atomic<int> failedWrites{0};
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 150; ++i) {
            try {
                Files::WriteAtomic(path, text);
            } catch (const std::exception&) {
                // An exception leaving a thread's function would end the whole process, so
                // failures are counted and checked after the joins.
                ++failedWrites;
            }
        }
    };
    std::thread one(writer, a), two(writer, b);
    int mixed = 0;
    std::thread reader([&] {
        while (writing) {
            const std::optional<std::string> seen = Files::ReadText(path);
            if (!seen || (*seen != a && *seen != b)) ++mixed;
        }
    });
    one.join();
    two.join();
    // Cleared only once both writers are done, so the reader watches to the end. Joining it then
    // makes the plain int mixed readable here.
    writing = false;
    reader.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(failedWrites, 0);
    EXPECT_TRUE(Files::TemporariesOf(path).empty());
}

TEST(FilesTest, FailedWriteThrowsAndKeepsTheOldFile) {
    TempFolder folder;
    EXPECT_THROW(Files::WriteAtomic(folder / "missing/saved_data", "x"), std::runtime_error);
    // The target is a folder: the rename fails after the temporary was written.
    std::filesystem::create_directories(folder / "taken/inner");
    EXPECT_THROW(Files::WriteAtomic(folder / "taken", "x"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken/inner"));
    EXPECT_TRUE(Files::TemporariesOf(folder / "taken").empty());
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
