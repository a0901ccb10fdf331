/*
 * Checks that setting a file aside renames it with ".bad", moves older copies on to ".bad.1" and
 * ".bad.2", and leaves the file alone when the move fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/base/FileSetAside.h"
#include "engine/base/Files.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

// At the fourth call "three" moves to .bad.1 and "two" to .bad.2, which pushes "one" out.
TEST(FileSetAsideTest, TheNewestCopiesAreKeptOldestLastAndTheOneBeyondIsDropped) {
    TempFolder folder;
    const std::string file = folder / "saved_data";
    for (const char* text : {"one", "two", "three", "four"}) {
        folder.Write("saved_data", text);
        EXPECT_EQ(FileSetAside::SetAside(file), file + ".bad");
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(Files::ReadText(file + ".bad"), "four");
    EXPECT_EQ(Files::ReadText(file + ".bad.1"), "three");
    EXPECT_EQ(Files::ReadText(file + ".bad.2"), "two");
    EXPECT_FALSE(std::filesystem::exists(file + ".bad.3"));

    folder.Write("saved_data", "five");
    // With a count of 1, "five" replaces "four" at .bad and the numbered copies stay put.
    FileSetAside::SetAside(file, 1);
    EXPECT_EQ(Files::ReadText(file + ".bad"), "five");
    EXPECT_EQ(Files::ReadText(file + ".bad.1"), "three") << "only the copies within the count move";
}

TEST(FileSetAsideTest, AFileThatCannotBeMovedStaysWhereItWas) {
    TempFolder folder;
    // A name that the file system refuses once ".bad" is added.
    const std::string name(252, 'p');
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // move is tried.
    std::ofstream(folder / name) << "progress";
    // The suffix makes the name 256 bytes long, one over the usual limit of 255.
    EXPECT_THROW(FileSetAside::SetAside(folder / name), std::runtime_error);
    EXPECT_EQ(Files::ReadText(folder / name), "progress");

    EXPECT_THROW(FileSetAside::SetAside(folder / "absent"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.bad"));
}

}  // namespace
}  // namespace ec
