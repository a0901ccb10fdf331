/*
 * Exercises the audio system itself rather than playback positions: clips that fail to load,
 * sources and systems destroyed in different orders, which system counts as current, and output
 * through a device. The tests swap or drop the fixture's system through audio_, whose destructor
 * path copes with it being gone already.
 */
#include <SDL.h>

#include <stdexcept>

#include "tests/engine/sound/SoundTest.h"

namespace ec::test {
namespace {

TEST_F(SoundTest, ClipsThatCannotBeLoadedAreLoggedOnceAndNotPlayed) {
    struct Case {
        const char* key;
        const char* logged;
    };
    const Case cases[] = {
        {kNotASound, "audio clip sound/not_a_sound.wav: neither WAV nor Ogg; it is not played"},
        {"sound/missing.wav",
         "content file \"sound/missing.wav\" is missing or unreadable; it is not played"},
        {"../outside.wav", "outside.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Three attempts on two sources share one bad key, and a single log entry is expected, so
        // a failure must be remembered for the clip rather than for the source.
        AudioSource& first = MakeSource(c.key, "First");
        AudioSource& second = MakeSource(c.key, "Second");
        first.Play();
        second.Play();
        first.PlayOneShot(c.key);
        harness_.StepFrames(1);
        EXPECT_FALSE(first.isPlaying());
        EXPECT_FALSE(second.isPlaying());
        EXPECT_EQ(harness_.log().Count(c.logged), 1);
    }
}

TEST_F(SoundTest, ASourceOutlivingItsSystemFallsSilent) {
    AudioSource& source = MakeSource(kHalfSecond);
    source.Play();
    source.PlayOneShot(kQuarterSecond);
    // The system goes away while a clip and a one-shot are still sounding; the source must neither
    // report playing nor reach for it afterwards.
    DropAudio();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    harness_.StepFrames(1);

    // Enabled again with no system, it says why it cannot sound.
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_TRUE(harness_.log().Contains("no audio system is running"));
    Object::DestroyNow(&source.gameObject());
}

TEST_F(SoundTest, SourcesDestroyedInAnyOrderLeaveTheSystemWorking) {
    AudioSource& first = MakeSource(kHalfSecond, "First");
    AudioSource& second = MakeSource(kHalfSecond, "Second");
    first.Play();
    second.Play();
    Object::Destroy(&first.gameObject());
    harness_.StepFrames(2);  // the memory is released at the end of the first frame
    EXPECT_TRUE(second.isPlaying());
    // Destroys just the component, at once and while it plays, in contrast to the deferred
    // destruction of a whole object above.
    Object::DestroyNow(&second);
    harness_.StepFrames(2);
    // Matches both "Error" and "error".
    EXPECT_EQ(harness_.log().Count("rror"), 0);
}

TEST_F(SoundTest, CurrentIsTheNewestLivingSystem) {
    EXPECT_EQ(&AudioSystem::Current(), audio_.get());
    {
        // Being constructed is enough to become current; it is never added to the engine. Leaving
        // the block destroys it and hands the role back.
        AudioSystem newer(AudioSystem::Output::Silent);
        EXPECT_EQ(&AudioSystem::Current(), &newer);
    }
    EXPECT_EQ(&AudioSystem::Current(), audio_.get());
    DropAudio();
    EXPECT_FALSE(AudioSystem::HasCurrent());
    EXPECT_THROW(AudioSystem::Current(), std::logic_error);
}

// The window backend times sounds exactly like the silent one (SDL's dummy driver stands in for a
// sound card; an SDL_AUDIODRIVER in the environment still wins).
TEST_F(SoundTest, TheDeviceOutputKeepsTheSameTiming) {
    // Also empties audio_, so the fixture's destructor later unhooks the replacement in the same
    // way.
    DropAudio();
    // Must come before the system is built, because SDL picks its driver when audio is
    // initialised.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio_ = std::make_unique<AudioSystem>(AudioSystem::Output::Device);
    harness_.engine().AddEventSource(*audio_);
    // Ends the test here if another backend was chosen, since the timing below would then say
    // nothing about the device output.
    ASSERT_EQ(audio_->backend().Name(), "SDL_mixer");
    AudioSource& source = MakeSource(kHalfSecond);
    source.Play();
    source.PlayOneShot(kQuarterSecond, 0.5f);
    RunToFrame(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
    RunToFrame(4);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace ec::test
