/*
 * Checks how the camera follows the hen through fixed physics steps in a loaded level. Walking
 * right, the camera gains on the hen until it leads by 2 units; walking left, it falls back until
 * it is centred on her. The view stays between the walls at -10 and 60, and the background moves
 * by a fraction of the camera's travel. Tests place hen and camera, then use Walk to record the
 * camera's move in each step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animator/Animator.h"
#include "tests/game/gameplay/FlowFixture.h"

namespace game::test {
namespace {

// The fixture camera shows 10 units from bottom to top on a 4:3 output: half its width is 20/3.
constexpr float kHalfWidth = 20.0f / 3.0f;

class CameraControllerTest : public FlowFixture {
protected:
    CameraControllerTest() {
        LoadLevel();
        camera = ec::GameObject::Find("Main Camera")->GetComponent<CameraController>();
        hen = &Hen().gameObject();
        // The egg would fall and break when the hen is moved away under it.
        ec::Object::DestroyNow(Egg());
    }

    float CameraX() const { return camera->transform().position().x; }
    float BackgroundX() const { return camera->background->transform().position().x; }

    void PlaceCamera(float x) {
        const ec::Vector3 at = camera->transform().position();
        camera->transform().SetPosition({x, at.y, at.z});
    }
    // This moves the physics body. The transform follows in the next step, which is why callers
    // run Steps(1) before relying on the hen's position.
    void PlaceHen(float x) { hen->GetComponent<ec::Rigidbody2D>()->SetPosition({x, 0.5f}); }

    // Moves the hen by `step` before each of `count` physics steps; the camera's move in each step.
    std::vector<float> Walk(float step, int count) {
        std::vector<float> moves;
        for (int i = 0; i < count; ++i) {
            // The new place is worked out from the transform, so it builds on the position that
            // the previous step brought over.
            PlaceHen(hen->transform().position().x + step);
            const float before = CameraX();
            Steps(1);
            moves.push_back(CameraX() - before);
        }
        return moves;
    }

    CameraController* camera = nullptr;
    ec::GameObject* hen = nullptr;
};

TEST_F(CameraControllerTest, WalkingRightTheCameraCatchesUpThenLeadsByTheBuffer) {
    PlaceHen(10);
    Steps(1);
    PlaceCamera(10);
    // The hen moves 0.1 and the camera 0.15 a step, so the lead grows by 0.05 and reaches 2 after
    // 40 steps. Steps 39 and 40 are left unchecked because rounding decides which of them makes
    // the change.
    const std::vector<float> moves = Walk(0.1f, 50);
    for (int i = 0; i < 39; ++i) EXPECT_NEAR(moves[i], 0.15f, 1e-4) << "step " << i;
    for (int i = 41; i < 50; ++i) EXPECT_NEAR(moves[i], 0.1f, 1e-4) << "step " << i;
    EXPECT_NEAR(CameraX() - hen->transform().position().x, 2, 1e-3);
}

TEST_F(CameraControllerTest, StandingStillKeepsTheLeadAndWalkingLeftRecentresOnTheHen) {
    PlaceHen(10);
    Steps(1);
    PlaceCamera(12);
    for (float move : Walk(0, 10)) EXPECT_FLOAT_EQ(move, 0);

    // The lead of 2 shrinks by 0.05 a step and is gone after 40 steps. For the remaining 20 the
    // camera stays on the hen.
    const std::vector<float> moves = Walk(-0.1f, 60);
    for (int i = 0; i < 39; ++i) EXPECT_NEAR(moves[i], -0.15f, 1e-4) << "step " << i;
    EXPECT_NEAR(CameraX(), hen->transform().position().x, 1e-3);
}

TEST_F(CameraControllerTest, TheViewStopsAtTheWallsAndTheBackgroundWithIt) {
    PlaceHen(-3);
    Steps(1);
    PlaceCamera(-3);
    const float backgroundBefore = BackgroundX();
    // The hen walks 4 units to -7, but the camera stops at -10 + 20/3, about -3.33. It has moved
    // only a third of a unit, and the background's shift is measured against that and not against
    // the hen's walk.
    Walk(-0.1f, 40);
    EXPECT_NEAR(CameraX(), -10 + kHalfWidth, 1e-4) << "the view's left edge is on the left wall";
    EXPECT_NEAR(BackgroundX() - backgroundBefore, (CameraX() + 3) * CameraController::parallax, 1e-3);

    // A move far past the level is cut off at 60 - 20/3, about 53.33.
    camera->MoveCamera(500);
    EXPECT_NEAR(CameraX(), 60 - kHalfWidth, 1e-3) << "the view's right edge is on the right wall";
}

TEST_F(CameraControllerTest, ResetJumpsAheadOfTheHenWithinTheWallsAndEndsTheShake) {
    ec::Animator& stage = *camera->stageAnimator;
    camera->Shake();
    EXPECT_TRUE(stage.IsInState("CameraShake"));

    PlaceHen(30);
    Steps(1);
    // Body and transform are both set because no physics step runs before ResetPosition to bring
    // them together.
    hen->GetComponent<ec::Rigidbody2D>()->SetPosition({-8, 0.5f});
    hen->transform().SetPosition({-8, 0.5f, 0});
    camera->ResetPosition();
    // The hen at -8 plus the lead of 2 would put the camera at -6, but the left wall holds it at
    // about -3.33.
    EXPECT_NEAR(CameraX(), -10 + kHalfWidth, 1e-4);
    // The remembered position must be the new one. If 30 were kept, the next step would take the
    // jump for a long walk to the left.
    EXPECT_FLOAT_EQ(camera->oldPlayerX, -8);
    EXPECT_TRUE(stage.IsInState("CameraIdle"));

    hen->transform().SetPosition({20, 0.5f, 0});
    hen->GetComponent<ec::Rigidbody2D>()->SetPosition({20, 0.5f});
    camera->ResetPosition();
    // Far from both walls the full lead applies: 20 + 2 = 22.
    EXPECT_NEAR(CameraX(), 22, 1e-4);
}

TEST_F(CameraControllerTest, ADeadHenStillPullsALaggingCamera) {
    PlaceHen(10);
    Steps(1);
    PlaceCamera(7);
    // The hen is switched off but her position still counts. The gap of 3 closes in a single step
    // instead of at walking pace, and five more steps change nothing.
    hen->SetActive(false);
    Steps(1);
    EXPECT_NEAR(CameraX(), 10, 1e-4) << "standing still, the camera jumps to the hen at once";
    Steps(5);
    EXPECT_NEAR(CameraX(), 10, 1e-4);
}

}  // namespace
}  // namespace game::test
