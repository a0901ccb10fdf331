/*
 * Enters seven gameplay components in the engine's type table, each under a string name with the
 * members and methods to be reached by name. Field and AssetField bind members, the latter for
 * those holding content keys, and Operation binds methods.
 */
#include "game/gameplay/FlowTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/ChickController.h"
#include "game/gameplay/EggController.h"
#include "game/gameplay/Exploder.h"
#include "game/gameplay/FoxSounds.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NestController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/MobileUIController.h"

// The entries for the egg, camera, chick and exploder list the same names as those classes' own
// RegisterType, so a field or operation added to one list has to be added to the other to keep
// them equal.
void RegisterGameplayFlowTypes() {
    // The egg's remaining members are left out because Awake and Start fill them.
    ec::RegisterComponent<EggController>("EggController")
        .Field("player", &EggController::player)
        .AssetField("explosion", &EggController::explosion)
        .AssetField("xmark", &EggController::xmark);
    ec::RegisterComponent<GameController>("GameController")
        .Field("player", &GameController::player)
        .Field("uIController", &GameController::uIController)
        .AssetField("eggPrefab", &GameController::eggPrefab)
        .Field("pauseMenu", &GameController::pauseMenu)
        .Field("settingsMenu", &GameController::settingsMenu)
        .Field("cam", &GameController::cam)
        .Field("trailer", &GameController::trailer)
        .Field("credits", &GameController::credits)
        .Operation("Pause", &GameController::Pause)
        .Operation("Unpause", &GameController::Unpause)
        .Operation("UnpauseWrapped", &GameController::UnpauseWrapped)
        .Operation("Restart", &GameController::Restart)
        .Operation("RestartRightHere", &GameController::RestartRightHere);
    // Awake fills oldPlayerX and cam, so they are not entered; parallax is static, one value
    // shared by all cameras. ResetPosition is virtual, so calling it through this member pointer
    // reaches a derived camera's override.
    ec::RegisterComponent<CameraController>("CameraController")
        .Field("player", &CameraController::player)
        .Field("facingRightBuffer", &CameraController::facingRightBuffer)
        .Field("facingLeftBuffer", &CameraController::facingLeftBuffer)
        .Field("cameraRatio", &CameraController::cameraRatio)
        .Field("background", &CameraController::background)
        .Field("leftWall", &CameraController::leftWall)
        .Field("rightWall", &CameraController::rightWall)
        .Field("stageAnimator", &CameraController::stageAnimator)
        .Operation("ResetPosition", &CameraController::ResetPosition)
        .Operation("Shake", &CameraController::Shake);
    ec::RegisterComponent<NestController>("NestController")
        .Field("safetyNet", &NestController::safetyNet)
        .Field("endingBit", &NestController::endingBit);
    // Start resets active and grounded, so a value from content would not last; the Activate
    // operation is what sets the chick running.
    ec::RegisterComponent<ChickController>("ChickController")
        .Field("target", &ChickController::target)
        .Field("speed", &ChickController::speed)
        .Field("jumpSpeed", &ChickController::jumpSpeed)
        .Field("jumpDelay", &ChickController::jumpDelay)
        .Operation("Activate", &ChickController::Activate)
        .Operation("Jump", &ChickController::Jump);
    // Start builds pieces and boomSource, so they are not content fields. Explode run by name
    // before Start finds an empty list and pushes nothing.
    ec::RegisterComponent<Exploder>("Exploder")
        .Field("violence", &Exploder::violence)
        .AssetField("boomClip", &Exploder::boomClip)
        .Operation("Explode", &Exploder::Explode);
    ec::RegisterComponent<FoxSounds>("FoxSounds")
        .AssetField("stepClips", &FoxSounds::stepClips)
        .Operation("Step", &FoxSounds::Step);
}
