#pragma once

#include <string>

#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"

namespace game {

class GameController;
class PlayerController;

// The egg the hen carries. Touching a collider on any layer but the hen's ("Chicken", "Neck",
// "Cake", "Feet") while play runs breaks it: dismay sound, broken-egg effect, an opaque X mark at
// the contact point, the point saved as a death point of the level, then the game flow
// controller's game over and the egg's destruction. A "Finish" zone wins the level; a "Cake" zone
// gets the message "Bounce" with the egg's body, at most once per physics step.
class EggController : public ec::Component {
public:
    ec::Ref<PlayerController> player;
    std::string explosion;  // template key of the broken-egg effect
    std::string xmark;      // template key of the X mark (its root carries a SpriteRenderer)
    ec::Ref<GameController> gameController;
    bool bounced = false;
    ec::Ref<ec::Rigidbody2D> rb2d;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const ec::Collision& collision) override;
    void OnTriggerEnter(ec::Collider& other) override;

    // Enters EggController in the component type table with its content fields.
    static void RegisterType();

private:
    static bool IsHenLayer(int layer);
};

}  // namespace game
