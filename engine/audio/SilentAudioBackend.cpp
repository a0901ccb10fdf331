/*
 * Voices share the backend's clock and get a null output, which AudioVoice skips.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace ec {

std::unique_ptr<AudioVoice> SilentAudioBackend::CreateVoice() {
    return std::make_unique<AudioVoice>(clock_, nullptr);
}

double SilentAudioBackend::Preload(const std::shared_ptr<const AudioClip>& clip) { return clip->Length(); }

}  // namespace ec
