#include "game/gameplay/PlayerTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "game/gameplay/PlayerController.h"

void RegisterGameplayPlayerTypes() {
    // Content fields in declaration order; the sound players, body, controller links and run-time
    // state are made or found by the component itself. UnGround must be an operation: the grace
    // period schedules it with Invoke.
    ec::RegisterComponent<PlayerController>("PlayerController")
        .Field("maxSpeed", &PlayerController::maxSpeed)
        .Field("accel", &PlayerController::accel)
        .Field("jumpSpeed", &PlayerController::jumpSpeed)
        .Field("jumpCharity", &PlayerController::jumpCharity)
        .Field("gracePeriod", &PlayerController::gracePeriod)
        .AssetField("walkLoop", &PlayerController::walkLoop)
        .Field("walkVol", &PlayerController::walkVol)
        .AssetField("jumpClips", &PlayerController::jumpClips)
        .Field("jumpVol", &PlayerController::jumpVol)
        .AssetField("deathClips", &PlayerController::deathClips)
        .Field("animator", &PlayerController::animator)
        .AssetField("explosion", &PlayerController::explosion)
        .Operation("MoveRight", &PlayerController::MoveRight)
        .Operation("MoveLeft", &PlayerController::MoveLeft)
        .Operation("StopRight", &PlayerController::StopRight)
        .Operation("StopLeft", &PlayerController::StopLeft)
        .Operation("Jump", &PlayerController::Jump)
        .Operation("UnGround", &PlayerController::UnGround)
        .Operation("Die", &PlayerController::Die)
        .Operation("Dismay", &PlayerController::Dismay)
        .Operation("Respawn", &PlayerController::Respawn)
        .Operation("RespawnRightHere", &PlayerController::RespawnRightHere)
        .Operation("RespawnAtJizhua", &PlayerController::RespawnAtJizhua)
        .Operation("Throw", &PlayerController::Throw);
}
