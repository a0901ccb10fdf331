#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClock.h"
#include "engine/audio/PlaybackTimeline.h"
#include "engine/audio/VoiceOutput.h"

namespace ec {

// One sound source: a clip played with a volume, once or looping. Its timing (IsPlaying, Time)
// follows the backend's clock through PlaybackTimeline, the same for every backend; the output, if
// any, makes it heard. Made by AudioBackend::CreateVoice and must not outlive that backend.
// Main thread only.
class AudioVoice {
public:
    // `output` may be null: the voice is silent but keeps the same timing.
    AudioVoice(const AudioClock& clock, std::unique_ptr<VoiceOutput> output);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Stops the voice; null clears the clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    // Clamped to 0..1.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    void SetLoop(bool loop);
    bool Loop() const { return timeline_.Loop(); }

    // See PlaybackTimeline for each operation's meaning. Play without a clip does nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Seek, in seconds.
    void SetTime(double seconds);
    double Time() const;
    bool IsPlaying() const;

private:
    // Makes the output match a playing or paused timeline at its current position.
    void Restart();

    const AudioClock& clock_;
    std::shared_ptr<const AudioClip> clip_;  // declared before output_: released after it stops
    std::unique_ptr<VoiceOutput> output_;
    PlaybackTimeline timeline_;
    float volume_ = 1;
};

}  // namespace ec
