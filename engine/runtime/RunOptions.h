#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ec {

struct ScreenshotRequest {
    long frame = 0;
    std::string file;
};

// The program's command line (docs/running.md lists every flag).
struct RunOptions {
    bool headless = false;
    bool help = false;
    bool drawEveryFrame = false;
    double frameSeconds = 1.0 / 60.0;
    std::optional<long> frames;
    std::string scriptFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string dataDir;
    std::string configFile;
    std::string contentDir;
    std::optional<unsigned> seed;

    // Throws std::invalid_argument with a message fit for the user on any bad flag or value.
    static RunOptions Parse(const std::vector<std::string>& args);
    // The flags, for the command `programName`.
    static std::string Usage(const std::string& programName);
};

}  // namespace ec
