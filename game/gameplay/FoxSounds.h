#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"
#include "engine/sound/AudioSource.h"

namespace game {

// Footsteps of the chasing fox: Step() plays one of `stepClips` at random. The fox's walk
// animation calls it through an animation event naming the operation "Step".
class FoxSounds : public ec::Component {
public:
    std::vector<std::string> stepClips;  // content keys
    ec::Ref<ec::AudioSource> stepSource;

    void Start() override;
    // Throws std::runtime_error when there is no clip to pick.
    void Step();

    // Enters FoxSounds in the component type table with its content fields and operations.
    static void RegisterType();
};

}  // namespace game
