#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ec {

class MixerVoiceOutput;

// Sound through SDL_mixer. Short clips are decoded whole into chunks, and each voice has a mixer
// channel of its own. Clips of kMusicSeconds or longer stream as SDL_mixer music, of which one sounds
// at a time: a voice that starts music takes the stream over, and the voice that had it goes on
// silently on its timeline. A clip that cannot be decoded is logged once and plays silently.
// One instance at a time; main thread only.
class MixerAudioBackend : public AudioBackend {
public:
    // Clips at least this long (seconds) stream instead of being decoded whole: songs, not effects.
    static constexpr double kMusicSeconds = 10;

    // Opens the audio device; throws saying why when SDL or the device cannot start.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string Name() const override { return "SDL_mixer"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    // Decoded length: of the chunk (bytes over the device's bytes per second) or the music stream;
    // the clip's own length when it cannot be decoded.
    double Preload(const std::shared_ptr<const AudioClip>& clip) override;

private:
    friend class MixerVoiceOutput;

    // Decoded clips by address; the weak pointer tells a live clip from a new one at the same address.
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };

    static bool IsMusic(const AudioClip& clip) { return clip.Length() >= kMusicSeconds; }
    const Decoded& Decode(const std::shared_ptr<const AudioClip>& clip);
    void Release(Decoded& decoded);
    int AcquireChannel();
    void ReleaseChannel(int channel);

    int frequency_ = 0;
    int frameBytes_ = 0;  // bytes of one sample on every device channel
    std::map<const AudioClip*, Decoded> decoded_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    MixerVoiceOutput* musicOwner_ = nullptr;
};

}  // namespace ec
