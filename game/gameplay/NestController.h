#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/physics2d/Collider.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"

namespace game {

// The goal nest. An object named "Egg" entering its trigger zone raises the safety net and makes
// the level winnable; once the ending part is then visible to a camera the game slows down
// (time scale 0.6, physics step 0.012 s, neither restored here) and the level is won, once per
// arrival of the egg.
class NestController : public ec::Component {
public:
    // The nest of the current level, set when it is created.
    static inline ec::Ref<NestController> instance;

    ec::Ref<ec::GameObject> safetyNet;
    ec::Ref<ec::Renderer> endingBit;
    bool winnable = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(ec::Collider& other) override;

    // Enters NestController in the component type table with its content fields.
    static void RegisterType();
};

}  // namespace game
