// egg-courier: the game's program. docs/running.md lists the command line.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/RunOptions.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/core/GameApp.h"

// Turns the command line into options, runs the game once and reports the outcome as the exit
// status. Arguments rejected with std::invalid_argument give 2 and the usage text, help gives 0,
// and an exception from set-up or play gives 1. Otherwise the status is what Run() returned,
// passed on unchanged even when failures were listed.
int main(int argc, char** argv) {
    const ec::AppDescription app = game::GameApp::Description(EC_CONTENT_DIR);
    ec::RunOptions options;
    try {
        options = ec::RunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "egg-courier: " << error.what() << "\n" << ec::RunOptions::Usage(app.programName);
        return 2;
    }
    if (options.help) {
        std::cout << ec::RunOptions::Usage(app.programName);
        return 0;
    }
    try {
        game::RegisterGameTypes();
        ec::Runtime runtime(app, options);
        const int code = runtime.Run();
        // The log may have scrolled far past them: what failed is told once more at the end.
        const std::vector<std::string> failures = runtime.failures().Messages();
        for (const std::string& failure : failures) std::cerr << "egg-courier: failed: " << failure << "\n";
        // Count() can exceed the number of messages held: 12 counted with 10 held prints "and 2
        // more failures".
        if (runtime.failures().Count() > failures.size())
            std::cerr << "egg-courier: and " << runtime.failures().Count() - failures.size()
                      << " more failures (see the log)\n";
        return code;
    } catch (const std::exception& error) {
        std::cerr << "egg-courier: " << error.what() << "\n";
        return 1;
    }
}
