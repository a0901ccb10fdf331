/*
 * Keeps a PlaybackTimeline and an optional output in step. Play, SetLoop and SetTime change the
 * timeline first and then call Restart, which reads the timeline to decide what should sound, so
 * that order matters. Time and IsPlaying ask the timeline alone.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace ec {

AudioVoice::AudioVoice(const AudioClock& clock, std::unique_ptr<VoiceOutput> output)
    : clock_(clock), output_(std::move(output)) {}

AudioVoice::~AudioVoice() = default;

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // The output may still be reading the old clip's bytes, and the next line can drop their last
    // reference.
    if (output_) output_->Stop();
    clip_ = std::move(clip);
    timeline_.SetLength(clip_ ? clip_->Length() : 0);
}

void AudioVoice::SetVolume(float volume) {
    // std::clamp lets NaN through, so NaN becomes silence here.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (output_) output_->SetVolume(volume_);
}

void AudioVoice::SetLoop(bool loop) {
    // Without this, setting the same value again would restart the sound.
    if (loop == timeline_.Loop()) return;
    timeline_.SetLoop(loop, clock_.Now());
    Restart();
}

void AudioVoice::Play() {
    if (!clip_) return;
    timeline_.Play(clock_.Now());
    Restart();
}

void AudioVoice::Stop() {
    timeline_.Stop();
    if (output_) output_->Stop();
}

void AudioVoice::Pause() {
    timeline_.Pause(clock_.Now());
    // Pausing a sound that has already ended leaves it stopped, not paused.
    if (output_ && timeline_.IsPaused()) output_->Pause();
}

void AudioVoice::UnPause() {
    if (!timeline_.IsPaused()) return;
    timeline_.UnPause(clock_.Now());
    if (output_) output_->Resume();
}

void AudioVoice::SetTime(double seconds) {
    timeline_.Seek(seconds, clock_.Now());
    Restart();
}

double AudioVoice::Time() const { return timeline_.Position(clock_.Now()); }

bool AudioVoice::IsPlaying() const { return timeline_.IsPlaying(clock_.Now()); }

void AudioVoice::Restart() {
    if (!output_ || !clip_) return;
    const double now = clock_.Now();
    if (!timeline_.IsPlaying(now) && !timeline_.IsPaused()) {
        output_->Stop();
        return;
    }
    output_->Start(clip_, timeline_.Position(now), timeline_.Loop(), volume_);
    // Start begins sounding at once, so a paused voice is held again at its new position.
    if (timeline_.IsPaused()) output_->Pause();
}

}  // namespace ec
