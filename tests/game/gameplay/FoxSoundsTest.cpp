/*
 * Checks that a fox's step plays one of its clips on a source that is silent until then.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/gameplay/FoxSounds.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

class FoxSoundsTest : public FlowFixture {};

TEST_F(FoxSoundsTest, AStepPlaysOneOfTheClipsAndNeedsOne) {
    FoxSounds& fox = World().CreateObject("Fox").AddComponent<FoxSounds>();
    fox.stepClips = {"sound/tone_quarter.wav", "sound/tone_half.wav"};
    Steps(1);
    ASSERT_TRUE(fox.stepSource);
    EXPECT_FLOAT_EQ(fox.stepSource->volume, 0.7f);
    EXPECT_FALSE(fox.stepSource->isPlaying());
    fox.Step();
    EXPECT_TRUE(fox.stepSource->isPlaying());
    // Either clip passes, as the choice between them is left to Step.
    EXPECT_TRUE(fox.stepSource->clip == fox.stepClips[0] || fox.stepSource->clip == fox.stepClips[1]);
    fox.stepClips.clear();
    // The source still holds the earlier clip, but an empty list throws instead of replaying it.
    EXPECT_THROW(fox.Step(), std::runtime_error);
}

}  // namespace
}  // namespace game::test
