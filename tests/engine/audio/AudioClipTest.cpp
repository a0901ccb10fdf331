/*
 * Checks that decoding recognises WAV and Ogg data, derives the clip length from it, and rejects
 * malformed bytes with a message naming the clip. Inputs are built in memory by the test sound
 * helpers, so no sound files are needed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSounds.h"
#include "engine/audio/AudioClip.h"

namespace ec {
namespace {

TEST(AudioClip, WavLengthComesFromItsSamples) {
    const std::vector<std::tuple<double, int, int>> cases = {
        {0.5, 8000, 1}, {1.25, 22050, 2}, {0.01, 44100, 1}};
    for (const auto& [seconds, rate, channels] : cases) {
        const auto clip = AudioClip::Decode("beep.wav", test::MakeWav(seconds, rate, channels));
        EXPECT_EQ(clip->Format(), AudioFormat::Wav);
        // A clip holds whole samples, so its length may differ from the requested seconds by up to
        // one sample period, for example 0.000125 s at 8000 Hz.
        EXPECT_NEAR(clip->Length(), seconds, 1.0 / rate) << seconds << " s at " << rate;
        EXPECT_EQ(clip->Key(), "beep.wav");
    }
}

TEST(AudioClip, OggLengthIsTheLastGranuleOverTheRate) {
    // The last granule is 44100 * 3 / 2 = 66150, which over a rate of 44100 gives 1.5 s.
    const auto clip = AudioClip::Decode("song.ogg", test::MakeOggShape(44100, 44100 * 3 / 2));
    EXPECT_EQ(clip->Format(), AudioFormat::Ogg);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
}

TEST(AudioClip, BadBytesAreRefusedNamingTheKey) {
    const std::string ogg = test::MakeOggShape(44100, 1000);
    // A well-formed stream, used below with its last five bytes cut off so that its final page is
    // incomplete.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "neither WAV nor Ogg"},
        {"ID3 mp3 bytes", "neither WAV nor Ogg"},
        {"RIFF\x04\0\0\0WAVE", "x.snd: "},
        {ogg.substr(0, ogg.size() - 5), "damaged Ogg page at byte"},
        {test::OggPage(0, 0, "\x01opus and more bytes here"), "not Vorbis"},
        {test::OggPage(0, 0, test::VorbisIdentification(0)), "without a sample rate"},
        {test::OggPage(0, 0, test::VorbisIdentification(44100)), "has no audio"},
    };
    for (const auto& [bytes, expected] : cases) {
        try {
            AudioClip::Decode("x.snd", bytes);
            // Reached only when Decode did not throw. ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted a clip expected to fail with " << expected;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // rfind with position 0 can match only at the start, so this demands the prefix there
            // and not just somewhere in the message.
            EXPECT_EQ(message.rfind("audio clip x.snd: ", 0), 0u) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace ec
