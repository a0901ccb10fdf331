#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace ec {

// What a backend does to make a voice audible. AudioVoice keeps the timing and calls these as its
// state changes; a silent voice has no output at all.
class VoiceOutput {
public:
    virtual ~VoiceOutput() = default;

    // Starts the clip `offset` seconds in, replacing whatever this output was playing.
    virtual void Start(const std::shared_ptr<const AudioClip>& clip, double offset, bool loop,
                       float volume) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // 0..1.
    virtual void SetVolume(float volume) = 0;
};

}  // namespace ec
