/*
 * Moves the camera along x once per physics step. CalculateMovement turns the hen's step since
 * oldPlayerX into a wanted distance, and MoveCamera limits it to the walls before shifting camera
 * and background; ResetPosition goes through the same limits.
 */
#include "game/gameplay/CameraController.h"

#include <algorithm>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/gameplay/PlayerController.h"

namespace game {

float CameraController::PlayerX() const { return player->transform().position().x; }

void CameraController::Awake() {
    // Without this start value the first physics step would count the hen's whole distance from 0
    // as one step.
    if (player) oldPlayerX = PlayerX();
    cam = GetComponent<ec::Camera>();
}

void CameraController::FixedUpdate() {
    // A dead hen is inactive but still there; only a destroyed one stops the following.
    if (!player) return;
    MoveCamera(CalculateMovement());
    oldPlayerX = PlayerX();
}

float CameraController::CalculateMovement() {
    const float henX = PlayerX();
    const float cameraX = transform().position().x;
    const float henStep = henX - oldPlayerX;
    // Takes the smaller of the scaled step and the gap still to close. With ratio 1.5, buffer 2,
    // the hen at 10 after a step of 0.2 and the camera at 11, that is min(0.3, 1) = 0.3; with the
    // camera at 11.9 the gap of 0.1 wins, so it does not overshoot.
    if (henStep > 0) return std::min(henStep * cameraRatio, henX + facingRightBuffer - cameraX);
    // A hen standing still lands here too: the product is 0, so the camera holds its place unless
    // it is left of henX - facingLeftBuffer, in which case it moves there in one step.
    return std::max(henStep * cameraRatio, henX - facingLeftBuffer - cameraX);
}

void CameraController::MoveCamera(float distance) {
    const ec::Vector3 at = transform().position();
    // Screen x 0 is the view's left edge, so with the camera at 5 and that edge at -3, half is 8
    // and the camera stays at least 8 from each wall.
    const float leftEdge = cam->ScreenToWorldPoint({0, 0, 0}).x;
    const float half = at.x - leftEdge;
    if (at.x + distance < leftWall->transform().position().x + half)
        distance = leftWall->transform().position().x + half - at.x;
    // Applied last, so it wins when the level is narrower than the view.
    if (at.x + distance > rightWall->transform().position().x - half)
        distance = rightWall->transform().position().x - half - at.x;
    transform().SetPosition({at.x + distance, at.y, at.z});
    if (ec::GameObject* layer = background.Get()) {
        const ec::Vector3 back = layer->transform().position();
        // Uses the limited distance, so the background stops with the camera at a wall.
        layer->transform().SetPosition({back.x + distance * parallax, back.y, back.z});
    }
}

void CameraController::ResetPosition() {
    oldPlayerX = PlayerX();
    // Adding this to the camera's x gives the hen's x plus the buffer, before the wall limits
    // apply.
    MoveCamera(oldPlayerX - transform().position().x + facingRightBuffer);
    if (ec::Animator* animator = stageAnimator.Get()) animator->Play("CameraIdle");
}

void CameraController::Shake() {
    if (ec::Animator* animator = stageAnimator.Get()) animator->Play("CameraShake");
}

void CameraController::RegisterType() {
    ec::RegisterComponent<CameraController>("CameraController")
        .Field("player", &CameraController::player)
        .Field("facingRightBuffer", &CameraController::facingRightBuffer)
        .Field("facingLeftBuffer", &CameraController::facingLeftBuffer)
        .Field("cameraRatio", &CameraController::cameraRatio)
        .Field("background", &CameraController::background)
        .Field("leftWall", &CameraController::leftWall)
        .Field("rightWall", &CameraController::rightWall)
        .Field("stageAnimator", &CameraController::stageAnimator)
        .Operation("ResetPosition", &CameraController::ResetPosition)
        .Operation("Shake", &CameraController::Shake);
}

}  // namespace game
