#include "game/core/GameApp.h"

#include "game/core/GameSettings.h"

namespace game {

ec::AppDescription GameApp::Description(const std::string& contentDir) {
    ec::AppDescription app;
    app.programName = "egg-courier";
    app.windowTitle = "Egg Courier";
    // Players' files rely on these names: the data folder, its lock and the log keep them.
    app.dataFolderName = "egg-courier";
    app.logFileName = "egg-courier.log";
    app.lockFileName = "egg-courier.lock";
    app.contentDir = contentDir;
    app.settingsKeys = GameSettings::Keys();
    return app;
}

}  // namespace game
