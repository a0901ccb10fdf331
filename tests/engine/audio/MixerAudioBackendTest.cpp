#include <SDL.h>
#include <gtest/gtest.h>

#include "TestSounds.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"

namespace ec {
namespace {

// SDL's dummy driver stands in for a sound card; an SDL_AUDIODRIVER in the environment still wins.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
};

TEST_F(MixerAudioBackendTest, LoadsAGeneratedWavAndReportsItsLength) {
    MixerAudioBackend backend;
    EXPECT_EQ(backend.Name(), "SDL_mixer");
    const auto clip = AudioClip::Decode("beep.wav", test::MakeWav(0.5, 8000, 1));
    // Resampled to the device rate, the length stays within a few device samples.
    EXPECT_NEAR(backend.Preload(clip), 0.5, 0.001);
}

TEST_F(MixerAudioBackendTest, VoicesPlayPauseAndStopOnTheMixer) {
    MixerAudioBackend backend;
    // Seconds long, well under the music length: the real mixer plays it while the test looks, even
    // on a loaded machine.
    const auto clip = AudioClip::Decode("beep.wav", test::MakeWav(6.0));
    auto first = backend.CreateVoice();
    auto second = backend.CreateVoice();
    first->SetClip(clip);
    second->SetClip(clip);
    second->SetLoop(true);
    first->Play();
    second->SetTime(1.0);  // a partial, looping start
    second->Play();
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 2);
    first->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    first->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    first->SetTime(2.0);  // a partial start that plays once
    EXPECT_EQ(Mix_Playing(-1), 2);
    first->Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    second.reset();  // a destroyed voice falls silent
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioBackendTest, LongClipsStreamAsMusicOneAtATime) {
    MixerAudioBackend backend;
    const auto song = AudioClip::Decode("song.wav", test::MakeWav(MixerAudioBackend::kMusicSeconds, 4000));
    EXPECT_NEAR(backend.Preload(song), MixerAudioBackend::kMusicSeconds, 0.01);
    auto first = backend.CreateVoice();
    auto second = backend.CreateVoice();
    first->SetClip(song);
    second->SetClip(song);
    first->SetTime(4);
    first->Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
    second->Play();  // takes the stream over
    first->Stop();   // so this leaves it alone
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(first->IsPlaying() == false && second->IsPlaying());
    second->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    second->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerAudioBackendTest, UndecodableClipIsLoggedOnceAndKeepsItsTiming) {
    LogCapture log;
    MixerAudioBackend backend;
    // Right page structure, no real Vorbis data: the clip reads, the decoder refuses it.
    const auto clip = AudioClip::Decode("broken.ogg", test::MakeOggShape(44100, 44100));
    auto voice = backend.CreateVoice();
    voice->SetClip(clip);
    voice->Play();
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(log.Count("audio clip broken.ogg cannot be decoded"), 1);
    backend.SetNow(1);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(MixerAudioBackendTest, OpenFallsBackToSilenceWithOneLogLine) {
    {
        auto backend = AudioBackend::Open();
        EXPECT_EQ(backend->Name(), "SDL_mixer");
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    LogCapture log;
    auto backend = AudioBackend::Open();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    EXPECT_EQ(backend->Name(), "silent");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("sounds are silent")) << log.Lines()[0];
}

}  // namespace
}  // namespace ec
