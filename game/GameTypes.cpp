#include "game/GameTypes.h"

#include "game/core/GameData.h"
#include "game/core/Launcher.h"
#include "game/core/TimeTicker.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/ChickController.h"
#include "game/gameplay/EggController.h"
#include "game/gameplay/Exploder.h"
#include "game/gameplay/FoxSounds.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NestController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/KeyboardTouchBridge.h"
#include "game/input/MobileManager.h"
#include "game/input/MobileSwitcher.h"
#include "game/input/MobileUIController.h"

namespace game {

// Every component class of the game, each registering its own fields and operations. A new class
// joins this list; the order is fixed so that the type table reads the same from run to run.
void RegisterGameTypes() {
    Launcher::RegisterType();
    GameData::RegisterType();
    TimeTicker::RegisterType();
    MobileManager::RegisterType();
    KeyboardTouchBridge::RegisterType();
    MobileUIController::RegisterType();
    MobileSwitcher::RegisterType();
    PlayerController::RegisterType();
    EggController::RegisterType();
    GameController::RegisterType();
    CameraController::RegisterType();
    NestController::RegisterType();
    ChickController::RegisterType();
    Exploder::RegisterType();
    FoxSounds::RegisterType();
}

}  // namespace game
