#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/audio/MixerVoiceOutput.h"
#include "engine/base/Log.h"

namespace ec {
namespace {

// Output format: CD rate, stereo; 1024 frames (23 ms) per buffer keeps the delay short.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Mixer channels are added this many at a time as voices are made.
constexpr int kChannelStep = 16;

SDL_RWops* ReadFrom(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("SDL audio cannot start: ") + SDL_GetError());
    }
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL_mixer is already open");
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + reason);
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_AllocateChannels(0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [address, decoded] : decoded_) Release(decoded);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioVoice> MixerAudioBackend::CreateVoice() {
    return std::make_unique<AudioVoice>(clock_, std::make_unique<MixerVoiceOutput>(*this, AcquireChannel()));
}

double MixerAudioBackend::Preload(const std::shared_ptr<const AudioClip>& clip) {
    const Decoded& decoded = Decode(clip);
    if (decoded.music) return Mix_MusicDuration(decoded.music);
    if (decoded.chunk) return static_cast<double>(decoded.chunk->alen) / frameBytes_ / frequency_;
    return clip->Length();
}

const MixerAudioBackend::Decoded& MixerAudioBackend::Decode(const std::shared_ptr<const AudioClip>& clip) {
    auto found = decoded_.find(clip.get());
    if (found != decoded_.end() && found->second.clip.lock() == clip) return found->second;
    // Drop what was decoded for clips nobody holds any more; an entry found at this address is one
    // of them, as two live clips cannot share an address.
    for (auto it = decoded_.begin(); it != decoded_.end();) {
        if (it->second.clip.expired()) {
            Release(it->second);
            it = decoded_.erase(it);
        } else {
            ++it;
        }
    }
    Decoded decoded;
    decoded.clip = clip;
    if (IsMusic(*clip)) {
        // The stream reads the clip's bytes while it plays; the voice that plays it holds the clip.
        decoded.music = Mix_LoadMUS_RW(ReadFrom(*clip), 1);
    } else {
        decoded.chunk = Mix_LoadWAV_RW(ReadFrom(*clip), 1);
    }
    if (!decoded.music && !decoded.chunk) {
        Log::Warning("audio clip " + clip->Key() + " cannot be decoded (" + Mix_GetError() +
                     "); it plays silently");
    }
    return decoded_.emplace(clip.get(), decoded).first->second;
}

void MixerAudioBackend::Release(Decoded& decoded) {
    if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
    if (decoded.music) Mix_FreeMusic(decoded.music);
    decoded.chunk = nullptr;
    decoded.music = nullptr;
}

int MixerAudioBackend::AcquireChannel() {
    if (freeChannels_.empty()) {
        const int added = channelCount_ + kChannelStep;
        Mix_AllocateChannels(added);
        for (int channel = added - 1; channel >= channelCount_; --channel) freeChannels_.push_back(channel);
        channelCount_ = added;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void MixerAudioBackend::ReleaseChannel(int channel) { freeChannels_.push_back(channel); }

}  // namespace ec
