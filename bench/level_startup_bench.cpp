// Start-up of the first level: the whole egg-courier program against level_baseline, a minimal
// hand-written SDL2 + Box2D program that shows the same first frame (bench/baseline).
//
// Each side runs as a child process with a fresh data folder, in interleaved rounds whose order
// swaps every round. egg-courier runs for 4 frames, frame 4 being the first drawn frame of the first
// level (frames 1 to 3 are black while the boot loads it), and quits (in a window: 30 frames, see
// WindowShotFrame); the baseline draws its frame
// and exits. So process start to exit covers the whole way to the first frame of the level. The
// timed runs write no picture (headless, egg-courier draws every frame as a window does); a first,
// untimed run of each writes its first frame as a PNG, and egg-courier's must show the level: not one
// flat colour, and alike to the baseline's picture on almost every pixel (a black boot frame, a
// missing backdrop or another camera fail).
//
// Run without arguments, it measures headless runs, then window runs (1280 x 720) in a child of its
// own under a private Xvfb display (level_startup_bench --window, with DISPLAY set).
//
// level_startup_ratio, level_startup_window_ratio: median wall time of egg-courier / median wall
// time of the baseline, headless and in a window.
// level_peak_memory_mb (headless): egg-courier's largest peak resident set (wait4's ru_maxrss),
// against 1.5 x the baseline's plus 16 MB.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"

extern char** environ;

namespace {

constexpr int Rounds = 15;
// The last frame run, which the checked run writes. Headless, frame 4 is the first of the level. In
// a window, on the real clock, the level shows from frame 5 or 6 on an idle machine and later on a
// busy one, so window runs go to frame 30 on both sides (the baseline draws 30 frames too).
constexpr int HeadlessShotFrame = 4;
constexpr int WindowShotFrame = 30;
constexpr double RatioGoal = 1.5;
constexpr double MemoryFactor = 1.5;
constexpr double MemorySlackMb = 16;
// A pixel matches when no channel differs by more than this: rasters at slightly different
// sizes and physics a step apart move edges by a pixel, nothing more.
constexpr int PixelTolerance = 24;
// Share of pixels that must match the baseline's picture; leaves room for small overlays.
constexpr double MatchingShare = 0.9;

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

bool windowRuns = false;  // set by --window

int ShotFrame() { return windowRuns ? WindowShotFrame : HeadlessShotFrame; }

struct RunResult {
    double seconds;
    double peakMb;
};

// A fresh temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ec-level-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts children for the bench from a process forked before the bench grows. Linux keeps a
// process's peak resident set across exec, and a child spawned by a big process starts out as big
// as it, so wait4's ru_maxrss would read at least the spawner's size; this spawner stays small.
class Spawner {
public:
    Spawner() {
        int requests[2];
        int replies[2];
        if (pipe(requests) != 0 || pipe(replies) != 0) throw std::runtime_error("cannot make pipes");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("cannot fork the spawner");
        if (pid_ == 0) {
            close(requests[1]);
            close(replies[0]);
            Serve(requests[0], replies[1]);
            _exit(0);
        }
        close(requests[0]);
        close(replies[1]);
        requests_ = requests[1];
        replies_ = replies[0];
    }
    ~Spawner() {
        close(requests_);
        close(replies_);
        waitpid(pid_, nullptr, 0);
    }
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    struct Reply {
        int error;           // of posix_spawn; 0 when the child ran
        int status;          // of wait4
        double seconds;      // spawn to reaped exit
        long peakKb;         // the child's ru_maxrss
        long spawnerPeakKb;  // the spawner's own, which the child's can never be below
    };

