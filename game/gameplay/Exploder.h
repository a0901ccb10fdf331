#pragma once

#include <string>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"
#include "engine/sound/AudioSource.h"

namespace game {

// The remains of an explosion template: at start it plays its bang and pushes each direct child's
// body with a force of `violence` in a random direction; the pieces then move under physics alone.
class Exploder : public ec::Component {
public:
    std::vector<ec::Ref<ec::Rigidbody2D>> pieces;  // the direct children's bodies, in child order
    float violence = 500;
    std::string boomClip;  // content key of the bang
    ec::Ref<ec::AudioSource> boomSource;

    void Start() override;
    void Explode();

    // Enters Exploder in the component type table with its content fields and operations.
    static void RegisterType();
};

}  // namespace game
