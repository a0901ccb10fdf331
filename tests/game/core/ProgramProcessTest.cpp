// The real egg-courier binary started as a separate process: exit codes, signals and two copies
// on one data folder, which an in-process run cannot show.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Files.h"
#include "engine/base/JsonText.h"
#include "tests/support/TempFolder.h"

// posix_spawn takes the child's environment as an argument; POSIX leaves the declaration of this
// variable to the program.
extern char** environ;

namespace game {

namespace {

// The settings file that Headless passes to each run; with it the boot logs the line that kBooted
// waits for.
constexpr const char* kOffline = EC_FIXTURE_DIR "/level1/offline.json";
// A log line of the first level's start on a first game: the hen is placed.
constexpr const char* kLevelStarted = "Saving DEFAULT respawn point";
// A log line of every boot, once the data folder is the run's.
constexpr const char* kBooted = "remote settings: using the defaults";
// More frames than a run gets through before its test ends it with a signal.
constexpr long kEndless = 100000000;

// One egg-courier process; its standard output and error go to files next to `outputPrefix`.
class RunningProgram {
public:
    // Starts the program at once. A failed start does not throw: pid_ becomes -1, running() is
    // false and Wait gives nothing, so the caller's comparison with an exit code fails.
    RunningProgram(const std::vector<std::string>& args, const std::string& outputPrefix)
        : out_(outputPrefix + ".out"), err_(outputPrefix + ".err") {
        std::vector<std::string> all{EC_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        // The spawn call wants writable pointers ended by a null. They point into the strings of
        // `all`, which therefore must not change before the call.
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        // Truncated on opening, so that WaitForOutput cannot match a line left by an earlier run
        // with the same prefix.
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The first argument is used as a path, without a search through PATH. The call returns an
        // error number, with 0 for success.
        const int failed = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failed) pid_ = -1;
    }
    // A test that leaves early through an ASSERT would otherwise leave an endless child behind.
    // After the kill, Wait collects the status so that no zombie stays. The check also keeps the
    // -1 of a failed start away from kill, where it would address many processes at once.
    ~RunningProgram() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            Wait(10);
        }
    }
    // Two objects with one pid would both try to end the process and collect its status.
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Answers from the recorded code without asking the system, so it stays true until Wait has
    // collected the exit status.
    bool running() const { return pid_ > 0 && !code_; }
    void Signal(int signal) const { ::kill(pid_, signal); }

    // The exit code, or minus the signal that killed the process; nothing while it still runs after
    // `seconds`.
    std::optional<int> Wait(double seconds) {
        // A steady clock, so that a change of the system time cannot move the deadline.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running()) {
            int status = 0;
            // With WNOHANG the call returns 0 at once while the child runs, which lets the loop
            // keep its deadline.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // An exit with 1 gives 1 and death by SIGKILL (9) gives -9, so the two cannot be
                // confused. The stored code also answers later calls, since a child's status can
                // be collected only once.
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return code_;
    }

    // Searches everything written since the start, so a line printed before the call counts too.
    // The child writes at its own pace, hence the polling; false means that the text did not
    // appear in time or the process was already known to have ended.
    bool WaitForOutput(const std::string& text, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Output().find(text) == std::string::npos) {
            if (!running() || std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // An unreadable file counts as empty, so polling can begin before there is anything to read.
    std::string Output() const { return ec::Files::ReadText(out_).value_or(""); }
    std::string Errors() const { return ec::Files::ReadText(err_).value_or(""); }

private:
    std::string out_;
    std::string err_;
    pid_t pid_ = -1;
    std::optional<int> code_;
};

class ProgramProcessTest : public ::testing::Test {
protected:
    // The data folder is the argument that matters most to the tests: runs given the same one
    // share its saved progress and compete for its lock.
    std::vector<std::string> Headless(long frames, const std::string& data) const {
        return {"--headless", "--frames", std::to_string(frames), "--config", kOffline, "--data-dir", data};
    }
    std::string ProgressFile(const std::string& data) const { return data + "/MyGame/Progress/saved_data"; }

    ec::test::TempFolder folder_;
};

TEST_F(ProgramProcessTest, AStopSignalMidPlayEndsTheRunThroughTheShutdownThatSavesTheProgress) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Each signal gets its own data folder and output files, so each run is a first game and
        // cannot match the log of the one before.
        const std::string data = folder_ / ("data" + std::to_string(signal));
        RunningProgram run(Headless(kEndless, data), folder_ / ("run" + std::to_string(signal)));
        // Waits for the level, so that the signal arrives during play and not during the boot.
        ASSERT_TRUE(run.WaitForOutput(kLevelStarted, 60)) << run.Output() << run.Errors();
        ASSERT_FALSE(std::filesystem::exists(ProgressFile(data)))
            << "saved only at focus changes and shutdown";
        run.Signal(signal);
        // SIGTERM is 15, so this expects 143. Death by the signal itself would give -15, so the
        // positive code shows that the program handled the signal and left by its own exit.
        ASSERT_EQ(run.Wait(60), 128 + signal) << run.Output() << run.Errors();
        EXPECT_NE(run.Output().find("stopped by signal " + std::to_string(signal)), std::string::npos);
        const std::optional<std::string> progress = ec::Files::ReadText(ProgressFile(data));
        ASSERT_TRUE(progress) << "the progress was not saved";
        // The run began without a save, as a first game, so false shows that the state reached in
        // play was written and not the initial one.
        EXPECT_EQ(ec::JsonText::Parse(*progress)["isFirstGame"], false);
    }
}

