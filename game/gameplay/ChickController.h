#pragma once

#include "engine/physics2d/Collision.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"

namespace game {

// A chick of the credits: once activated it runs right and stops at its target's x; `jumpDelay`
// seconds of game time after each "Jump" press (while the game is not paused) it jumps if it
// touches something, active or not.
class ChickController : public ec::Component {
public:
    ec::Ref<ec::GameObject> target;
    float speed = 8;
    float jumpSpeed = 6;
    float jumpDelay = 1;
    bool active = false;
    bool grounded = false;
    ec::Ref<ec::Rigidbody2D> rb2d;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionStay(const ec::Collision& collision) override;
    void OnCollisionExit(const ec::Collision& collision) override;

    void Activate() { active = true; }
    void Jump();

    // Enters ChickController in the component type table with its content fields and operations.
    static void RegisterType();
};

}  // namespace game
