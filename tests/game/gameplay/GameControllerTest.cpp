/*
 * Checks the course of an attempt: marks for saved deaths, game over, win, restart and pause.
 * Tests prepare the saved record where needed, load the level, and then act through the flow
 * controller, key presses or BreakEgg(). Many outcomes are read from log lines, which stand in for
 * the pages opening and closing. Timing is counted in steps of 0.02 s, and Press() uses up one
 * step itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/LayerMask.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

// Leaves LoadLevel() to each test, because two of them must fill in the saved record before the
// level reads it.
class GameControllerTest : public FlowFixture {
protected:
    // The egg breaks on a floor collider at `point`, as a contact of the physics step would tell it.
    void BreakEgg(ec::Vector2 point = {3, 0}) {
        // This collider only serves as the other side of the collision passed in below. The
        // handler is called directly, so play ends without a physics step.
        ec::GameObject& floor = World().CreateObject("Spike");
        floor.SetLayer(ec::LayerMask::NameToLayer("Floor"));
        floor.transform().SetPosition({-5, 20, 0});
        ec::Collider& other = floor.AddComponent<ec::BoxCollider2D>();
        ec::Collider& own = *Egg()->GetComponent<ec::Collider>();
        Egg()->GetComponent<EggController>()->OnCollisionEnter(
            ec::Collision(own, other, {{point, {0, 1}}}, {}));
    }

    // The X marks of the level, in creation order.
    std::vector<ec::SpriteRenderer*> Marks() {
        std::vector<ec::SpriteRenderer*> marks;
        for (ec::SpriteRenderer* renderer : ec::Object::FindObjectsOfType<ec::SpriteRenderer>())
            if (renderer->gameObject().name() == "X(Clone)") marks.push_back(renderer);
        return marks;
    }
};

TEST_F(GameControllerTest, SavedDeathsAreDrawnFadedInListOrder) {
    const std::vector<Point2> points = {{1, 1}, {2, 3}, {-4, 0.5f}, {8, 2}, {12, -1}};
    // Has to be set before loading, since the marks are drawn while the level starts.
    Level().deathPoints = points;
    LoadLevel();

    const std::vector<ec::SpriteRenderer*> marks = Marks();
    ASSERT_EQ(marks.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(marks[i]->transform().position().x, points[i].x);
        EXPECT_FLOAT_EQ(marks[i]->transform().position().y, points[i].y);
        EXPECT_FLOAT_EQ(marks[i]->color.a, GameController::xFactor);
        EXPECT_FLOAT_EQ(marks[i]->color.r, 1) << "only the alpha changes";
    }
    // The loop compares with the constant; this line pins its value, so changing the constant
    // fails here.
    EXPECT_FLOAT_EQ(GameController::xFactor, 0.25f);
    EXPECT_EQ(Flow().latestX.Get(), marks.back());
    // One fade for each of the five saved points.
    EXPECT_EQ(Log().Count("FADED THE X"), 5);
    EXPECT_TRUE(Log().Contains("Deaths Drawn"));
}

TEST_F(GameControllerTest, ALevelWithoutDeathsDrawsNoMarkAndFadesNothing) {
    LoadLevel();
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(Log().Contains("NO X TO FADE"));
    EXPECT_FALSE(Log().Contains("FADED THE X"));
    // Loading with an empty list did not try to fade at all. An explicit call without a mark only
    // logs the message.
    Flow().FadeX();
    EXPECT_TRUE(Log().Contains("NO X TO FADE :("));
}

TEST_F(GameControllerTest, GameOverOpensItsPageAfterOneSecondOfGameTimeStretchedByAPause) {
    LoadLevel();
    Hen().rightMovement = 1;
    BreakEgg();
    EXPECT_FALSE(Flow().active);
    EXPECT_EQ(Hen().rightMovement, 0) << "the hen's movement is cleared at once";

    Steps(45);  // 0.9 s
    EXPECT_FALSE(Log().Contains("GameOver_Panel opens"));
    Flow().Pause();
    // At time scale 0 these steps add nothing to the 0.9 s already waited.
    Steps(100);  // two seconds of real time, none of game time
    EXPECT_FALSE(Log().Contains("GameOver_Panel opens"));
    Flow().Unpause();
    // 48 counted steps make 0.96 s, just short of the second; the five steps after them make 1.06
    // s.
    Steps(3);
    EXPECT_FALSE(Log().Contains("GameOver_Panel opens"));
    Steps(5);
    EXPECT_EQ(Log().Count("GameOver_Panel opens"), 1);
}

TEST_F(GameControllerTest, RestartIsIgnoredDuringPlayAndAfterAWin) {
    LoadLevel();
    ec::GameObject* firstEgg = Egg();
    Press("R");
    EXPECT_FALSE(Log().Contains("Resetting activated"));
    // The same object is still there, so the key press did not replace the egg.
    EXPECT_EQ(Egg(), firstEgg);

    Flow().Win();
    EXPECT_TRUE(Log().Contains("Win_Panel opens"));
    // Both ways to restart are tried, and neither may undo the win.
    Flow().Restart();
    Flow().RestartRightHere();
    EXPECT_FALSE(Log().Contains("Resetting activated"));
    EXPECT_FALSE(Flow().active);
    EXPECT_TRUE(Flow().win);
}

TEST_F(GameControllerTest, RestartAfterAGameOverFadesTheXAndDropsAFreshEggOnTheHen) {
    LoadLevel();
    BreakEgg({3, 0});
    // Lets the frame end, so the broken egg is gone before the restart makes a new one.
    Steps(1);
    // Kept from before the restart, so the later alpha check is about this very mark and not a
    // newer one.
    ec::SpriteRenderer* mark = Flow().latestX.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->color.a, 1);
    // Moves the hen off its spawn point. A new egg near x 0 then shows that the hen was put back
    // before the egg was placed.
    Hen().transform().SetPosition({4, 0.5f, 0});

    Press("R");
    EXPECT_TRUE(Log().Contains("Resetting activated"));
    EXPECT_TRUE(Log().Contains("Reset function concluded"));
    EXPECT_TRUE(Flow().active);
    EXPECT_FLOAT_EQ(mark->color.a, 0.25f);
    EXPECT_EQ(ec::GameObject::FindWithTag("Shell"), nullptr) << "the broken-egg effect is cleared";

    ec::GameObject* egg = Egg();
    ASSERT_NE(egg, nullptr);
    EXPECT_NEAR(egg->transform().position().x, 0, 0.01) << "the hen is back at its spawn point";
    // Well above the hen's centre at about 0.5, so the egg drops onto it.
    EXPECT_GT(egg->transform().position().y, 1.5f);
    EXPECT_EQ(egg->GetComponent<EggController>()->player.Get(), &Hen());
    EXPECT_EQ(ec::GameObject::Find("Stein")->GetComponent<FlowResetProbe>()->resets, 1);
    EXPECT_TRUE(Log().Contains("GameOver_Panel closes"));

    // The page's wait still ends during the new attempt.
    Steps(60);
    // 62 steps (1.24 s) have passed since the break. The restart does not cancel the wait, so the
    // page still opens once, yet play goes on.
    EXPECT_EQ(Log().Count("GameOver_Panel opens"), 1);
    EXPECT_TRUE(Flow().active);
}

TEST_F(GameControllerTest, ASavedRespawnPointRestartsTheFirstAttemptThere) {
    // Set before loading, because the first frame already moves the hen there and runs a reset.
    Level().respawnPoint = {5, 0.5f};
    LoadLevel();
    EXPECT_TRUE(Flow().active);
    EXPECT_TRUE(Log().Contains("Reset function concluded"));
    EXPECT_NEAR(Hen().transform().position().x, 5, 0.01);
    ASSERT_NE(Egg(), nullptr);
    EXPECT_NEAR(Egg()->transform().position().x, 5, 0.01);
    EXPECT_EQ(ec::GameObject::Find("Stein")->GetComponent<FlowResetProbe>()->resets, 1)
        << "the controller collected its resettables before the hen's start";
}

TEST_F(GameControllerTest, RestartWithoutEggsHangsTheNewEggHiddenOnTheHen) {
    LoadLevel();
    BreakEgg();
    // The count has to be 0 before the restart, which is when it decides how the new egg appears.
    GameData::Instance().data->Eggs(0);
    Steps(1);
    Flow().RestartRightHere();
    ec::GameObject* egg = nullptr;
    // Looks among the hen's children, because the new egg must hang on the hen and not just exist
    // in the scene.
    for (ec::GameObject* child : Hen().gameObject().children())
        if (child->name() == "Egg") egg = child;
    ASSERT_NE(egg, nullptr);
    EXPECT_FALSE(egg->activeSelf());
    EXPECT_TRUE(Flow().active);
}

TEST_F(GameControllerTest, PauseTwiceStopsAndResumesGameTime) {
    LoadLevel();
    ec::GameObject& menu = *Flow().pauseMenu;
    Press("Escape");
    EXPECT_TRUE(Flow().paused);
    EXPECT_FLOAT_EQ(ec::Time::timeScale(), 0);
    EXPECT_TRUE(menu.activeSelf());
    const float pausedAt = ec::Time::time();
    Steps(10);
    EXPECT_FLOAT_EQ(ec::Time::time(), pausedAt);

    // Created while the game is paused, so its first record comes from the frame that resumes
    // play.
    FlowPauseProbe& probe = World().CreateObject("Probe").AddComponent<FlowPauseProbe>();
    Press("Escape");
    EXPECT_FLOAT_EQ(ec::Time::timeScale(), 1);
    EXPECT_FALSE(menu.activeSelf());
    ASSERT_FALSE(probe.seen.empty());
    EXPECT_TRUE(probe.seen.back()) << "later steps of the resuming frame still see the pause";
    Steps(1);
    EXPECT_FALSE(Flow().paused);
    // Two frames have run since the resuming key press, but only 0.02 s is added: the resuming
    // frame itself adds no game time.
    EXPECT_NEAR(ec::Time::time() - pausedAt, 0.02, 0.001) << "the resumed frame does not jump";
    EXPECT_TRUE(Log().Contains("Pausing"));
    EXPECT_TRUE(Log().Contains("Un-Pausing"));
}

}  // namespace
}  // namespace game::test
