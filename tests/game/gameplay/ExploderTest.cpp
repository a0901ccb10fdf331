/*
 * Checks that an exploder pushes its child pieces apart and plays its sound, once with a prefab
 * that has two pieces and once with a bare object. Both tests let the component act during
 * ordinary frame steps and then read its public fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/content/Template.h"
#include "game/gameplay/Exploder.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

class ExploderTest : public FlowFixture {
protected:
    ExploderTest() { LoadLevel(); }
};

TEST_F(ExploderTest, ScattersEachChildPieceAndPlaysTheBang) {
    ec::GameObject& burst =
        *ec::Object::Instantiate(*ec::Template::Load("gameplay/FlowBurst.prefab"), {-6, 4, 0}, 0);
    Steps(2);
    Exploder& exploder = *burst.GetComponent<Exploder>();
    ASSERT_EQ(exploder.pieces.size(), 2u);
    EXPECT_EQ(exploder.pieces[0]->gameObject().name(), "PieceA");
    // The direction is random, so only the length of each velocity can be compared.
    for (const ec::Ref<ec::Rigidbody2D>& piece : exploder.pieces) {
        const ec::Vector2 v = piece->velocity();
        // A push of `violence` for one 0.02 s step on a piece of mass 1, in a random direction.
        EXPECT_NEAR(std::hypot(v.x, v.y), exploder.violence * 0.02f / piece->mass(), 0.1);
    }
    ASSERT_TRUE(exploder.boomSource);
    EXPECT_EQ(exploder.boomSource->clip, "sound/tone_quarter.wav");
    EXPECT_TRUE(exploder.boomSource->isPlaying());
}

TEST_F(ExploderTest, WithoutChildrenItOnlyBangs) {
    ec::GameObject& lone = World().CreateObject("Lone");
    Exploder& exploder = lone.AddComponent<Exploder>();
    // Set before the first step, so the clip is in place when the component first runs.
    exploder.boomClip = "sound/tone_quarter.wav";
    Steps(1);
    EXPECT_TRUE(exploder.pieces.empty());
    // The test assigns no source; the exploder has one of its own after the step.
    EXPECT_TRUE(exploder.boomSource->isPlaying());
}

}  // namespace
}  // namespace game::test
