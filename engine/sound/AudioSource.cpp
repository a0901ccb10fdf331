/*
 * Plays one main voice and any number of overlapping one-shot voices for a component. Enabling
 * takes a voice from the current AudioSystem and joins it; a null system_ marks the source as
 * detached, and playback calls then do nothing. Those calls start with Prepare, which advances the
 * system and passes changed fields to the voices, so plain field writes take effect without
 * setters.
 */
#include "engine/sound/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/types/TypeBuilder.h"
#include "engine/sound/AudioSystem.h"

namespace ec {

AudioSource::~AudioSource() {
    if (system_) system_->Remove(*this);
}

void AudioSource::OnEnable() {
    AudioSystem& system = AudioSystem::Current();
    voice_ = system.backend().CreateVoice();
    appliedClip_.clear();
    // Outside the 0 to 1 range, so the first ApplyFields is sure to set the new voice's volume.
    appliedVolume_ = -1;
    system_ = &system;
    system.Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (!system_) return;
    system_->Remove(*this);
    Detach();
}

// Leaves the system's own list alone; OnDisable calls Remove first, while system_ is still set.
void AudioSource::Detach() {
    oneShots_.clear();
    voice_.reset();
    system_ = nullptr;
}

bool AudioSource::Prepare() {
    if (!system_) return false;
    system_->Advance();
    ApplyFields();
    return true;
}

// NaN is caught here because clamp would let it through, and it would then never compare equal to
// appliedVolume_.
float AudioSource::EffectiveVolume() const {
    return mute || std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::ApplyFields() {
    if (clip != appliedClip_) {
        appliedClip_ = clip;
        voice_->SetClip(clip.empty() ? nullptr : system_->Clip(clip));
    }
    voice_->SetLoop(loop);
    const float effective = EffectiveVolume();
    if (effective != appliedVolume_) {
        appliedVolume_ = effective;
        voice_->SetVolume(effective);
        // One-shots follow later volume changes: volume 0.5 with scale 0.4 plays at 0.2.
        for (OneShot& shot : oneShots_) shot.voice->SetVolume(effective * shot.volumeScale);
    }
}

void AudioSource::DropFinishedOneShots() {
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return !shot.held && !shot.voice->IsPlaying(); }),
        oneShots_.end());
}

void AudioSource::Play() {
    if (Prepare()) voice_->Play();
}

void AudioSource::PlayOneShot(const std::string& clipKey, float volumeScale) {
    if (!Prepare()) return;
    std::shared_ptr<const AudioClip> sound = system_->Clip(clipKey);
    if (!sound) return;
    OneShot shot{system_->backend().CreateVoice(), std::max(volumeScale, 0.0f)};
    shot.voice->SetClip(std::move(sound));
    // Prepare has just refreshed appliedVolume_, so it matches the current fields.
    shot.voice->SetVolume(appliedVolume_ * shot.volumeScale);
    shot.voice->Play();
    oneShots_.push_back(std::move(shot));
}

void AudioSource::Stop() {
    if (!Prepare()) return;
    voice_->Stop();
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!Prepare()) return;
    voice_->Pause();
    for (OneShot& shot : oneShots_) {
        // Holding a finished shot would keep it from being dropped.
        if (!shot.voice->IsPlaying()) continue;
        shot.voice->Pause();
        shot.held = true;
    }
}

void AudioSource::UnPause() {
    if (!Prepare()) return;
    voice_->UnPause();
    for (OneShot& shot : oneShots_) {
        if (!shot.held) continue;
        shot.voice->UnPause();
        shot.held = false;
    }
}

float AudioSource::time() { return Prepare() ? static_cast<float>(voice_->Time()) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (Prepare()) voice_->SetTime(seconds);
}

bool AudioSource::isPlaying() { return Prepare() && voice_->IsPlaying(); }

void AudioSource::RegisterType() {
    using OneShotCall = void (AudioSource::*)(const std::string&);
    // The cast picks the one-argument PlayOneShot, as an operation takes at most one argument.
    RegisterComponent<AudioSource>("AudioSource")
        .AssetField("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("PlayOneShot", static_cast<OneShotCall>(&AudioSource::PlayOneShot))
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace ec
