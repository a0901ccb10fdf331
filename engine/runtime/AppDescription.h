#pragma once

#include <string>
#include <vector>

#include "engine/base/Settings.h"

namespace ec {

// The application a Runtime runs, as the program (app/) describes it: the names it shows and keeps
// its files under, where its content is, and the settings keys its `--config` file may set.
struct AppDescription {
    std::string programName;  // the command, as the usage text names it
    std::string windowTitle;
    std::string dataFolderName;  // the per-user data folder's name in the platform's place (DataFolder)
    std::string logFileName;     // in the data folder
    std::string lockFileName;    // in the data folder (DataFolderLock)
    std::string contentDir;      // the content folder when `--content` names none
    std::vector<Settings::Key> settingsKeys;
};

}  // namespace ec
