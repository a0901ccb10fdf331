#pragma once

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Color.h"
#include "engine/ui/UIImage.h"

namespace game {

class GameController;
class MobileManager;

// The settings switch of the mobile mode. It sets the persistent manager's flag, which takes
// effect from the next level load; the running level keeps the value its game flow controller
// copied, and that copy decides Toggle and the colours. A missing controller counts as mode off;
// a missing manager or image is left out.
class MobileSwitcher : public ec::Component {
public:
    ec::Ref<GameController> gameController;
    ec::Ref<MobileManager> mobileManager;
    ec::Ref<ec::UIImage> buttonImage;
    ec::Ref<ec::UIImage> phoneImage;
    ec::Color buttonDownColor;
    ec::Color phoneDownColor;
    ec::Color buttonUpColor;
    ec::Color phoneUpColor;

    void Awake() override;

    // Finds the controller ("Game Controller") and the manager ("Mobile Manager") and colours
    // the images by the controller's mode.
    void SetThings();
    void TurnOn();
    void TurnOff();
    void Toggle();

    // Enters MobileSwitcher in the component type table with its content fields and operations.
    static void RegisterType();

private:
    bool ControllerMobile() const;
    void Colour(bool down);
};

}  // namespace game
