#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClock.h"
#include "engine/audio/AudioVoice.h"

namespace ec {

// Where sounds go: SDL_mixer (MixerAudioBackend) or nowhere (SilentAudioBackend). Both time
// sounds the same way, from the clock the engine sets each frame. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // SDL_mixer when it can open an audio device (SDL_AUDIODRIVER=dummy gives one without a sound
    // card), otherwise the silent backend after logging one line saying why.
    static std::unique_ptr<AudioBackend> Open();

    // "SDL_mixer" or "silent".
    virtual std::string Name() const = 0;
    // A new voice; it must not outlive this backend.
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // Decodes the clip now rather than on its first Play, and returns the decoded length in seconds.
    virtual double Preload(const std::shared_ptr<const AudioClip>& clip) = 0;

    // The time every voice's timing follows; set once per frame.
    void SetNow(double seconds) { clock_.SetNow(seconds); }
    double Now() const { return clock_.Now(); }

protected:
    AudioClock clock_;
};

}  // namespace ec
