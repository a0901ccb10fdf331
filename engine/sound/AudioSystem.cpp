/*
 * Keeps the sound clock in step with engine frames and shares decoded clips among the sources.
 * Living systems are linked through `previous_`, with the newest in `current`. The frame hook and
 * the sources both reach the clock through Advance, which hands over field changes, moves the
 * backend's time and then clears ended one-shots.
 */
#include "engine/sound/AudioSystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/ContentFiles.h"
#include "engine/base/Log.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/time/TimeState.h"
#include "engine/sound/AudioSource.h"

namespace ec {
namespace {

AudioSystem* current = nullptr;

std::unique_ptr<AudioBackend> OpenBackend(AudioSystem::Output output) {
    if (output == AudioSystem::Output::Device) return AudioBackend::Open();
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem(Output output)
    : backend_(OpenBackend(output)), time_(*EngineContext::Current().time), previous_(current) {
    AudioSource::RegisterType();
    current = this;
}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) source->Detach();
    sources_.clear();
    if (current == this) current = previous_;
}

AudioSystem& AudioSystem::Current() {
    if (!current) throw std::logic_error("no audio system is running");
    return *current;
}

bool AudioSystem::HasCurrent() { return current != nullptr; }

void AudioSystem::DeliverEvents() { Advance(); }

void AudioSystem::Advance() {
    const int frame = time_.frameCount();
    // `frame_` starts at -1, so the first call runs even in frame 0.
    if (frame == frame_) return;
    frame_ = frame;
    // Fields go first, while the backend still stands at the earlier time, so that a change counts
    // from the frame that made it; one-shots come last because the new time is what ends them.
    for (AudioSource* source : sources_) source->ApplyFields();
    backend_->SetNow(time_.unscaledTimeAsDouble());
    for (AudioSource* source : sources_) source->DropFinishedOneShots();
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(const std::string& key) {
    if (const auto found = clips_.find(key); found != clips_.end()) return found->second;
    std::shared_ptr<const AudioClip> loaded;
    try {
        loaded = AudioClip::Decode(key, ContentFiles::ReadText(key));
    } catch (const std::exception& error) {
        Log::Error(std::string(error.what()) + "; it is not played");
    }
    // A failed load is stored as null, so later requests for the key return from the map without
    // reading or logging again.
    clips_.emplace(key, loaded);
    return loaded;
}

void AudioSystem::Add(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Remove(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

}  // namespace ec
