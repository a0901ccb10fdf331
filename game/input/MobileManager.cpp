/*
 * Keeps one manager for the whole run, decided in Awake by whether the shared reference is already
 * filled.
 */
#include "game/input/MobileManager.h"

#include "engine/base/Log.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"

namespace game {

void MobileManager::Awake() {
    // The reference also reads empty after its manager is destroyed, so the next one made takes
    // over.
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

}  // namespace game