TEST_F(ProgramProcessTest, ASecondCopyOnOneDataFolderIsRefusedAndTheFirstPlaysOn) {
    const std::string data = folder_ / "data";
    RunningProgram first(Headless(kEndless, data), folder_ / "first");
    ASSERT_TRUE(first.WaitForOutput(kLevelStarted, 60)) << first.Output() << first.Errors();

    // Limited to 10 frames, so that a copy which was wrongly let in would end by itself with
    // another code and not run on.
    RunningProgram second(Headless(10, data), folder_ / "second");
    EXPECT_EQ(second.Wait(60), 1);
    EXPECT_NE(
        second.Errors().find("another copy of the game is running with the data folder \"" + data + "\""),
        std::string::npos)
        << second.Errors();
    EXPECT_EQ(second.Output(), "") << "the refused copy logs nothing";

    // A control: the same short run succeeds on another folder while the first copy is still
    // playing, so the refusal depends on the folder and not on the number of processes.
    RunningProgram elsewhere(Headless(10, folder_ / "other"), folder_ / "elsewhere");
    EXPECT_EQ(elsewhere.Wait(60), 0) << elsewhere.Errors();

    EXPECT_TRUE(first.running());
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(60), 128 + SIGTERM);
    // Killed outright, a copy leaves no lock behind.
    RunningProgram killed(Headless(kEndless, data), folder_ / "killed");
    // Waits for the boot line and not the level line, because the first copy's shutdown left a
    // save and this is no longer a first game.
    ASSERT_TRUE(killed.WaitForOutput(kBooted, 60)) << killed.Output() << killed.Errors();
    killed.Signal(SIGKILL);
    ASSERT_EQ(killed.Wait(60), -SIGKILL);
    RunningProgram after(Headless(10, data), folder_ / "after");
    EXPECT_EQ(after.Wait(60), 0) << after.Errors();
}

TEST_F(ProgramProcessTest, AHeadlessRunThatCouldNotDoWhatItWasAskedExitsWithOneNamingIt) {
    // One run on its own copy of the content: extra arguments, the damage done beforehand, the
    // exit code, and the text that the error output must contain.
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        // Breaks something in the data folder or in a copy of the content before the run.
        std::function<void(const std::string& data, const std::string& content)> arrange;
        int code;
        std::string named;
    };
    // Builds an `arrange` step that replaces a content file with JSON cut off in the middle: the
    // file is there and readable but does not parse. The path is captured by value because the
    // returned lambda outlives this call.
    const auto breakFile = [](const std::string& relative) {
        return [relative](const std::string&, const std::string& content) {
            ec::Files::WriteAtomic(content + "/" + relative, "{\"cut\": [");
        };
    };
    const auto none = [](const std::string&, const std::string&) {};
    // The runs last 60 frames, so a screenshot of frame 900 is never due while one of frame 5 is.
    // In the arguments `/` binds tighter than `+`: the path is joined first and the frame number
    // is then put in front.
    const std::vector<Case> cases = {
        {"a clean run", {}, none, 0, ""},
        {"a screenshot after the last frame",
         {"--screenshot", "900:" + folder_ / "late.png"},
         none,
         1,
         "no screenshot of frame 900"},
        {"a screenshot that cannot be written",
         {"--screenshot", "5:" + folder_ / "missing/shot.png"},
         none,
         1,
         "screenshot of frame 5: cannot create"},
        {"a progress save that fails",
         {},
         [](const std::string& data, const std::string&) {
             // A plain file takes the name of the save folder, so the folder cannot be made and
             // the save at shutdown fails.
             std::filesystem::create_directories(data + "/MyGame");
             ec::Files::WriteAtomic(data + "/MyGame/Progress", "a file where the folder goes");
         },
         1,
         "error in GameData.OnDestroy"},
        {"a level scene that cannot load",
         {},
         breakFile("Assets/MyGame/Scenes/Level1.scene"),
         1,
         "Assets/MyGame/Scenes/Level1.scene: not JSON"},
        {"a table that cannot load",
         {},
         breakFile("Assets/MyGame/Tables/Level_Data.json"),
         1,
         "table Level_Data"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string run = folder_ / ("case" + std::to_string(index++));
        const std::string data = run + "/data", content = run + "/content";
        // Needed before the copy, which makes the last folder of its target but not the parents;
        // the output files go here as well.
        std::filesystem::create_directories(run);
        // A copy, because `arrange` damages files and the real content must stay whole for the
        // other cases.
        std::filesystem::copy(EC_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        c.arrange(data, content);
        std::vector<std::string> args = Headless(60, data);
        args.insert(args.end(), {"--content", content});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunningProgram program(args, run + "/run");
        ASSERT_EQ(program.Wait(120), c.code) << program.Output() << program.Errors();
        if (c.code == 0) {
            // A clean run must leave standard error empty; a failed one must print both the
            // general line and the specific reason.
            EXPECT_EQ(program.Errors(), "");
        } else {
            EXPECT_NE(program.Errors().find("egg-courier: failed: "), std::string::npos) << program.Errors();
            EXPECT_NE(program.Errors().find(c.named), std::string::npos) << program.Errors();
        }
    }
}

}  // namespace

}  // namespace game