    // Runs argv with stdout and stderr in `log`, and waits for it.
    Reply Run(const std::vector<std::string>& argv, const fs::path& log) {
        std::vector<std::string> request{log.string()};
        request.insert(request.end(), argv.begin(), argv.end());
        std::string bytes;
        for (const std::string& item : request) bytes += item + '\0';
        const std::size_t size = bytes.size();
        if (!WriteFully(requests_, &size, sizeof size) || !WriteFully(requests_, bytes.data(), size))
            throw std::runtime_error("the spawner is gone");
        Reply reply{};
        if (!ReadFully(replies_, &reply, sizeof reply)) throw std::runtime_error("the spawner is gone");
        return reply;
    }

private:
    static bool WriteFully(int fd, const void* data, std::size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = write(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    static bool ReadFully(int fd, void* data, std::size_t size) {
        char* p = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = read(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    static void Serve(int requests, int replies) {
        std::size_t size = 0;
        while (ReadFully(requests, &size, sizeof size)) {
            std::string bytes(size, '\0');
            if (!ReadFully(requests, bytes.data(), size)) return;
            std::vector<char*> args;
            for (std::size_t at = 0; at < size; at += std::strlen(&bytes[at]) + 1) args.push_back(&bytes[at]);
            const char* log = args.front();
            args.erase(args.begin());
            args.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
            Reply reply{};
            pid_t pid = 0;
            const Clock::time_point start = Clock::now();
            reply.error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            rusage usage{};
            if (reply.error == 0 && wait4(pid, &reply.status, 0, &usage) != pid) reply.error = errno;
            reply.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            reply.peakKb = usage.ru_maxrss;
            rusage own{};
            getrusage(RUSAGE_SELF, &own);
            reply.spawnerPeakKb = own.ru_maxrss;
            if (!WriteFully(replies, &reply, sizeof reply)) return;
        }
    }

    pid_t pid_ = 0;
    int requests_ = -1;
    int replies_ = -1;
};

RunResult Spawn(Spawner& spawner, const std::vector<std::string>& argv, const fs::path& log) {
    const Spawner::Reply reply = spawner.Run(argv, log);
    if (reply.error != 0)
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(reply.error));
    if (!WIFEXITED(reply.status) || WEXITSTATUS(reply.status) != 0) {
        throw std::runtime_error(argv[0] + " failed (" +
                                 (WIFEXITED(reply.status)
                                      ? "exit " + std::to_string(WEXITSTATUS(reply.status))
                                      : "signal " + std::to_string(WTERMSIG(reply.status))) +
                                 "); its output:\n" + FileText(log));
    }
    if (reply.spawnerPeakKb >= reply.peakKb)
        throw std::runtime_error("the spawner grew as big as " + argv[0] +
                                 ": its peak memory cannot be told");
    return {reply.seconds, reply.peakKb / 1024.0};
}

// RGBA bytes of a PNG.
std::vector<Uint8> LoadPicture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw std::runtime_error("no picture " + file.string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
    std::vector<Uint8> bytes;
    if (rgba->w == 1280 && rgba->h == 720) {
        for (int y = 0; y < rgba->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + std::ptrdiff_t{y} * rgba->pitch;
            bytes.insert(bytes.end(), row, row + std::ptrdiff_t{rgba->w} * 4);
        }
    }
    SDL_FreeSurface(rgba);
    if (bytes.empty()) throw std::runtime_error(file.string() + " is not 1280 x 720");
    return bytes;
}

bool Flat(const std::vector<Uint8>& rgba) {
    for (std::size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return false;
    return true;
}

double MatchingPixels(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    std::size_t matching = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
        if (worst <= PixelTolerance) ++matching;
    }
    return 4.0 * static_cast<double>(matching) / static_cast<double>(a.size());  // 4 bytes a pixel
}

struct Side {
    std::string name;
    // `picture` empty: no picture is written.
    std::vector<std::string> (*command)(const fs::path& data, const fs::path& picture);
    std::vector<double> seconds;
    double peakMb = 0;
    double leastMatching = 1;  // share of pixels alike to the reference, worst run
    std::vector<Uint8> lastPicture;

    // One timed run in a fresh folder, writing no picture.
    double Run(Spawner& spawner) {
        const TempFolder folder;
        const RunResult result =
            Spawn(spawner, command(folder.path() / "data", {}), folder.path() / "output.log");
        seconds.push_back(result.seconds);
        peakMb = std::max(peakMb, result.peakMb);
        return result.seconds;
    }

    // One untimed run writing its first frame, checked against `reference` when that is set.
    void RunChecked(Spawner& spawner, const std::vector<Uint8>* reference) {
        const TempFolder folder;
        const fs::path picture = folder.path() / "first-frame.png";
        const RunResult result =
            Spawn(spawner, command(folder.path() / "data", picture), folder.path() / "output.log");
        peakMb = std::max(peakMb, result.peakMb);
        lastPicture = LoadPicture(picture);
        if (Flat(lastPicture)) {
            throw std::runtime_error(name + ": the picture is one flat colour, not the level (frame " +
                                     std::to_string(ShotFrame()) +
                                     " is no longer the first drawn frame?); output:\n" +
                                     FileText(folder.path() / "output.log"));
        }
        if (reference) {
            const double share = MatchingPixels(lastPicture, *reference);
            leastMatching = std::min(leastMatching, share);
            if (share < MatchingShare) {
                throw std::runtime_error(
                    name + ": only " + std::to_string(share * 100) +
                    " % of the picture matches the baseline's first frame of the level; output:\n" +
                    FileText(folder.path() / "output.log"));
            }
        }
    }
};

std::vector<std::string> GameCommand(const fs::path& data, const fs::path& picture) {
    std::vector<std::string> command{EC_GAME_PROGRAM,
                                     "--config",
                                     std::string(EC_SOURCE_DIR) + "/tests/fixtures/level1/offline.json",
                                     "--data-dir",
                                     data.string(),
                                     "--frames",
                                     std::to_string(ShotFrame())};
    if (!windowRuns) {
        command.push_back("--headless");
        if (picture.empty()) command.push_back("--draw-every-frame");  // frame 4 is drawn, as in a window
    }
    if (!picture.empty()) {
        command.push_back("--screenshot");
        command.push_back(std::to_string(ShotFrame()) + ":" + picture.string());
    }
    return command;
}

// The baseline keeps no data; its fresh folder holds only the picture.
std::vector<std::string> BaselineCommand(const fs::path&, const fs::path& picture) {
    std::vector<std::string> command{EC_LEVEL_BASELINE};
    if (windowRuns) command.push_back("--window");
    command.push_back(EC_CONTENT_DIR);
    command.push_back(picture.empty() ? "-" : picture.string());
    return command;
}

// Adapts a side to bench::InterleavedRatios.
struct Timed {
    Spawner& spawner;
    Side& side;
    double Run() { return side.Run(spawner); }
};

// Runs this program again with --window under a private Xvfb display; its exit status.
int RunInWindow(const char* self) {
    const std::string display = ":" + std::to_string(90 + getpid() % 100);
    const std::vector<std::string> server{"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> serverArgs;
    serverArgs.reserve(server.size() + 1);
    for (const std::string& arg : server) serverArgs.push_back(const_cast<char*>(arg.c_str()));
    serverArgs.push_back(nullptr);
    pid_t xvfb = 0;
    if (posix_spawnp(&xvfb, "Xvfb", nullptr, nullptr, serverArgs.data(), environ) != 0) {
        std::fprintf(stderr, "level_startup_bench: window runs need Xvfb\n");
        return 1;
    }
    const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) usleep(50000);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string command = std::string("'") + self + "' --window";
    const int status = fs::exists(socket) ? std::system(command.c_str()) : -1;
    if (status == -1) std::fprintf(stderr, "level_startup_bench: Xvfb %s did not start\n", display.c_str());
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    windowRuns = argc == 2 && std::string(argv[1]) == "--window";
    // No sound card is needed or wanted, nor a display headless; an explicit choice of the caller stands.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!windowRuns) setenv("SDL_VIDEODRIVER", "dummy", 0);
    try {
        Spawner spawner;
        Side game{"egg-courier", &GameCommand};
        Side baseline{"level_baseline", &BaselineCommand};
        // Warm-up, untimed: file caches, the pictures, and the baseline's as the reference.
        baseline.RunChecked(spawner, nullptr);
        const std::vector<Uint8> reference = baseline.lastPicture;
        game.RunChecked(spawner, &reference);

        Timed a{spawner, game};
        Timed b{spawner, baseline};
        const std::vector<double> ratios = bench::InterleavedRatios(a, b, Rounds);
        const double gameMedian = bench::Median(game.seconds);
        const double baselineMedian = bench::Median(baseline.seconds);
        const double ratio = gameMedian / baselineMedian;
        const double memoryGoal = MemoryFactor * baseline.peakMb + MemorySlackMb;

        std::printf(
            "first frame of the level (%s), %d interleaved runs each: egg-courier median %.1f ms, "
            "level_baseline median %.1f ms (median of per-round ratios %.2f)\n",
            windowRuns ? "window" : "headless", Rounds, gameMedian * 1000, baselineMedian * 1000,
            bench::Median(ratios));
        std::printf("egg-courier's picture matches the baseline's on %.1f %% of the pixels\n",
                    game.leastMatching * 100);
        if (windowRuns) {
            bench::GoalAtMost("level_startup_window_ratio", ratio, "x", RatioGoal, 2);
            return bench::GoalsExitStatus();
        }
        bench::GoalAtMost("level_startup_ratio", ratio, "x", RatioGoal, 2);
        std::printf("peak resident memory: egg-courier %.1f MB, level_baseline %.1f MB\n", game.peakMb,
                    baseline.peakMb);
        bench::GoalAtMost("level_peak_memory_mb", game.peakMb, "MB", memoryGoal, 1);
        const int window = RunInWindow(argv[0]);
        return window != 0 ? window : bench::GoalsExitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_startup_bench: %s\n", error.what());
        return 1;
    }
}
