#pragma once

#include "engine/async/Task.h"
#include "engine/scene/objects/Component.h"
#include "game/core/GameDataStruct.h"

namespace game {

// The first scene's boot component. Its creation starts the boot: one task on the main loop that
// brings up the process-wide services in a fixed order and then loads the player's level. The
// boot waits only for the remote settings; every later step runs in the frame they arrive. An
// error in a step ends the boot there and is logged as an unhandled task error.
class Launcher : public ec::Component {
public:
    // The platform application id: the remote-settings query value and the analytics "appid".
    static constexpr const char* kAppId = "tt5c2e91d07a34b6f182_stark";
    // Key of the desktop channel module.
    static constexpr const char* kChannelKey = "pc";

    // True from program start; nothing changes it. The main panel shows its next-level button
    // while it is set.
    static inline bool isTest = true;

    void Awake() override;

    // Enters Launcher in the component type table; content sets none of its fields.
    static void RegisterType();

private:
    // Detached from the component: the level load at its end replaces the scene that holds it.
    static ec::Task<void> Boot();
    // A saved level without a row in the level table would leave the player before a scene that
    // never loads, start after start: it is logged and the table's first level is used instead.
    static void KeepLevelPlayable(GameDataStruct& progress);
};

}  // namespace game
