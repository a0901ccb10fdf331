#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/game/gameplay/PlayerFixture.h"
#include "tests/support/ContentRoots.h"

namespace game::test {
namespace {

// The game's own hen against the kinds of sides the levels have: a floor (top at y 0) with the
// level's floor friction, a tall wall whose right face is at x -2.5, and three 1 x 1 crates in a
// row with the level's crate friction (from x 2.5 to 5.5, tops at y 1, seams at 3.5 and 4.5).
class HenContactTest : public PlayerFixture {
protected:
    static constexpr float kCrateLeft = 2.5f;
    static constexpr float kCrateRight = 5.5f;
    static constexpr float kCrateTop = 1.0f;
    static constexpr float kStandingHeight = 0.5f;  // of the hen's centre above what it stands on

    HenContactTest() : PlayerFixture(ec::test::GameContent()) {
        Solid("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}, "Floor", 0.8f);
        Solid("Wall", {-3.0f, 3.0f}, {1.0f, 6.0f}, "Default", 0.4f);
        for (int crate = 0; crate < 3; ++crate)
            Solid("Crate", {kCrateLeft + 0.5f + static_cast<float>(crate), 0.5f}, {1.0f, 1.0f}, "Floor",
                  0.1f);
        MakeHen("Assets/MyGame/Prefabs/Hen.template", {0.0f, kStandingHeight});
    }

    void Solid(const std::string& name, ec::Vector2 centre, ec::Vector2 size, const std::string& layer,
               float friction) {
        MakeBox(name, centre, size, layer).GetComponent<ec::BoxCollider2D>()->SetFriction(friction);
    }

    void PlaceHen(ec::Vector2 at) {
        body().SetPosition(at);
        body().SetVelocity({0.0f, 0.0f});
    }

    // At rest with its feet on the floor or fully on the crates, not hanging on a side or a corner.
    void ExpectStandingOnSomething() {
        const ec::Vector2 at = body().position();
        EXPECT_NEAR(body().velocity().y, 0.0f, 0.05f) << "at " << at.x << ", " << at.y;
        const bool onFloor = std::fabs(at.y - kStandingHeight) < 0.05f;
        const bool onCrates = std::fabs(at.y - kCrateTop - kStandingHeight) < 0.05f &&
                              at.x > kCrateLeft - 0.1f && at.x < kCrateRight + 0.1f;
        EXPECT_TRUE(onFloor || onCrates) << "the hen hangs at " << at.x << ", " << at.y;
    }
};

TEST_F(HenContactTest, PressedIntoASideInTheAirTheHenDoesNotHang) {
    struct Case {
        const char* name;
        ec::Vector2 start;
        bool right;
        int heldSteps;  // then let go
    };
    // The hen's feet end 0.5 below its centre: these start it with its feet just below the crate
    // tops, its body above them, a little left of the crates.
    for (const Case& c : {Case{"feet 0.05 under the crate top, right held", {1.9f, 1.45f}, true, 75},
                          Case{"feet 0.1 under the crate top, right held", {1.9f, 1.4f}, true, 75},
                          Case{"feet 0.15 under the crate top, right held", {1.9f, 1.35f}, true, 75},
                          Case{"feet 0.2 under the crate top, right held", {1.9f, 1.3f}, true, 75},
                          Case{"feet 0.25 under the crate top, right held", {1.9f, 1.25f}, true, 75},
                          Case{"feet 0.1 under the crate top, let go", {1.9f, 1.4f}, true, 10},
                          Case{"feet 0.2 under the crate top, let go", {1.9f, 1.3f}, true, 10},
                          Case{"against the wall, left held", {-1.95f, 2.5f}, false, 75},
                          Case{"against the wall, let go", {-1.95f, 2.5f}, false, 10}}) {
        SCOPED_TRACE(c.name);
        PlaceHen(c.start);
        input().right = c.right;
        input().left = !c.right;
        Steps(c.heldSteps);
        input().right = input().left = false;
        Steps(75);
        ExpectStandingOnSomething();
    }
}

TEST_F(HenContactTest, AJumpIntoTheCratesDoesNotHang) {
    // Straight up from the floor left of the crates, Right pressed on the way up or down.
    for (int tenths = 5; tenths < 20; ++tenths) {
        const float startX = 0.1f * static_cast<float>(tenths);
        for (const int delay : {0, 4, 8, 12, 16, 20}) {
            SCOPED_TRACE("jump from x " + std::to_string(startX) + ", Right " + std::to_string(delay) +
                         " steps later");
            PlaceHen({startX, kStandingHeight});
            Steps(5);
            input().jump = true;
            Steps(1);
            input().jump = false;
            Steps(delay);
            input().right = true;
            Steps(20);
            input().right = false;
            Steps(100);
            ExpectStandingOnSomething();
        }
    }
}

TEST_F(HenContactTest, LandedOnTheCratesTheHenWalksAcrossTheSeams) {
    struct Case {
        float x;      // where it drops onto the crates from a little above them
        float speed;  // rightwards while dropping
    };
    for (const Case& c :
         {Case{2.7f, 0.0f}, Case{2.75f, 2.0f}, Case{2.9f, 5.0f}, Case{3.1f, 2.0f}, Case{3.5f, 2.0f}}) {
        SCOPED_TRACE("dropped at x " + std::to_string(c.x) + " moving " + std::to_string(c.speed));
        PlaceHen({c.x, kCrateTop + kStandingHeight + 0.3f});
        body().SetVelocity({c.speed, 0.0f});
        Steps(30);
        input().right = true;
        float furthest = body().position().x;
        for (int step = 0; step < 30; ++step) {
            Steps(1);
            furthest = std::max(furthest, body().position().x);
        }
        input().right = false;
        EXPECT_GT(furthest, kCrateLeft + 2.2f) << "stopped at " << body().position().x << " before a seam";
    }
}

}  // namespace
}  // namespace game::test
