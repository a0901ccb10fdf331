/*
 * Fills the engine's type table with the input components, so that content can set their fields
 * and operations can be called by name. Links that a component looks up for itself, such as the
 * hen or the game flow controller, are not listed as fields.
 */
#include "game/input/InputTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "game/input/KeyboardTouchBridge.h"
#include "game/input/MobileManager.h"
#include "game/input/MobileSwitcher.h"
#include "game/input/MobileUIController.h"

void RegisterInputTypes() {
    ec::RegisterComponent<MobileManager>("MobileManager").Field("mobile", &MobileManager::mobile);
    // No content fields: the keys are fixed in its source, and both held flags are reset each time
    // it is enabled.
    ec::RegisterComponent<KeyboardTouchBridge>("KeyboardTouchBridge");
    // ShowResetCanvas must stay an operation under exactly this name, because GameOver schedules
    // it with Invoke.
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
    // The colours come in pairs for each image: the down colour shows the mode on, the up colour
    // shows it off.
    ec::RegisterComponent<MobileSwitcher>("MobileSwitcher")
        .Field("buttonImage", &MobileSwitcher::buttonImage)
        .Field("phoneImage", &MobileSwitcher::phoneImage)
        .Field("buttonDownColor", &MobileSwitcher::buttonDownColor)
        .Field("phoneDownColor", &MobileSwitcher::phoneDownColor)
        .Field("buttonUpColor", &MobileSwitcher::buttonUpColor)
        .Field("phoneUpColor", &MobileSwitcher::phoneUpColor)
        .Operation("SetThings", &MobileSwitcher::SetThings)
        .Operation("TurnOn", &MobileSwitcher::TurnOn)
        .Operation("TurnOff", &MobileSwitcher::TurnOff)
        .Operation("Toggle", &MobileSwitcher::Toggle);
}
