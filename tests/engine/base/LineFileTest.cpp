/*
 * Checks that lines are appended to a file until it is full, when it is renamed with ".1" and a
 * new one begun.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/LineFile.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

TEST(LineFileTest, LinesAreAppendedAndAFullFileMakesRoomForANewOne) {
    TempFolder folder;
    const std::string file = folder / "reports.log";
    LineFile::Append(file, "one", 8);
    LineFile::Append(file, "two", 8);
    EXPECT_EQ(Files::ReadText(file), "one\ntwo\n");
    // The file holds 2 x 4 = 8 bytes, exactly the limit, so this line starts a new one.
    LineFile::Append(file, "three", 8);
    EXPECT_EQ(Files::ReadText(file + ".1"), "one\ntwo\n");
    EXPECT_EQ(Files::ReadText(file), "three\n");
    EXPECT_THROW(LineFile::Append(folder / "missing/reports.log", "x"), std::runtime_error);
}

}  // namespace
}  // namespace ec
