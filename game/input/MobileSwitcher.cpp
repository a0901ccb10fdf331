/*
 * Switches the mobile mode from the settings screen and colours the two images to match. SetThings
 * looks up the controller and the manager, and the other operations work through those references.
 * Writes go to the manager's flag, while the mode is read back from the controller.
 */
#include "game/input/MobileSwitcher.h"

#include "engine/base/Log.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/SceneLookup.h"
#include "game/gameplay/GameController.h"
#include "game/input/MobileManager.h"

namespace game {

namespace {

// An image that is unset or already destroyed is skipped, so a scene may leave either one out.
void Paint(const ec::Ref<ec::UIImage>& image, ec::Color color) {
    if (ec::UIImage* target = image.Get()) target->color = color;
}

}  // namespace

void MobileSwitcher::Awake() { SetThings(); }

// Both lookups must come before the colouring, because ControllerMobile reads the reference found
// here.
void MobileSwitcher::SetThings() {
    gameController = SceneLookup::ComponentOn<GameController>("Game Controller");
    mobileManager = SceneLookup::ComponentOn<MobileManager>("Mobile Manager");
    Colour(ControllerMobile());
}

// The colours change even when no manager was found; only the flag write depends on it.
void MobileSwitcher::TurnOn() {
    if (MobileManager* manager = mobileManager.Get()) manager->mobile = true;
    Colour(true);
}

void MobileSwitcher::TurnOff() {
    if (MobileManager* manager = mobileManager.Get()) manager->mobile = false;
    Colour(false);
}

void MobileSwitcher::Toggle() {
    ec::Log::Info("Toggled, mate");
    // The choice rests on the controller's mode, not on the manager's flag that the two branches
    // write.
    if (ControllerMobile())
        TurnOff();
    else
        TurnOn();
}

bool MobileSwitcher::ControllerMobile() const {
    const GameController* flow = gameController.Get();
    return flow != nullptr && flow->mobile;
}

void MobileSwitcher::Colour(bool down) {
    Paint(buttonImage, down ? buttonDownColor : buttonUpColor);
    Paint(phoneImage, down ? phoneDownColor : phoneUpColor);
}

// The controller and manager references are not content fields, since SetThings fills them by
// object name.
void MobileSwitcher::RegisterType() {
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

}  // namespace game
