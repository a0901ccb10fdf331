#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace game {

// What one RemoteSettings.Init ends with: the record to use, the reply text to store under the
// record type's name (nothing when the stored text must stay as it was) and the lines to log.
template <typename T>
struct RemoteSettingsOutcome {
    struct LogLine {
        ec::LogLevel level;
        std::string text;
    };

    T record;
    std::optional<std::string> textToStore;
    std::vector<LogLine> log;
};

}  // namespace game
