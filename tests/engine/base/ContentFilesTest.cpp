/*
 * Checks that content keys are resolved against one process-wide root and that malformed keys are
 * refused. The fixture points the root at a fresh temporary folder holding one scene file, and
 * each test reads through it before the old root is put back. A missing file is reported as
 * absent, while a badly formed key is an error even when only its existence is asked. The last
 * test checks the key rule on its own, without any folder.
 */
#include "engine/base/ContentFiles.h"

#include <gtest/gtest.h>

#include "engine/base/SafeRelativePath.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

class ContentFilesTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, since it is static state that other tests in
    // the process also see.
    void SetUp() override {
        previousRoot_ = ContentFiles::Root();
        ContentFiles::SetRoot(folder_.Path());
        folder_.Write("Assets/MyGame/Scenes/Level1.scene", "{\"objects\": []}");
    }
    void TearDown() override { ContentFiles::SetRoot(previousRoot_); }

    TempFolder folder_;
    std::string previousRoot_;
};

TEST_F(ContentFilesTest, ReadsKeyUnderRoot) {
    EXPECT_EQ(ContentFiles::ReadText("Assets/MyGame/Scenes/Level1.scene"), "{\"objects\": []}");
    EXPECT_TRUE(ContentFiles::Exists("Assets/MyGame/Scenes/Level1.scene"));
    EXPECT_EQ(ContentFiles::PathOf("Assets/a.txt"), folder_.Path() + "/Assets/a.txt");
}

TEST_F(ContentFilesTest, MissingKeyOrFolderIsAnErrorNamingTheKey) {
    // The second key names a folder that SetUp's write created, so it shows that only files count
    // as content.
    for (const std::string key : {"Assets/MyGame/Scenes/Level9.scene", "Assets/MyGame/Scenes"}) {
        EXPECT_FALSE(ContentFiles::Exists(key)) << key;
        try {
            ContentFiles::ReadText(key);
            ADD_FAILURE() << "no error for " << key;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
        }
    }
}

TEST_F(ContentFilesTest, UnsafeKeysAreRejectedBeforeTouchingTheDisk) {
    // A file just outside the root that an escaping key would reach.
    folder_.Write("secret.txt", "secret");
    // With the root one level down, "MyGame/../../secret.txt" climbs from MyGame to Assets and
    // then to the folder that holds the file.
    ContentFiles::SetRoot(folder_ / "Assets");
    const char* unsafe[] = {"",
                            "../secret.txt",
                            "MyGame/../../secret.txt",
                            "/etc/passwd",
                            "MyGame\\Scenes\\Level1.scene",
                            "C:/secret.txt",
                            "MyGame//Scenes/Level1.scene",
                            "./MyGame/Scenes/Level1.scene",
                            "MyGame/Scenes/",
                            ".."};
    for (const std::string key : unsafe) {
        EXPECT_FALSE(SafeRelativePath::IsSafe(key)) << key;
        EXPECT_THROW(ContentFiles::ReadText(key), std::runtime_error) << key;
        EXPECT_THROW(ContentFiles::Exists(key), std::runtime_error) << key;
    }
}

TEST(SafeRelativePathTest, AcceptsOrdinaryKeys) {
    // Dots are refused only as a whole path segment: "..y", "z.." and ".hidden" are ordinary
    // names.
    for (const std::string key : {"a", "Assets/MyGame/Scenes/Level1.scene", "x/..y/z..", ".hidden/file"})
        EXPECT_TRUE(SafeRelativePath::IsSafe(key)) << key;
    EXPECT_NO_THROW(SafeRelativePath::Check("a/b", "key"));
}

}  // namespace
}  // namespace ec
