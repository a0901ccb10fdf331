/*
 * Turns the argument list into a RunOptions value, or throws std::invalid_argument with a text
 * that can be shown to the user. Parse walks the list once and hands the texts of numeric and
 * screenshot flags to the helpers above it, which check the form and range and name the flag in
 * their message. Usage holds the help text apart from the parser, so a new flag has to be added in
 * both.
 */
#include "engine/runtime/RunOptions.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace ec {
namespace {

// strtol leaves end at the first character it cannot use, so "12x" fails on the 'x'. Empty text
// has to be tested by itself, because end then already points at the terminator.
long ParseWhole(const std::string& flag, const std::string& text, long min) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < min)
        throw std::invalid_argument(flag + ": expected a whole number >= " + std::to_string(min) +
                                    ", got \"" + text + "\"");
    return value;
}

double ParsePositive(const std::string& flag, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Written as !(value > 0.0) so that "nan", which strtod accepts, is rejected too: comparisons
    // with NaN are false.
    if (text.empty() || *end != '\0' || errno == ERANGE || !(value > 0.0) || value > 1.0)
        throw std::invalid_argument(flag + ": expected seconds in (0, 1], got \"" + text + "\"");
    return value;
}

ScreenshotRequest ParseScreenshot(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        throw std::invalid_argument("--screenshot: expected FRAME:FILE, got \"" + text + "\"");
    // Splits at the first colon, so the file part may hold more of them: "120:a:b.png" is frame
    // 120 and file "a:b.png". An empty frame part fails in ParseWhole.
    return {ParseWhole("--screenshot", text.substr(0, colon), 1), text.substr(colon + 1)};
}

}  // namespace

RunOptions RunOptions::Parse(const std::vector<std::string>& args) {
    RunOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i on to the value, so the loop skips it as a flag. The next argument is taken
        // whatever it looks like: "--script --help" names a script file "--help".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + ": missing value");
            return args[++i];
        };
        if (flag == "--headless")
            options.headless = true;
        else if (flag == "--help" || flag == "-h")
            options.help = true;
        else if (flag == "--draw-every-frame")
            options.drawEveryFrame = true;
        else if (flag == "--frames")
            options.frames = ParseWhole(flag, value(), 1);
        else if (flag == "--dt")
            options.frameSeconds = ParsePositive(flag, value());
        else if (flag == "--script")
            options.scriptFile = value();
        else if (flag == "--screenshot")
            options.screenshots.push_back(ParseScreenshot(value()));
        else if (flag == "--data-dir")
            options.dataDir = value();
        else if (flag == "--config")
            options.configFile = value();
        else if (flag == "--content")
            options.contentDir = value();
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(ParseWhole(flag, value(), 0));
        else
            throw std::invalid_argument("unknown option \"" + flag + "\" (see --help)");
    }
    return options;
}

std::string RunOptions::Usage(const std::string& programName) {
    return "usage: " + programName +
           " [options]\n"
           "  --headless             no window; simulated clock; log also on standard output\n"
           "  --dt SECONDS           frame time of the simulated clock (default 1/60)\n"
           "  --draw-every-frame     headless: draw each frame offscreen (for measuring)\n"
           "  --frames N             quit after N frames through the normal shutdown\n"
           "  --script FILE          input script: JSON list of frame-numbered events\n"
           "  --screenshot FRAME:FILE  write what frame FRAME shows to a PNG (repeatable)\n"
           "  --data-dir DIR         the per-user data folder (progress, preferences, log)\n"
           "  --config FILE          JSON object of settings\n"
           "  --content DIR          the content folder (default: the one the game was built with)\n"
           "  --seed N               seed of every random draw\n";
}

}  // namespace ec
