/*
 * Puts the game's component types into the engine's table: three core types directly, the others
 * through the registration functions of the input, player and flow modules.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "game/core/GameData.h"
#include "game/core/Launcher.h"
#include "game/core/TimeTicker.h"
#include "game/gameplay/FlowTypes.h"
#include "game/gameplay/PlayerTypes.h"
#include "game/input/InputTypes.h"

void RegisterGameTypes() {
    ec::RegisterComponent<Launcher>("Launcher");
    ec::RegisterComponent<GameData>("GameData");
    ec::RegisterComponent<TimeTicker>("TimeTicker");
    RegisterInputTypes();
    RegisterGameplayPlayerTypes();
    RegisterGameplayFlowTypes();
}
