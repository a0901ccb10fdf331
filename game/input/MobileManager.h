#pragma once

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"

namespace game {

// Holds the mobile mode (movement from the on-screen controls) for the whole run. The first
// manager made becomes `instance` and survives scene loads; every later one (the next level's
// "Mobile Manager") destroys its own object.
class MobileManager : public ec::Component {
public:
    void Awake() override;

    bool mobile = false;

    // Reads empty before the first manager and once it is destroyed.
    static inline ec::Ref<MobileManager> instance;

    // Enters MobileManager in the component type table with its content fields.
    static void RegisterType();
};

}  // namespace game
