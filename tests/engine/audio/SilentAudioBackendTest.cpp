/*
 * Checks the playback timing that the silent backend computes from a clock set by the test, with
 * no sound device involved. A table of scenarios drives one voice through timed operations and
 * compares its playing state and position after each. Two further tests cover clip changes, a
 * missing clip, volume limits and preload length.
 */
#include <gtest/gtest.h>

#include "TestSounds.h"
#include "engine/audio/SilentAudioBackend.h"

namespace ec {
namespace {

// One step of a timing scenario: at clock time `now`, do `op` (with `value`), then expect.
struct Step {
    // Seek alone reads the step's value; the other operations ignore it. Check does nothing, so it
    // observes the effect of time passing.
    enum Op { Check, Play, Stop, Pause, UnPause, Seek, LoopOn, LoopOff };
    // Absolute clock time in seconds, not a gap since the previous step.
    double now;
    Op op;
    double value;
    bool playing;
    // Expected position in the clip after the operation. It is 0 once a sound has ended, and a
    // looping sound reports the time within its current pass: 1.2 s after the start of a 0.5 s
    // clip it is 0.2.
    double time;
};

struct Scenario {
    const char* name;
    // Set before the first step; LoopOn and LoopOff can change it later.
    bool loop;
    std::vector<Step> steps;
};

// Clip length in every scenario: 0.5 s.
const Scenario kScenarios[] = {
    {"stops at the clip's end",
     false,
     {{10, Step::Play, 0, true, 0},
      {10.25, Step::Check, 0, true, 0.25},
      {10.499, Step::Check, 0, true, 0.499},
      {10.5, Step::Check, 0, false, 0},
      {12, Step::Check, 0, false, 0}}},
    {"loop keeps playing and wraps the time",
     true,
     {{0, Step::Play, 0, true, 0}, {1.2, Step::Check, 0, true, 0.2}, {100.1, Step::Check, 0, true, 0.1}}},
    {"pause holds the position",
     false,
     {{0, Step::Play, 0, true, 0},
      {0.2, Step::Pause, 0, false, 0.2},
      {5, Step::Check, 0, false, 0.2},
      {5, Step::UnPause, 0, true, 0.2},
      {5.2, Step::Check, 0, true, 0.4},
      {5.3, Step::Check, 0, false, 0}}},
    {"pause after the end does nothing",
     false,
     {{0, Step::Play, 0, true, 0}, {1, Step::Pause, 0, false, 0}, {1, Step::UnPause, 0, false, 0}}},
    {"seek while playing jumps",
     false,
     {{0, Step::Play, 0, true, 0},
      {0.1, Step::Seek, 0.4, true, 0.4},
      {0.15, Step::Check, 0, true, 0.45},
      {0.2, Step::Check, 0, false, 0}}},
    {"seek while stopped sets where Play starts",
     false,
     {{0, Step::Seek, 0.3, false, 0.3},
      {1, Step::Play, 0, true, 0.3},
      {1.1, Step::Check, 0, true, 0.4},
      {1.2, Step::Check, 0, false, 0},
      {2, Step::Play, 0, true, 0}}},
    {"seek while paused moves the held position",
     false,
     {{0, Step::Play, 0, true, 0},
      {0.1, Step::Pause, 0, false, 0.1},
      {0.2, Step::Seek, 0.35, false, 0.35},
      {3, Step::UnPause, 0, true, 0.35},
      {3.15, Step::Check, 0, false, 0}}},
    {"seek is clamped to the clip",
     false,
     {{0, Step::Seek, -4, false, 0},
      {0, Step::Seek, 9, false, 0.5},
      {0, Step::Stop, 0, false, 0},
      {0, Step::Play, 0, true, 0},
      {0.1, Step::Seek, 9, false, 0}}},
    {"seek past the end of a loop wraps",
     true,
     {{0, Step::Play, 0, true, 0}, {0.1, Step::Seek, 0.5, true, 0}, {0.2, Step::Check, 0, true, 0.1}}},
    {"play while paused starts over",
     true,
     {{0, Step::Play, 0, true, 0},
      {0.3, Step::Pause, 0, false, 0.3},
      {0.4, Step::Play, 0, true, 0},
      {0.45, Step::Check, 0, true, 0.05}}},
    {"stop rewinds",
     false,
     {{0, Step::Play, 0, true, 0}, {0.2, Step::Stop, 0, false, 0}, {0.3, Step::UnPause, 0, false, 0}}},
    {"ending a loop lets the current pass finish",
     true,
     {{0, Step::Play, 0, true, 0},
      {1.1, Step::LoopOff, 0, true, 0.1},
      {1.45, Step::Check, 0, true, 0.45},
      {1.5, Step::Check, 0, false, 0}}},
    {"looping a playing sound keeps its position",
     false,
     {{0, Step::Play, 0, true, 0}, {0.4, Step::LoopOn, 0, true, 0.4}, {0.7, Step::Check, 0, true, 0.2}}},
    {"looping an ended sound does not revive it",
     false,
     {{0, Step::Play, 0, true, 0}, {0.6, Step::LoopOn, 0, false, 0}, {0.7, Step::Check, 0, false, 0}}},
};

TEST(SilentAudioBackend, VoiceTimingFollowsTheClock) {
    const auto clip = AudioClip::Decode("half.wav", test::MakeWav(0.5));
    for (const Scenario& scenario : kScenarios) {
        // A new backend and voice for each scenario keep clock time and position from leaking
        // over; one scenario ends at 12 s and the next starts at 0.
        SilentAudioBackend backend;
        auto voice = backend.CreateVoice();
        voice->SetClip(clip);
        voice->SetLoop(scenario.loop);
        int index = 0;
        for (const Step& step : scenario.steps) {
            // The clock moves before the operation, so the operation acts on the position reached
            // by then. In the pause scenario, Play at 0 and Pause at 0.2 hold 0.2; UnPause at 5
            // leaves 0.3 s to play, so the sound has ended at 5.3.
            backend.SetNow(step.now);
            switch (step.op) {
                case Step::Check:
                    break;
                case Step::Play:
                    voice->Play();
                    break;
                case Step::Stop:
                    voice->Stop();
                    break;
                case Step::Pause:
                    voice->Pause();
                    break;
                case Step::UnPause:
                    voice->UnPause();
                    break;
                case Step::Seek:
                    voice->SetTime(step.value);
                    break;
                case Step::LoopOn:
                    voice->SetLoop(true);
                    break;
                case Step::LoopOff:
                    // Ending a loop must keep the current pass. With LoopOff at 1.1 the third
                    // pass, begun at 1.0, runs on to 1.5 and then stops.
                    voice->SetLoop(false);
                    break;
            }
            EXPECT_EQ(voice->IsPlaying(), step.playing) << scenario.name << ", step " << index;
            // Positions come from floating-point arithmetic on clock times, so an exact comparison
            // could fail on rounding alone.
            EXPECT_NEAR(voice->Time(), step.time, 1e-9) << scenario.name << ", step " << index;
            ++index;
        }
    }
}

TEST(SilentAudioBackend, ClipChangesStopAndNoClipNeverPlays) {
    SilentAudioBackend backend;
    auto voice = backend.CreateVoice();
    // With no clip set, Play must be harmless and leave the voice stopped.
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    voice->SetClip(AudioClip::Decode("a.wav", test::MakeWav(0.5)));
    voice->Play();
    backend.SetNow(0.1);
    // Replacing the clip 0.1 s into playback stops the voice and rewinds it, so the new clip does
    // not inherit the old position.
    voice->SetClip(AudioClip::Decode("b.wav", test::MakeWav(2)));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Time(), 0);
    voice->Play();
    // 1.4 s after Play the 0.5 s clip would have ended, so still playing shows that the new 2 s
    // length is in use.
    backend.SetNow(1.5);
    EXPECT_TRUE(voice->IsPlaying());
    // Clearing the clip returns the voice to the state where Play has no effect.
    voice->SetClip(nullptr);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(SilentAudioBackend, VolumeIsClampedAndPreloadGivesTheClipLength) {
    SilentAudioBackend backend;
    EXPECT_EQ(backend.Name(), "silent");
    auto voice = backend.CreateVoice();
    // NaN needs its own case because comparisons with it are false, so a simple range check can
    // let it through; here it must become 0.
    const std::vector<std::pair<float, float>> volumes = {{0.3f, 0.3f}, {-1, 0}, {7, 1}, {std::nanf(""), 0}};
    for (const auto& [given, kept] : volumes) {
        voice->SetVolume(given);
        // Exact equality works because a value in range is kept unchanged and the others become
        // exactly 0 or 1.
        EXPECT_EQ(voice->Volume(), kept) << given;
    }
    EXPECT_NEAR(backend.Preload(AudioClip::Decode("a.wav", test::MakeWav(0.75))), 0.75, 1e-3);
}

}  // namespace
}  // namespace ec
