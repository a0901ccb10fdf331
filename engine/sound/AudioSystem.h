#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/time/FrameHooks.h"

namespace ec {

class AudioSource;
class TimeState;

// The sound of one engine: owns the audio backend, feeds its clock from the engine's unscaled time
// and loads clips by content key for the AudioSource components.
//
// Sounds follow unscaled time, so they keep playing at time scale 0 (a game pause) unless a source
// is paused explicitly; headless runs are reproducible because the clock moves only with the
// engine's frames. The host constructs it after the Engine and adds it with
// Engine::AddEventSource, so that field changes and the clock reach the backend at the start of
// every frame (sources also bring the clock up to date themselves, whatever the order of frame
// hooks). Making a system registers AudioSource in the type table. The newest living system is
// Current(). Main thread only.
class AudioSystem : public FrameEventSource {
public:
    enum class Output {
        Silent,  // nothing is heard, with the same timing: headless runs and tests
        Device,  // SDL_mixer; falls back to silent (one warning line) when no device opens
    };

    // Binds to the running engine's time; throws std::logic_error when no engine runs.
    explicit AudioSystem(Output output);
    // Sources still enabled lose their voices and stay silent.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Throws std::logic_error when none lives.
    static AudioSystem& Current();
    static bool HasCurrent();

    AudioBackend& backend() { return *backend_; }

    // Frame step 1: Advance().
    void DeliverEvents() override;
    // Once per engine frame (later calls in the same frame do nothing): applies the fields the
    // sources' owners changed during the last frame at the time they were changed, then moves the
    // clock to the engine's unscaled time and lets finished one-shot sounds go.
    void Advance();

    // The clip of a content key, read and decoded on first use (synchronously: the clips are short
    // sounds) and kept for the system's life. A key that cannot be read or decoded logs one error
    // line, the first time, and gives null: the sound is not played and the game goes on.
    std::shared_ptr<const AudioClip> Clip(const std::string& key);

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    std::unique_ptr<AudioBackend> backend_;
    const TimeState& time_;
    AudioSystem* previous_;
    std::vector<AudioSource*> sources_;  // enabled sources, in the order they were enabled
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;  // null: could not be loaded
    int frame_ = -1;                                                 // engine frame of the last Advance
};

}  // namespace ec
