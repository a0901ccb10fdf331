/*
 * Checks keyframe tracks and animation clips through their public calls. Tracks are built directly
 * from time and value pairs, while clips are parsed from inline JSON under a made-up file name,
 * which the error messages must repeat. The parsed clips are then sampled at a time, asked to map
 * play time to clip time, or asked for the events that a step of play time crosses. Most of the
 * tests walk a table of cases, and the failure text names the time, interval or JSON of the case
 * that broke.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "tests/engine/animation/AnimationTestHelpers.h"

namespace ec {
namespace {

using test::Operations;

TEST(KeyframeTrackTest, InterpolatesLinearlyAndHoldsTheEndKeysOutside) {
    const KeyframeTrack track({{0.5f, 0}, {1.5f, 10}, {2.5f, 4}});
    // Time 1 lies halfway from 0 to 10 and gives 5; time 2 lies halfway from 10 to 4 and gives 7.
    // Times -1 and 9 fall outside the keys and hold the nearest end value instead of
    // extrapolating.
    const struct {
        float time, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 0}, {1, 5}, {1.5f, 10}, {2, 7}, {2.5f, 4}, {9, 4}};
    // The second argument is the value for a track without keys. -99 is far from every expected
    // result, so a track that wrongly fell back to it would show.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(track.Evaluate(c.time, -99), c.value) << "at " << c.time;
    EXPECT_FLOAT_EQ(KeyframeTrack().Evaluate(1, 3), 3) << "an empty track gives the neutral value";
}

TEST(AnimationClipTest, SamplesEveryTrackAndLeavesUnkeyedOnesNeutral) {
    const AnimationClip clip = AnimationClip::Parse(R"({
        "length": 1,
        "tracks": {
            "positionY": [{"time": 0.25, "value": 2}, {"time": 0.75, "value": 4}],
            "rotation": [{"time": 0, "value": -90}, {"time": 1, "value": 90}],
            "scaleX": [{"time": 0.5, "value": 3}]
        }})",
                                                    "Bob.anim");
    // At 0.5 the position is halfway between its keys at 0.25 and 0.75, giving 3, and the rotation
    // is halfway from -90 to 90, giving 0. At 0 and 1 the position holds its end keys, and the
    // single scaleX key applies at every time.
    const struct {
        float time, positionY, rotation, scaleX;
    } cases[] = {{0, 2, -90, 3}, {0.5f, 3, 0, 3}, {1, 4, 90, 3}};
    for (const auto& c : cases) {
        const AnimationPose pose = clip.Sample(c.time);
        EXPECT_FLOAT_EQ(pose.positionY, c.positionY) << "at " << c.time;
        EXPECT_FLOAT_EQ(pose.rotation, c.rotation) << "at " << c.time;
        EXPECT_FLOAT_EQ(pose.scaleX, c.scaleX) << "at " << c.time;
        // These tracks are not in the clip. Neutral is 0 for a position but 1 for a scale, so that
        // an unkeyed scale leaves the size alone.
        EXPECT_FLOAT_EQ(pose.positionX, 0);
        EXPECT_FLOAT_EQ(pose.scaleY, 1);
        EXPECT_EQ(pose.sprite, "") << "no sprite frames: the renderer keeps its sprite";
    }
}

TEST(AnimationClipTest, ShowsTheLastSpriteFrameAtOrBeforeTheTime) {
    const AnimationClip clip = AnimationClip::Parse(R"({
        "length": 1,
        "sprites": [{"time": 0.1, "sprite": "a.svg"}, {"time": 0.3, "sprite": "b.svg"}, {"time": 0.6, "sprite": "c.svg"}]
        })",
                                                    "Walk.anim");
    // Time 0 comes before the first frame at 0.1 and still shows that frame, so a clip with
    // sprites has no blank lead-in. A frame takes over exactly at its own time: 0.29 shows b's
    // predecessor, 0.3 shows b.
    const struct {
        float time;
        const char* sprite;
    } cases[] = {{0, "a.svg"},     {0.1f, "a.svg"}, {0.29f, "a.svg"}, {0.3f, "b.svg"},
                 {0.59f, "b.svg"}, {0.6f, "c.svg"}, {1, "c.svg"}};
    for (const auto& c : cases) EXPECT_EQ(clip.Sample(c.time).sprite, c.sprite) << "at " << c.time;
}

TEST(AnimationClipTest, LocalTimeWrapsWhenLoopingAndHoldsTheEndOtherwise) {
    const AnimationClip looping = AnimationClip::Parse(R"({"length": 0.5, "loop": true})", "a.anim");
    const AnimationClip once = AnimationClip::Parse(R"({"length": 0.5})", "b.anim");
    // Play time 1.75 is three whole loops of 0.5 with 0.25 left over. At exactly 0.5 the looping
    // clip is back at 0, while the one-shot clip stays at its length.
    const struct {
        double playTime;
        float looping, once;
    } cases[] = {{0, 0, 0}, {0.25, 0.25f, 0.25f}, {0.5, 0, 0.5f}, {1.75, 0.25f, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(looping.LocalTime(c.playTime), c.looping) << "at " << c.playTime;
        EXPECT_FLOAT_EQ(once.LocalTime(c.playTime), c.once) << "at " << c.playTime;
    }
}

TEST(AnimationClipTest, CollectsEachEventOncePerCrossing) {
    // One event list serves both clips, with events on the two ends and in the middle, so only the
    // loop flag can cause a difference.
    const char* events = R"("events": [{"time": 0, "operation": "Start"}, {"time": 0.5, "operation": "Mid"},
                                        {"time": 1, "operation": "End"}])";
    const AnimationClip once =
        AnimationClip::Parse(std::string(R"({"length": 1, )") + events + "}", "once.anim");
    const AnimationClip looping =
        AnimationClip::Parse(std::string(R"({"length": 1, "loop": true, )") + events + "}", "loop.anim");
    // A step covers the times after `from` up to and including `to`; `fromInclusive` adds `from`
    // itself. Back-to-back steps thus report an event on their shared boundary once: the looping
    // step from 1 to 1.4 leaves out the Start that the step ending at 1 reported.
    const struct {
        const AnimationClip* clip;
        double from, to;
        bool fromInclusive;
        std::vector<std::string> expected;
    } cases[] = {
        {&once, 0, 0.5, true, {"Start", "Mid"}},
        {&once, 0, 0.5, false, {"Mid"}},
        {&once, 0.5, 0.7, false, {}},
        {&once, 0.7, 3, false, {"End"}},
        {&once, 1, 5, false, {}},  // a one-shot clip fires once, then holds
        {&looping, 0.4, 0.6, false, {"Mid"}},
        // The end of one loop and the start of the next are one moment: both fire, end first.
        {&looping, 0.6, 1, false, {"End", "Start"}},
        {&looping, 0, 2.6, true, {"Start", "Mid", "End", "Start", "Mid", "End", "Start", "Mid"}},
        {&looping, 1, 1.4, false, {}},
    };
    for (const auto& c : cases) {
        std::vector<AnimationEvent> out;
        c.clip->CollectEvents(c.from, c.to, c.fromInclusive, out);
        EXPECT_EQ(Operations(out), c.expected)
            << (c.clip == &once ? "once" : "looping") << " (" << c.from << ", " << c.to << "]";
    }
}

TEST(AnimationClipTest, ReportsAtMostTheLatestLoopsOfAVeryLongStep) {
    const AnimationClip clip = AnimationClip::Parse(
        R"({"length": 1, "loop": true, "events": [{"time": 0.5, "operation": "Step"}]})", "Walk.anim");
    std::vector<AnimationEvent> out;
    // The step crosses the event 1,000,001 times, at 0.5, 1.5 and so on up to 1000000.5. With one
    // event per loop, the number of reported events equals the number of loops kept by the cap.
    clip.CollectEvents(0, 1e6 + 0.75, true, out);
    EXPECT_EQ(out.size(), static_cast<size_t>(AnimationClip::kMaxLoopsPerCollect));
}

TEST(AnimationClipTest, ReadsEventArgumentsOfEachKind) {
    const AnimationClip clip = AnimationClip::Parse(R"({"length": 1, "events": [
        {"time": 0.9, "operation": "SetTarget", "string": "Menu"},
        {"time": 0.2, "operation": "Step"},
        {"time": 0.2, "operation": "Hop", "int": 3},
        {"time": 0.5, "operation": "Volume", "float": 0.5}]})",
                                                    "Ending.anim");
    const std::vector<AnimationEvent>& events = clip.Events();
    // Step and Hop share time 0.2 and must keep their file order, which needs a stable sort. The
    // assertion stops the test here on a mismatch, because the lines below index four events.
    ASSERT_EQ(Operations(events), (std::vector<std::string>{"Step", "Hop", "Volume", "SetTarget"}))
        << "sorted by time, file order among equal times";
    // An event without an argument key holds std::monostate. The std::get calls below throw if the
    // argument was stored as another kind.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[0].argument));
    EXPECT_EQ(std::get<int>(events[1].argument), 3);
    EXPECT_FLOAT_EQ(std::get<float>(events[2].argument), 0.5f);
    EXPECT_EQ(std::get<std::string>(events[3].argument), "Menu");
    EXPECT_FLOAT_EQ(events[3].time, 0.9f);
}

TEST(AnimationClipTest, LoadErrorsNameTheFileAndPlace) {
    // Each text breaks one rule, and the message gives the path to the spot with indexes from 0:
    // two sprites at 0.5 put the blame on sprites[1].time, the later one.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"length": 1,)", "Walk.anim: not JSON"},
        {R"([1])", "Walk.anim: expected an object"},
        {R"({"loop": true})", "Walk.anim: length: missing"},
        {R"({"length": "1"})", "Walk.anim: length: expected a number"},
        {R"({"length": 0})", "Walk.anim: length: expected a length above 0 seconds"},
        {R"({"length": 1, "speed": 2})", "Walk.anim: speed: unknown key"},
        {R"({"length": 1, "loop": 1})", "Walk.anim: loop: expected true or false"},
        {R"({"length": 1, "sprites": {}})", "Walk.anim: sprites: expected a list"},
        {R"({"length": 1, "sprites": [{"time": 0.5, "sprite": "a"}, {"time": 0.5, "sprite": "b"}]})",
         "Walk.anim: sprites[1].time: times must rise"},
        {R"({"length": 1, "sprites": [{"time": 0, "sprite": 3}]})",
         "Walk.anim: sprites[0].sprite: expected a text"},
        {R"({"length": 1, "tracks": {"size": []}})", "Walk.anim: tracks.size: unknown key"},
        {R"({"length": 1, "tracks": {"rotation": []}})",
         "Walk.anim: tracks.rotation: expected at least one key"},
        {R"({"length": 1, "tracks": {"rotation": [{"time": 0}]}})",
         "Walk.anim: tracks.rotation[0].value: missing"},
        {R"({"length": 1, "tracks": {"scaleX": [{"time": -0.1, "value": 1}]}})",
         "Walk.anim: tracks.scaleX[0].time: expected a time from 0 to the clip length"},
        {R"({"length": 1, "events": [{"time": 2, "operation": "Step"}]})",
         "Walk.anim: events[0].time: expected a time from 0 to the clip length"},
        {R"({"length": 1, "events": [{"time": 0, "operation": ""}]})",
         "Walk.anim: events[0].operation: expected a text"},
        {R"({"length": 1, "events": [{"time": 0, "operation": "Hop", "int": 1.5}]})",
         "Walk.anim: events[0].int: expected a whole number"},
        {R"({"length": 1, "events": [{"time": 0, "operation": "Hop", "int": 1, "string": "x"}]})",
         "Walk.anim: events[0]: at most one of"},
    };
    // Messages are matched as a part of the error text, so a case may give just its beginning. The
    // JSON itself labels the failing case.
    for (const auto& c : cases)
        test::ExpectError([&] { AnimationClip::Parse(c.text, "Walk.anim"); }, c.message, c.text);
}

}  // namespace
}  // namespace ec
