#pragma once

#include "engine/audio/AudioBackend.h"

namespace ec {

// Plays nothing, with the timing of a real backend: for headless runs, tests and machines
// without sound.
class SilentAudioBackend : public AudioBackend {
public:
    std::string Name() const override { return "silent"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    // The clip's own length; nothing needs decoding.
    double Preload(const std::shared_ptr<const AudioClip>& clip) override;
};

}  // namespace ec
