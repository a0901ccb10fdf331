/*
 * Plays a clip either as a chunk on this object's channel or as music on the one stream that
 * outputs share through the backend's musicOwner_. Start first stops whatever was playing, then
 * chooses by what the backend decoded. The other calls reach the stream only while this output
 * owns it.
 */
#include "engine/audio/MixerVoiceOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerAudioBackend.h"

namespace ec {
namespace {

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

MixerVoiceOutput::MixerVoiceOutput(MixerAudioBackend& backend, int channel)
    : backend_(backend), channel_(channel) {}

MixerVoiceOutput::~MixerVoiceOutput() {
    // The channel must be quiet before it is handed back, as the next voice made may get it.
    Stop();
    backend_.ReleaseChannel(channel_);
}

// music_ stays true after another output takes the stream, so the later calls then touch neither
// the stream nor the channel.
bool MixerVoiceOutput::OwnsMusic() const { return music_ && backend_.musicOwner_ == this; }

void MixerVoiceOutput::Start(const std::shared_ptr<const AudioClip>& clip, double offset, bool loop,
                             float volume) {
    Stop();
    const MixerAudioBackend::Decoded& decoded = backend_.Decode(clip);
    if (decoded.music) {
        music_ = true;
        backend_.musicOwner_ = this;
        Mix_VolumeMusic(MixerVolume(volume));
        // Music counts plays, so once is 1; Mix_PlayChannel counts repeats, so once is 0 there.
        Mix_FadeInMusicPos(decoded.music, loop ? -1 : 1, 0, offset);
        return;
    }
    if (!decoded.chunk) return;
    Mix_Volume(channel_, MixerVolume(volume));
    StartChunk(decoded.chunk, offset, loop);
}

void MixerVoiceOutput::StartChunk(Mix_Chunk* chunk, double offset, bool loop) {
    const int frameBytes = backend_.frameBytes_;
    const auto frames = static_cast<Uint32>(std::max(offset, 0.0) * backend_.frequency_);
    // Whole frames keep the channels in order: 0.5 s at 44100 Hz with 4-byte frames skips 22050
    // frames, or 88200 bytes.
    const Uint32 skip = std::min(frames * frameBytes, chunk->alen - chunk->alen % frameBytes);
    if (skip == 0 || skip == chunk->alen) {
        // A start at the very end is silent, unless looping, when the end is also the beginning.
        if (skip == chunk->alen && !loop) return;
        Mix_PlayChannel(channel_, chunk, loop ? -1 : 0);
        return;
    }
    if (loop) {
        // Samples ABCD with A skipped become BCDA.
        rotated_.assign(chunk->abuf + skip, chunk->abuf + chunk->alen);
        rotated_.insert(rotated_.end(), chunk->abuf, chunk->abuf + skip);
        // The chunk points into rotated_ without copying, so the vector must stay unchanged while
        // it plays.
        partial_ = Mix_QuickLoad_RAW(rotated_.data(), static_cast<Uint32>(rotated_.size()));
    } else {
        partial_ = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
    }
    if (partial_) Mix_PlayChannel(channel_, partial_, loop ? -1 : 0);
}

void MixerVoiceOutput::Stop() {
    if (OwnsMusic()) {
        Mix_HaltMusic();
        backend_.musicOwner_ = nullptr;
    }
    music_ = false;
    // The channel stops before the chunk and samples it reads are released.
    Mix_HaltChannel(channel_);
    if (partial_) {
        Mix_FreeChunk(partial_);
        partial_ = nullptr;
    }
    rotated_.clear();
}

void MixerVoiceOutput::Pause() {
    if (OwnsMusic()) {
        Mix_PauseMusic();
    } else if (!music_) {
        Mix_Pause(channel_);
    }
}

void MixerVoiceOutput::Resume() {
    if (OwnsMusic()) {
        Mix_ResumeMusic();
    } else if (!music_) {
        Mix_Resume(channel_);
    }
}

void MixerVoiceOutput::SetVolume(float volume) {
    if (OwnsMusic()) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else if (!music_) {
        Mix_Volume(channel_, MixerVolume(volume));
    }
}

}  // namespace ec
