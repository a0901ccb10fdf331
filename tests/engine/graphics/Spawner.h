#pragma once

#include <string>

#include "engine/scene/objects/Component.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec::test {

// Names a template the way game code does (an asset field), for the scenes that preload it.
class Spawner : public Component {
public:
    std::string prefab;

    static void Register() { RegisterComponent<Spawner>("Spawner").AssetField("prefab", &Spawner::prefab); }
};

}  // namespace ec::test
