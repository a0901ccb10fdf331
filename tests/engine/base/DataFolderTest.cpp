/*
 * Checks where the data folder lies, that paths cannot lead out of it, and that one holder at a
 * time can lock it. DataFolder is set through static calls and reads environment variables, so
 * both are state of the whole process: the fixture resets the first after each test, and
 * ScopedVariable restores the second. The lock test forks a child, because a lock left by a killed
 * process needs a real process to die.
 */
#include "engine/base/DataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/DataFolderLock.h"

#include "tests/support/TempFolder.h"

namespace ec {
namespace {

using test::TempFolder;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // A null value clears the variable. The old value is copied, since the pointer from getenv may
    // not survive the setenv below; the name is kept as a bare pointer and must outlive this
    // object.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = std::string(old);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left empty, because the two are
    // different states.
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetAppFolder("an-app"); }
    // Empty strings drop the root override and the application folder, which would otherwise carry
    // over into the next test.
    void TearDown() override {
        DataFolder::SetRoot("");
        DataFolder::SetAppFolder("");
    }
    TempFolder folder_;
};

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const std::string base = folder_.Path();
    const std::string xdg = base + "/xdg", home = base + "/home";
    // An absolute XDG path wins. A missing, relative or empty one falls back to .local/share under
    // HOME. The pointers refer to the strings above, which must outlive this table.
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), xdg + "/an-app"},
        {nullptr, home.c_str(), home + "/.local/share/an-app"},
        {"relative/xdg", home.c_str(), home + "/.local/share/an-app"},  // XDG ignores relative paths
        {"", home.c_str(), home + "/.local/share/an-app"},
    };
    for (const Case& c : cases) {
        ScopedVariable xdgVariable("XDG_DATA_HOME", c.xdg);
        ScopedVariable homeVariable("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultRoot(), c.expected);
        EXPECT_EQ(DataFolder::Root(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created on demand: " << c.expected;
    }
    {
        ScopedVariable noXdg("XDG_DATA_HOME", nullptr);
        ScopedVariable noHome("HOME", nullptr);
        EXPECT_THROW(DataFolder::DefaultRoot(), std::runtime_error);
    }
    // An application that names no folder of its own gets none: it must give one or --data-dir.
    ScopedVariable xdgVariable("XDG_DATA_HOME", xdg.c_str());
    // XDG_DATA_HOME is valid at this point, so the missing application folder is the one cause
    // left for the exception.
    DataFolder::SetAppFolder("");
    EXPECT_THROW(DataFolder::DefaultRoot(), std::runtime_error);
    for (const std::string bad : {"../up", "/abs", "a/../b"})
        EXPECT_THROW(DataFolder::SetAppFolder(bad), std::runtime_error) << bad;
}

TEST_F(DataFolderTest, OverrideWinsAndPathsStayInside) {
    // The temporary string lives only to the end of this statement, which is enough because the
    // constructor hands the value to setenv and does not keep it.
    ScopedVariable xdgVariable("XDG_DATA_HOME", (folder_ / "xdg").c_str());
    // The trailing slash must not show up in Root() or in the paths built from it.
    DataFolder::SetRoot(folder_ / "custom/");
    EXPECT_EQ(DataFolder::Root(), folder_ / "custom");
    EXPECT_EQ(DataFolder::Path("preferences.json"), folder_ / "custom/preferences.json");
    EXPECT_EQ(DataFolder::MakeFolder("base/save"), folder_ / "custom/base/save");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "custom/base/save"));
    // With an override in force the XDG location must not even be created as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "xdg"));
    for (const std::string bad : {"../escape", "/abs", "a\\b", ""}) {
        EXPECT_THROW(DataFolder::Path(bad), std::runtime_error) << bad;
        EXPECT_THROW(DataFolder::MakeFolder(bad), std::runtime_error) << bad;
    }
    DataFolder::SetRoot("");
    EXPECT_EQ(DataFolder::Root(), folder_ / "xdg/an-app");
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeIsAnError) {
    folder_.Write("file", "x");
    // The parent is a regular file, so no directory can be created beneath it.
    DataFolder::SetRoot(folder_ / "file/sub");
    EXPECT_THROW(DataFolder::Root(), std::runtime_error);
}

TEST_F(DataFolderTest, OneLockHolderPerFolderAndAKilledHolderLeavesNoLock) {
    const std::string lockName = "an-app.lock";
    {
        DataFolderLock first(folder_.Path(), lockName);
        // Written out instead of EXPECT_THROW because the message is checked too: it has to name
        // the folder in use.
        try {
            DataFolderLock second(folder_.Path(), lockName);
            ADD_FAILURE() << "a second holder was let in";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what())
                          .find("another copy of the game is running with the data folder \"" +
                                folder_.Path() + "\""),
                      std::string::npos)
                << error.what();
        }
        std::filesystem::create_directories(folder_ / "other");
        DataFolderLock elsewhere(folder_ / "other", lockName);  // another folder is free
    }
    { DataFolderLock again(folder_.Path(), lockName); }

    // Another process takes the lock and is killed while holding it.
    int ready[2];
    // The child writes a byte once it holds the lock. Without this signal the parent might try
    // first and get the lock itself.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit or the kill, so it never returns into the test runner, which
    // would run on in two processes.
    if (child == 0) {
        DataFolderLock held(folder_.Path(), lockName);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child has the lock. The parent has closed its own write end, so if the
    // child dies early the read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_THROW(DataFolderLock(folder_.Path(), lockName), std::runtime_error);
    ::kill(child, SIGKILL);
    // The child must be reaped before the retry: kill only sends the signal, and the lock could
    // still be held just after it.
    int status = 0;
    ::waitpid(child, &status, 0);
    // The file stays behind, so its mere existence must not count as a held lock.
    EXPECT_TRUE(std::filesystem::exists(folder_ / lockName));
    EXPECT_NO_THROW(DataFolderLock(folder_.Path(), lockName)) << "the lock died with its holder";
}

}  // namespace
}  // namespace ec
