/*
 * Checks that an AudioSource starts, stops and reports its position in step with the engine's
 * frames. Timing scenarios are tables of steps: the test runs the engine to a step's frame,
 * performs one operation on a single source, and at once compares isPlaying and time. The
 * remaining tests cover field changes between frames, playing on awake for scene content and
 * copies, and operations called by message. Frames last 0.125 s, so expected positions are exact
 * multiples of it.
 */
#include <cctype>
#include <string>
#include <vector>

#include "engine/scene/time/Time.h"
#include "tests/engine/sound/SoundTest.h"

namespace ec::test {
namespace {

// One step of a timing scenario: once the engine has run `frame` frames (1/8 s each), do `op`
// (with `value`), then expect isPlaying and time.
struct Step {
    // Check does nothing but compare. ShortClip assigns the 0.25 s tone to the source, whereas
    // OneShot plays that tone beside the source's own clip.
    enum Op { Check, Play, Stop, Pause, UnPause, Seek, LoopOn, LoopOff, ShortClip, FreezeTime, OneShot };
    // Counted from the engine's start, not from the step before. Steps must be listed in rising
    // order, as the engine cannot run back; several may share a frame.
    int frame;
    Op op;
    // Read by Seek alone, as a position in seconds.
    float value;
    // The state expected right after the operation, before another frame runs.
    bool playing;
    float time;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// The source's clip is the 0.5 s tone (four frames) unless a step changes it.
const Scenario kScenarios[] = {
    {"stops at the clip's end",
     {{0, Step::Play, 0, true, 0},
      {2, Step::Check, 0, true, 0.25f},
      {3, Step::Check, 0, true, 0.375f},
      {4, Step::Check, 0, false, 0},
      {9, Step::Check, 0, false, 0}}},
    {"a looping clip wraps around",
     {{0, Step::LoopOn, 0, false, 0},
      {0, Step::Play, 0, true, 0},
      {5, Step::Check, 0, true, 0.125f},
      {41, Step::Check, 0, true, 0.125f}}},
    {"turning looping off lets the pass finish",
     {{0, Step::LoopOn, 0, false, 0},
      {0, Step::Play, 0, true, 0},
      {5, Step::LoopOff, 0, true, 0.125f},
      {7, Step::Check, 0, true, 0.375f},
      {8, Step::Check, 0, false, 0}}},
    {"pause holds the position across frames",
     {{0, Step::Play, 0, true, 0},
      {1, Step::Pause, 0, false, 0.125f},
      {10, Step::Check, 0, false, 0.125f},
      {10, Step::UnPause, 0, true, 0.125f},
      {12, Step::Check, 0, true, 0.375f},
      {13, Step::Check, 0, false, 0}}},
    {"stop ends it and the next play starts at 0",
     {{0, Step::Play, 0, true, 0},
      {2, Step::Stop, 0, false, 0},
      {3, Step::Play, 0, true, 0},
      {6, Step::Check, 0, true, 0.375f}}},
    {"seek while playing jumps",
     {{0, Step::Play, 0, true, 0}, {1, Step::Seek, 0.375f, true, 0.375f}, {2, Step::Check, 0, false, 0}}},
    {"seek while stopped sets where play starts",
     {{0, Step::Seek, 0.25f, false, 0.25f},
      {2, Step::Play, 0, true, 0.25f},
      {3, Step::Check, 0, true, 0.375f},
      {4, Step::Check, 0, false, 0}}},
    {"seek is clamped to the clip", {{0, Step::Seek, 7, false, 0.5f}, {0, Step::Seek, -1, false, 0}}},
    {"time scale 0 does not hold a sound",
     {{0, Step::FreezeTime, 0, false, 0},
      {0, Step::Play, 0, true, 0},
      {2, Step::Check, 0, true, 0.25f},
      {4, Step::Check, 0, false, 0}}},
    {"a new clip stops the source and plays on the next play",
     {{0, Step::Play, 0, true, 0},
      {1, Step::ShortClip, 0, false, 0},
      {2, Step::Play, 0, true, 0},
      {4, Step::Check, 0, false, 0}}},
    {"a one-shot leaves the source's own clip alone",
     {{0, Step::Play, 0, true, 0},
      {1, Step::OneShot, 0, true, 0.125f},
      {2, Step::Check, 0, true, 0.25f},
      {4, Step::Check, 0, false, 0}}},
};

// Each scenario runs as its own test with a new fixture, so no playing sound or frame count
// carries over to the next.
class AudioSourceTiming : public SoundTest, public ::testing::WithParamInterface<Scenario> {};

// Looping positions are the time since the start, less the whole passes: 41 frames are 5.125 s,
// which is ten passes of 0.5 s and 0.125 s of the next. With looping turned off at frame 5, the
// second pass still runs to its end at frame 8.
TEST_P(AudioSourceTiming, FollowsTheEngineFrames) {
    AudioSource& source = MakeSource(kHalfSecond);
    for (const Step& step : GetParam().steps) {
        // Comes before the operation, so that the operation falls between two frames and takes
        // effect from this frame's time.
        RunToFrame(step.frame);
        switch (step.op) {
            case Step::Check:
                break;
            case Step::Play:
                source.Play();
                break;
            case Step::Stop:
                source.Stop();
                break;
            case Step::Pause:
                source.Pause();
                break;
            case Step::UnPause:
                source.UnPause();
                break;
            case Step::Seek:
                // Out of range positions are expected to be clamped: 7 becomes the clip's length
                // of 0.5, and -1 becomes 0.
                source.SetTime(step.value);
                break;
            case Step::LoopOn:
                source.loop = true;
                break;
            case Step::LoopOff:
                source.loop = false;
                break;
            case Step::ShortClip:
                // Assigning the field is all that happens here; the source has to notice it by
                // itself and report that it is stopped at 0.
                source.clip = kQuarterSecond;
                break;
            case Step::FreezeTime:
                // Stops game time only. The sound must still advance by 0.125 s a frame.
                Time::SetTimeScale(0);
                break;
            case Step::OneShot:
                source.PlayOneShot(kQuarterSecond);
                break;
        }
        // Names the frame in a failure, since the same checks run for all steps.
        SCOPED_TRACE("frame " + std::to_string(step.frame));
        EXPECT_EQ(source.isPlaying(), step.playing);
        EXPECT_FLOAT_EQ(source.time(), step.time);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AudioSourceTiming, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "stops at the clip's end" becomes "stops_at_the_clip_s_end". The
                             // results must stay unique within the suite. The cast to unsigned
                             // char matters because isalnum is undefined for negative values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A field change made between two frames counts from the frame in which it was made, even when
// nothing asks the source anything until much later.
TEST_F(SoundTest, FieldChangesCountFromTheFrameTheyWereMadeIn) {
    AudioSource& source = MakeSource(kHalfSecond);
    source.loop = true;
    source.Play();
    RunToFrame(5);  // 0.125 s into the second pass
    source.loop = false;
    // The second pass should end at frame 8. A source that took the change into account only when
    // asked, at frame 20, would still be playing.
    RunToFrame(20);
    EXPECT_FALSE(source.isPlaying());
    // This play starts at frame 20 and would end at frame 24, so it is still running at frame 23.
    source.Play();
    RunToFrame(23);
    EXPECT_FALSE(source.loop);
    EXPECT_TRUE(source.isPlaying());
}

using AudioSourceLifecycle = SoundTest;

TEST_F(AudioSourceLifecycle, ContentSourcesPlayOnAwakeWhenTheyBecomeEnabled) {
    // Nothing calls Play after loading: sources that are enabled and set to play on awake must
    // have started already.
    harness_.LoadScene("sound/Radio.scene");
    auto source = [](const char* name) { return GameObject::Find(name)->GetComponent<AudioSource>(); };
    AudioSource& radio = *source("Radio");
    EXPECT_TRUE(radio.isPlaying());
    EXPECT_FALSE(source("Quiet radio")->isPlaying());

    AudioSource& looping = *source("Looping radio");
    EXPECT_TRUE(looping.isPlaying()) << "muted sources keep playing";
    EXPECT_TRUE(looping.loop);
    EXPECT_FLOAT_EQ(looping.volume, 0.5f);

    AudioSource& off = *source("Switched-off radio");
    // The call is dropped rather than remembered; the sound heard after SetEnabled comes from
    // playing on awake.
    off.Play();
    EXPECT_FALSE(off.isPlaying()) << "a disabled source does not play";
    off.SetEnabled(true);
    EXPECT_TRUE(off.isPlaying()) << "enabling it plays on awake";

    harness_.StepFrames(2);
    EXPECT_FLOAT_EQ(radio.time(), 0.25f);
    // Deactivating the object ends the sound instead of pausing it, so the 0.25 s already played
    // are lost.
    radio.gameObject().SetActive(false);
    EXPECT_FALSE(radio.isPlaying());
    radio.gameObject().SetActive(true);
    EXPECT_TRUE(radio.isPlaying());
    EXPECT_FLOAT_EQ(radio.time(), 0) << "it plays from the start again";
}

TEST_F(AudioSourceLifecycle, OperationsAreReachableByMessage) {
    AudioSource& source = MakeSource(kHalfSecond);
    source.gameObject().SendMessage("Play");
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SendMessage("Pause");
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SendMessage("UnPause");
    EXPECT_TRUE(source.isPlaying());
    // The file holds text, so the clip cannot be loaded. The failure is expected in the log, not
    // as an exception.
    source.gameObject().SendMessage("PlayOneShot", kNotASound);
    EXPECT_TRUE(harness_.log().Contains("audio clip sound/not_a_sound.wav"));
    source.gameObject().SendMessage("Stop");
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceLifecycle, ACopyPlaysItsOwnSound) {
    AudioSource& original = MakeSource(kHalfSecond, "Original");
    // Set after the original has already woken, so it stays silent. The copy wakes with the flag
    // set and starts at once.
    original.playOnAwake = true;
    original.volume = 0.25f;
    harness_.StepFrames(2);
    GameObject* copy = Object::Instantiate(original.gameObject());
    AudioSource& copied = *copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied.clip, kHalfSecond);
    EXPECT_FLOAT_EQ(copied.volume, 0.25f);
    EXPECT_TRUE(copied.isPlaying());
    EXPECT_FALSE(original.isPlaying());
    // Three frames give 0.375 s, counted from the moment of copying and not from the two frames
    // before it.
    harness_.StepFrames(3);
    EXPECT_FLOAT_EQ(copied.time(), 0.375f);
}

}  // namespace
}  // namespace ec::test
