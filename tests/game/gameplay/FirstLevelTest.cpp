#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animator/Animator.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Transform.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/ShippedGameTest.h"
#include "tests/game/input/InputTest.h"

namespace game {

namespace {

// The shipped first level on the game's own content, run as the program runs it after the boot:
// physics, graphics and silent sound hooked into the frames, the touch input installed and the
// level's keyboard bridge turning keys into the touch buttons' bus events.
class FirstLevelTest : public game::test::ShippedGameTest {
protected:
    FirstLevelTest() : ShippedGameTest(Drawing::On) {
        harness().LoadScene("Assets/MyGame/Scenes/Level1.scene");
    }

    // Throws with the missing name instead of returning null, so callers can use the result
    // without a check.
    ec::GameObject& Object(const std::string& name) {
        ec::GameObject* object = ec::GameObject::Find(name);
        if (!object) throw std::runtime_error("the level has no \"" + name + "\"");
        return *object;
    }
    PlayerController& Hen() { return *Object("Chicken").GetComponent<PlayerController>(); }

    // The egg rests on the hen's back: above its body, between its tail and its neck.
    void ExpectEggCarried() {
        // The limits are relative to the hen: with the hen at y = 0.5 the egg has to be between
        // 0.8 and 1.3, and less than 0.6 to either side.
        const ec::Vector3 hen = Object("Chicken").transform().position();
        const ec::Vector3 egg = Object("Egg").transform().position();
        EXPECT_GT(egg.y - hen.y, 0.3f);
        EXPECT_LT(egg.y - hen.y, 0.8f);
        EXPECT_LT(std::fabs(egg.x - hen.x), 0.6f);
    }

    void ExpectNoErrors() {
        // Matches lower-case "error" anywhere in a line and reports each such line as its own
        // failure.
        for (const std::string& line : harness().log().Lines())
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
};

TEST_F(FirstLevelTest, HenSettlesOnTheFloorWithTheEggOnItsBack) {
    Frames(120);
    PlayerController& hen = Hen();
    EXPECT_TRUE(hen.grounded);
    EXPECT_LT(std::fabs(hen.rb2d->velocity().x), 0.05f);
    EXPECT_LT(std::fabs(hen.rb2d->velocity().y), 0.05f);
    EXPECT_NEAR(hen.transform().position().y, 0.5f, 0.05f);
    ExpectEggCarried();
    ExpectNoErrors();
}

TEST_F(FirstLevelTest, HoldingRightWalksTheHenRightCarryingTheEgg) {
    Frames(60);
    // Taken after the hen has settled, so the distance walked is not mixed up with its landing.
    const float startX = Hen().transform().position().x;
    Key("Right", true);
    Frames(60);
    PlayerController& hen = Hen();
    EXPECT_GT(hen.transform().position().x, startX + 2);
    EXPECT_GT(hen.rb2d->velocity().x, 3.0f);
    EXPECT_TRUE(hen.facingRight);
    EXPECT_TRUE(hen.animator->GetBool("Walking"));
    ExpectEggCarried();
    Key("Right", false);
    // Gives the hen time to slow down after the key is released; it may still creep at less than
    // 0.5.
    Frames(60);
    EXPECT_LT(std::fabs(Hen().rb2d->velocity().x), 0.5f);
    EXPECT_FALSE(Hen().animator->GetBool("Walking"));
    ExpectNoErrors();
}

}  // namespace

}  // namespace game
