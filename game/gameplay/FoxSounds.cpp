/*
 * Gives a fox its footstep sound: Start makes the audio source that Step later plays through, so
 * Step must not run before Start.
 */
#include "game/gameplay/FoxSounds.h"

#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"

namespace game {

void FoxSounds::Start() {
    ec::AudioSource& source = gameObject().AddComponent<ec::AudioSource>();
    source.playOnAwake = false;
    source.volume = 0.7f;
    stepSource = source;
}

void FoxSounds::Step() {
    if (stepClips.empty())
        throw std::runtime_error("FoxSounds on \"" + gameObject().name() + "\" has no step clips");
    // Range has to leave out its upper bound here: with 3 clips the index must be 0, 1 or 2.
    stepSource->clip =
        stepClips[static_cast<std::size_t>(ec::Random::Range(0, static_cast<int>(stepClips.size())))];
    stepSource->Play();
}

void FoxSounds::RegisterType() {
    ec::RegisterComponent<FoxSounds>("FoxSounds")
        .AssetField("stepClips", &FoxSounds::stepClips)
        .Operation("Step", &FoxSounds::Step);
}

}  // namespace game
