/*
 * Drives one chick's body: FixedUpdate runs it towards its target once activated, and Update turns
 * a button press into a delayed Jump. The collision callbacks keep grounded, which decides whether
 * that Jump has an effect.
 */
#include "game/gameplay/ChickController.h"

#include "engine/input/Input.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/gameplay/GameController.h"

namespace game {

void ChickController::Start() {
    // Start clears the flag, so an Activate counts only once Start has run.
    active = false;
    grounded = false;
    rb2d = GetComponent<ec::Rigidbody2D>();
}

void ChickController::FixedUpdate() {
    if (!active) return;
    // Sets x alone and passes y through, so falling and jumping go on while the chick runs.
    rb2d->SetVelocity({speed, rb2d->velocity().y});
    const ec::Vector3 at = transform().position();
    const float stopX = target->transform().position().x;
    if (at.x > stopX) transform().SetPosition({stopX, at.y, at.z});
}

void ChickController::Update() {
    const GameController* flow = GameController::instance.Get();
    if (flow && flow->paused) return;
    // Ground contact is tested in Jump, so it matters when the delay ends and not at the press.
    if (ec::Input::Current().GetButtonDown("Jump")) Invoke("Jump", jumpDelay);
}

void ChickController::Jump() {
    if (!grounded) return;
    // Cleared at once, so another delayed Jump does nothing until a contact sets it again.
    grounded = false;
    rb2d->SetVelocity({rb2d->velocity().x, jumpSpeed});
}

void ChickController::OnCollisionStay(const ec::Collision&) { grounded = true; }

void ChickController::OnCollisionExit(const ec::Collision&) { grounded = false; }

void ChickController::RegisterType() {
    ec::RegisterComponent<ChickController>("ChickController")
        .Field("target", &ChickController::target)
        .Field("speed", &ChickController::speed)
        .Field("jumpSpeed", &ChickController::jumpSpeed)
        .Field("jumpDelay", &ChickController::jumpDelay)
        .Operation("Activate", &ChickController::Activate)
        .Operation("Jump", &ChickController::Jump);
}

}  // namespace game
