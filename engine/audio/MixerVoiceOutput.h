#pragma once

#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/VoiceOutput.h"

namespace ec {

class MixerAudioBackend;

// A voice's sound on its own SDL_mixer channel, or on the music stream for long clips.
// A start part-way into a chunk plays a view of the decoded samples from that point; a looping one
// plays the samples rotated to begin there, which loops exactly like the clip.
class MixerVoiceOutput : public VoiceOutput {
public:
    MixerVoiceOutput(MixerAudioBackend& backend, int channel);
    ~MixerVoiceOutput() override;
    MixerVoiceOutput(const MixerVoiceOutput&) = delete;
    MixerVoiceOutput& operator=(const MixerVoiceOutput&) = delete;

    void Start(const std::shared_ptr<const AudioClip>& clip, double offset, bool loop, float volume) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void SetVolume(float volume) override;

private:
    bool OwnsMusic() const;
    void StartChunk(Mix_Chunk* chunk, double offset, bool loop);

    MixerAudioBackend& backend_;
    int channel_;
    bool music_ = false;            // the last Start went to the music stream
    Mix_Chunk* partial_ = nullptr;  // a chunk made for a start part-way in; the samples are not its own
    std::vector<Uint8> rotated_;    // samples of a looping partial start
};

}  // namespace ec
