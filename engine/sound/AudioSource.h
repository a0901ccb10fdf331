#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/scene/objects/Component.h"

namespace ec {

class AudioSystem;

// A sound player on an object: one clip (a WAV or Ogg Vorbis content key) played with a volume,
// once or looping, plus any number of one-shot sounds on top. Timing follows AudioSystem's clock:
// unscaled time, so a source keeps playing at time scale 0 until it is paused.
//
// The fields are plain members, as in content; a change takes effect at the source's next
// operation or query, or at the start of the next frame, whichever comes first, and counts from
// the frame in which it was made. Setting `clip` to another key stops the source.
//
// Only an enabled source on an active object sounds: enabling it plays the clip when
// `playOnAwake` is set; disabling it (or deactivating its object) stops everything. Operations on
// a source that is not active and enabled do nothing, and its queries read as stopped. It needs a
// living AudioSystem when it becomes enabled (OnEnable throws std::logic_error otherwise).
// Main thread only.
class AudioSource : public Component {
public:
    std::string clip;         // content key; empty: no clip
    float volume = 1;         // 0..1 (clamped when applied)
    bool loop = false;        // play again from the start at the end
    bool playOnAwake = true;  // play whenever the source becomes enabled
    bool mute = false;        // keeps playing, silently

    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;

    // From the start, or from the position set with SetTime while stopped; a playing or paused
    // source starts over. Does nothing without a clip.
    void Play();
    // Plays `clipKey` once on top of the source's own clip, at volume × `volumeScale`; the source's
    // isPlaying and time do not change. Pause, UnPause and Stop act on one-shots too.
    void PlayOneShot(const std::string& clipKey, float volumeScale);
    void PlayOneShot(const std::string& clipKey) { PlayOneShot(clipKey, 1); }
    void Stop();
    // Holds the position; does nothing unless playing.
    void Pause();
    // Goes on from the held position; does nothing unless paused.
    void UnPause();

    // Position in the clip, seconds: 0 when stopped (or where the next Play starts, after SetTime).
    float time();
    // Seek, clamped to the clip: jumps while playing, moves the held position while paused, and
    // sets where the next Play starts while stopped.
    void SetTime(float seconds);
    // Playing the source's own clip (not paused, not ended).
    bool isPlaying();

    // Enters AudioSource in the component type table with its fields and operations.
    static void RegisterType();

private:
    friend class AudioSystem;

    struct OneShot {
        std::unique_ptr<AudioVoice> voice;
        float volumeScale = 1;
        bool held = false;  // paused by Pause while it played
    };

    // Brings the system's clock up to date and applies changed fields; false when not sounding.
    bool Prepare();
    void ApplyFields();
    void DropFinishedOneShots();
    // The system is going away: release every voice.
    void Detach();
    float EffectiveVolume() const;

    AudioSystem* system_ = nullptr;  // set while enabled
    std::unique_ptr<AudioVoice> voice_;
    std::vector<OneShot> oneShots_;
    std::string appliedClip_;   // the `clip` the voice holds
    float appliedVolume_ = -1;  // the volume the voices play at; -1: none yet
};

}  // namespace ec
