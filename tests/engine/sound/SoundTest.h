#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/sound/AudioSource.h"
#include "engine/sound/AudioSystem.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {

// Clips of tests/fixtures/sound: 8-bit mono PCM tones of 0.5 s and 0.25 s, and a text file.
inline const char* const kHalfSecond = "sound/tone_half.wav";
inline const char* const kQuarterSecond = "sound/tone_quarter.wav";
inline const char* const kNotASound = "sound/not_a_sound.wav";

// A headless engine with frames of 1/8 s (exact in binary, so clip ends fall on frames: the 0.5 s
// tone lasts four frames) and an audio system hooked into its frames.
class SoundTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    SoundTest() : harness_(FixtureContent(), kFrame) {
        audio_ = std::make_unique<AudioSystem>(AudioSystem::Output::Silent);
        harness_.engine().AddEventSource(*audio_);
    }
    ~SoundTest() override { DropAudio(); }

    void DropAudio() {
        if (!audio_) return;
        harness_.engine().RemoveEventSource(*audio_);
        audio_.reset();
    }

    // A new object with a source of `clip` that does not play by itself.
    AudioSource& MakeSource(const char* clip, const std::string& name = "Speaker") {
        AudioSource& source = harness_.world().CreateObject(name).AddComponent<AudioSource>();
        source.clip = clip;
        source.playOnAwake = false;
        return source;
    }

    // Steps until the engine has run `frame` frames in all.
    void RunToFrame(int frame) {
        while (harness_.engine().time().frameCount() < frame) harness_.StepFrames(1);
    }

    EngineHarness harness_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace ec::test
