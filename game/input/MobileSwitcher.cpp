#include "game/input/MobileSwitcher.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameController.h"
#include "game/input/MobileManager.h"

namespace {

template <class T>
T* FindOn(const char* objectName) {
    ec::GameObject* object = ec::GameObject::Find(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void Paint(const ec::Ref<ec::UIImage>& image, ec::Color color) {
    if (ec::UIImage* target = image.Get()) target->color = color;
}

}  // namespace

void MobileSwitcher::Awake() { SetThings(); }

void MobileSwitcher::SetThings() {
    gameController = FindOn<GameController>("Game Controller");
    mobileManager = FindOn<MobileManager>("Mobile Manager");
    Colour(ControllerMobile());
}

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
    if (ControllerMobile()) TurnOff();
    else TurnOn();
}

bool MobileSwitcher::ControllerMobile() const {
    const GameController* flow = gameController.Get();
    return flow != nullptr && flow->mobile;
}

void MobileSwitcher::Colour(bool down) {
    Paint(buttonImage, down ? buttonDownColor : buttonUpColor);
    Paint(phoneImage, down ? phoneDownColor : phoneUpColor);
}
