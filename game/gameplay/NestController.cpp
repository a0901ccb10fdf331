/*
 * Decides when the level is won, in two stages joined by `winnable`: the egg's arrival sets it,
 * and Update then waits for the ending part to be seen before it calls GameController's Win.
 */
#include "game/gameplay/NestController.h"

#include "engine/base/Log.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/gameplay/GameController.h"

namespace game {

void NestController::Awake() { instance = this; }

void NestController::Start() {
    if (ec::GameObject* net = safetyNet.Get()) net->SetActive(false);
    winnable = false;
}

void NestController::OnTriggerEnter(ec::Collider& other) {
    const std::string& name = other.gameObject().name();
    ec::Log::Info("NEST MET A " + name);
    // Only the object's name counts, not its tag.
    if (name != "Egg") return;
    if (ec::GameObject* net = safetyNet.Get()) net->SetActive(true);
    winnable = true;
}

void NestController::Update() {
    if (!winnable) return;
    const ec::Renderer* ending = endingBit.Get();
    // Without an ending part the level is never won.
    if (!ending || !ending->isVisible()) return;
    ec::Log::Info("Game Ending");
    ec::Time::SetTimeScale(0.6f);
    // At scale 0.6 a step of 0.012 s of game time takes 0.012 / 0.6 = 0.02 s of real time.
    ec::Time::SetFixedDeltaTime(0.012f);
    GameController::instance->Win();
    // Without this, Win would run again in every frame in which the ending part is visible.
    winnable = false;
}

void NestController::RegisterType() {
    ec::RegisterComponent<NestController>("NestController")
        .Field("safetyNet", &NestController::safetyNet)
        .Field("endingBit", &NestController::endingBit);
}

}  // namespace game
