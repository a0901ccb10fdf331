/*
 * Passes the on-screen buttons' presses to the hen and switches the level's canvases as an attempt
 * starts, ends or is won. Start finds the hen and the flow controller, and the button operations
 * then act through those references. GameStart, GameOver and Win each set the canvases for their
 * own stage, with GameOver leaving the reset view to a delayed call.
 */
#include "game/input/MobileUIController.h"

#include "engine/base/Log.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/SceneLookup.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"

namespace game {

namespace {

// Enables or disables the canvas component, leaving its object's active state alone; an empty
// reference is skipped.
void SetShown(const ec::Ref<ec::UICanvas>& canvas, bool shown) {
    if (ec::UICanvas* target = canvas.Get()) target->SetEnabled(shown);
}

}  // namespace

void MobileUIController::Start() {
    gameController = SceneLookup::ComponentOn<GameController>("Game Controller");
    // Hidden here so that the reset view stays out of sight until ShowResetCanvas or Win enables
    // it.
    SetShown(resetCanvas, false);
    player = SceneLookup::ComponentOn<PlayerController>("Chicken");
    if (player) ec::Log::Info("We found a player");
    // Only a level marked as credits enables this button; elsewhere it keeps the state the scene
    // gave it.
    if (credits) {
        SetShown(resetButton, true);
        ec::Log::Info("Reset Button Activated");
    }
}

// Left and right are separate requests, so releasing one button leaves the other direction's
// request standing. The value stays 1 until StopRight sets it back to 0.
void MobileUIController::MoveRight() {
    ec::Log::Info("MOVING RIGHT DUE TO UI HI");
    if (PlayerController* hen = player.Get()) hen->rightMovement = 1;
}

void MobileUIController::MoveLeft() {
    if (PlayerController* hen = player.Get()) hen->leftMovement = 1;
}

void MobileUIController::StopRight() {
    ec::Log::Info("STOPPING RIGHT DUE TO UI BYE");
    if (PlayerController* hen = player.Get()) hen->rightMovement = 0;
}

void MobileUIController::StopLeft() {
    if (PlayerController* hen = player.Get()) hen->leftMovement = 0;
}

// A jump is a direct call on the hen, unlike movement, which leaves a value for the hen to read.
void MobileUIController::Jump() {
    if (PlayerController* hen = player.Get()) hen->Jump();
}

void MobileUIController::Restart() {
    if (GameController* flow = gameController.Get()) flow->Restart();
}

// Undoes what GameOver and Win changed: buttons back, reset view hidden, the hideOnWin objects
// active again.
void MobileUIController::GameStart() {
    SetShown(mobileButtons, true);
    SetShown(resetCanvas, false);
    SetHideOnWinShown(true);
}

void MobileUIController::GameOver() {
    SetShown(mobileButtons, false);
    // The buttons go at once, but the reset view waits timeToReset seconds; with 2, it appears two
    // seconds after the game over.
    Invoke("ShowResetCanvas", timeToReset);
}

void MobileUIController::ShowResetCanvas() {
    SetShown(resetCanvas, true);
    if (PlayerController* hen = player.Get()) hen->Dismay();
}

// Shows the reset view immediately and without Dismay, which belongs to the path after a game
// over.
void MobileUIController::Win() {
    SetShown(mobileButtons, false);
    SetShown(resetCanvas, true);
    SetHideOnWinShown(false);
}

void MobileUIController::SetHideOnWinShown(bool shown) {
    // Entries that are empty or whose object has been destroyed are passed over, so the list needs
    // no upkeep.
    for (const ec::Ref<ec::GameObject>& object : hideOnWin)
        if (ec::GameObject* target = object.Get()) target->SetActive(shown);
}

// ShowResetCanvas must stay registered under this exact name, because GameOver schedules it by
// that text.
void MobileUIController::RegisterType() {
    ec::RegisterComponent<MobileUIController>("MobileUIController")
        .Field("mobileButtons", &MobileUIController::mobileButtons)
        .Field("resetCanvas", &MobileUIController::resetCanvas)
        .Field("resetButton", &MobileUIController::resetButton)
        .Field("timeToReset", &MobileUIController::timeToReset)
        .Field("hideOnWin", &MobileUIController::hideOnWin)
        .Field("credits", &MobileUIController::credits)
        .Operation("MoveRight", &MobileUIController::MoveRight)
        .Operation("MoveLeft", &MobileUIController::MoveLeft)
        .Operation("StopRight", &MobileUIController::StopRight)
        .Operation("StopLeft", &MobileUIController::StopLeft)
        .Operation("Jump", &MobileUIController::Jump)
        .Operation("Restart", &MobileUIController::Restart)
        .Operation("GameStart", &MobileUIController::GameStart)
        .Operation("GameOver", &MobileUIController::GameOver)
        .Operation("ShowResetCanvas", &MobileUIController::ShowResetCanvas)
        .Operation("Win", &MobileUIController::Win);
}

}  // namespace game
