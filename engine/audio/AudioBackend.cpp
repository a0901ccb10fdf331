/*
 * Opens the mixer backend, or logs a warning and returns the silent one if that throws
 * std::runtime_error; other exceptions reach the caller.
 */
#include "engine/audio/AudioBackend.h"

#include <stdexcept>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace ec {

std::unique_ptr<AudioBackend> AudioBackend::Open() {
    try {
        return std::make_unique<MixerAudioBackend>();
    } catch (const std::runtime_error& error) {
        Log::Warning(std::string("audio: ") + error.what() + "; sounds are silent");
        return std::make_unique<SilentAudioBackend>();
    }
}

}  // namespace ec
