#pragma once

#include "engine/animator/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"

namespace game {

class PlayerController;

// The level camera ("Main Camera"): scrolls along x after the hen, settling `facingRightBuffer`
// ahead of it when it walks right and at most `facingLeftBuffer` behind it, moving up to
// `cameraRatio` times the hen's own step while it catches up, never showing anything beyond the
// walls, and carrying the background along with `parallax`. Base of the chase and credits cameras,
// which replace the per-step following.
class CameraController : public ec::Component {
public:
    // Share of the camera's movement applied to the background.
    static inline float parallax = 0.8f;

    ec::Ref<PlayerController> player;
    float facingRightBuffer = 2;
    float facingLeftBuffer = 0;
    float cameraRatio = 1.5f;
    ec::Ref<ec::GameObject> background;
    ec::Ref<ec::GameObject> leftWall;
    ec::Ref<ec::GameObject> rightWall;
    float oldPlayerX = 0;
    ec::Ref<ec::Camera> cam;
    ec::Ref<ec::Animator> stageAnimator;  // states "CameraIdle" and "CameraShake"

    void Awake() override;
    void FixedUpdate() override;

    // The x movement the camera wants in this physics step.
    virtual float CalculateMovement();
    // Moves camera and background by `distance` along x, keeping the view within the walls.
    void MoveCamera(float distance);
    // Snaps the camera `facingRightBuffer` ahead of the hen (message "ResetPosition").
    virtual void ResetPosition();
    void Shake();

    // Enters CameraController in the component type table with its content fields and operations.
    static void RegisterType();

protected:
    float PlayerX() const;
};

}  // namespace game
