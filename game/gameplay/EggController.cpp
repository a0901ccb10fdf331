/*
 * Turns the egg's contacts into a lost attempt, a win or a bounce. Solid contacts outside the
 * hen's layers run the breaking sequence while play is active; trigger zones lead to Win or to a
 * message to the zone. The static GameController instance is asked whether play is active, while
 * the one found by name in Awake receives the outcome.
 */
#include "game/gameplay/EggController.h"

#include "engine/base/Log.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/GameData.h"
#include "game/core/SceneLookup.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void EggController::Awake() {
    gameController = SceneLookup::ComponentOn<GameController>("Game Controller");
    bounced = false;
}

void EggController::Start() { rb2d = GetComponent<ec::Rigidbody2D>(); }

// Rearms the bounce; without this the egg could send it only once after Awake.
void EggController::FixedUpdate() { bounced = false; }

bool EggController::IsHenLayer(int layer) {
    for (const char* name : {"Chicken", "Neck", "Cake", "Feet"})
        if (layer == ec::LayerMask::NameToLayer(name)) return true;
    return false;
}

void EggController::OnCollisionEnter(const ec::Collision& collision) {
    ec::GameObject* other = collision.gameObject();
    if (!other || IsHenLayer(other->layer())) return;
    GameController* flow = GameController::instance.Get();
    if (!flow || !flow->active) return;

    // A hen that is gone only costs the sound; the break itself must still end the attempt.
    if (PlayerController* hen = player.Get()) hen->Dismay();
    ec::Log::Info("egg is broken; heart is too - by " + other->name());
    ec::Object::Instantiate(*ec::Template::Load(explosion), transform().position(), transform().rotation());

    // A collision may carry no contact point; a default point then serves for both the mark and
    // the saved death point, and contact 0 is not read.
    const ec::Vector2 point = collision.contactCount() > 0 ? collision.GetContact(0).point : ec::Vector2{};
    ec::GameObject* mark = ec::Object::Instantiate(*ec::Template::Load(xmark), {point.x, point.y, 0}, 0);
    gameController->AddX(mark);
    ec::Log::Info("EGG is saving death");
    // Stored before GameOver, so the point is already in the level's save data when the game flow
    // takes over.
    GameData::Instance().GetCurrentLevelSaveData().deathPoints.push_back({point.x, point.y});
    gameController->GameOver();
    ec::Object::Destroy(&gameObject());
}

void EggController::OnTriggerEnter(ec::Collider& other) {
    ec::GameObject& zone = other.gameObject();
    if (zone.CompareTag("Finish")) gameController->Win();
    // When two cake zones are entered in the same step, the first sets the flag and the second is
    // skipped.
    if (!bounced && zone.CompareTag("Cake")) {
        zone.SendMessage("Bounce", ec::MessageArg(rb2d.Get()));
        bounced = true;
    }
}

void EggController::RegisterType() {
    ec::RegisterComponent<EggController>("EggController")
        .Field("player", &EggController::player)
        .AssetField("explosion", &EggController::explosion)
        .AssetField("xmark", &EggController::xmark);
}

}  // namespace game
