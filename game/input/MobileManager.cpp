#include "game/input/MobileManager.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"

void MobileManager::Awake() {
    if (!instance) {
        instance = this;
        ec::Object::DontDestroyOnLoad(&gameObject());
        return;
    }
    ec::Log::Info("Destroyin' mobile manager");
    ec::Object::Destroy(&gameObject());
}

void MobileManager::RegisterType() {
    ec::RegisterComponent<MobileManager>("MobileManager").Field("mobile", &MobileManager::mobile);
}
