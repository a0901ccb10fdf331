#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/async/Task.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Vector2.h"
#include "engine/scene/values/Vector3.h"
#include "engine/sound/AudioSource.h"

namespace game {

class GameController;

// The hen: walks and jumps on its physics body from the input facade's answers, knows whether it
// stands on a floor (with a grace period after leaving it), dies on hazards, advances its respawn
// point through spawn zones and comes back at the spawn point, where it fell, or at a thrown claw
// marker. Needs the GameController on the scene object "Game Controller", the progress record
// (GameData, with remote settings in place for the egg count) and, for the input, GameInput
// initialised. Main thread only.
class PlayerController : public ec::Component {
public:
    // Fields in declaration order; RegisterType lists those that content sets.
    float maxSpeed = 5;        // top walking speed (units/s)
    float accel = 10;          // below top speed the walking force is maxSpeed * accel
    float jumpSpeed = 6;       // least upward speed a jump gives
    float jumpCharity = 1;     // upward speed a jump adds to the current vertical speed
    float gracePeriod = 0.2f;  // seconds the hen still counts as standing after leaving the floor
    std::string walkLoop;      // footstep clip (content key)
    ec::Ref<ec::AudioSource> walkSource;
    float walkVol = 1;
    std::vector<std::string> jumpClips;  // one is picked at random per jump; content gives at least one
    ec::Ref<ec::AudioSource> jumpSource;
    float jumpVol = 1;
    std::vector<std::string> deathClips;  // picked from by Dismay; content gives at least one
    ec::Ref<ec::Rigidbody2D> rb2d;
    bool facingRight = true;
    ec::Ref<ec::Animator> animator;  // bool "Walking", state "NewHenIdle"; empty: no animation
    bool grounded = true;
    ec::Ref<GameController> gameController;
    std::string explosion;  // template key spawned where the hen dies; empty: none
    ec::Vector3 spawnHere;
    int rightMovement = 0;
    int leftMovement = 0;
    bool bounced = false;
    bool helpImDisabled = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const ec::Collision& collision) override;
    void OnCollisionStay(const ec::Collision& collision) override;
    void OnCollisionExit(const ec::Collision& collision) override;
    void OnTriggerEnter(ec::Collider& other) override;
    void OnTriggerExit(ec::Collider& other) override;

    void MoveRight() { rightMovement = 1; }
    void MoveLeft() { leftMovement = 1; }
    void StopRight() { rightMovement = 0; }
    void StopLeft() { leftMovement = 0; }
    void Jump();
    void UnGround() { grounded = false; }
    ec::Vector3 GetSpawnPoint() const { return spawnHere; }
    float GetHorizMovement() const;

    // Death and respawn.
    void Die();
    void Dismay();
    void Respawn();
    void RespawnRightHere();
    void RespawnAtJizhua();
    // Where the hen can drop in safely at or left of `startPos` (4 above the floor found), or
    // nothing after 200 unsafe positions 0.1 apart.
    std::optional<ec::Vector2> FindASafePosition(ec::Vector2 startPos) const;
    // False when a probe met a "FireHazard" collider or an object named "Killfloor", or met nothing.
    static bool IsHitSafe(const std::vector<ec::RaycastHit2D>& hits);
    // Starts the claw-marker throw and returns at once; the marker appears once its template is
    // loaded. Neither checks nor spends claws.
    void Throw();
    // Reveals `egg` (detached from its parent, where it then is) once an egg is owned again,
    // checking once per second of real time; stops when the hen is deactivated or destroyed.
    void CheckHaveEgg(ec::GameObject& egg);

    // Enters PlayerController in the component type table with its content fields and operations.
    static void RegisterType();

private:
    GameController& Flow() const;
    bool IsFootOnFloor(const ec::Collision& collision) const;
    void PlaceAt(ec::Vector3 position);
    void PlayRandom(const std::vector<std::string>& clips, const char* listName);
    ec::Task<void> ThrowMarker();
    ec::Task<void> RevealWhenEggOwned(ec::Ref<ec::GameObject> egg);

    // Layer numbers of the contact checks, from the project's layer names (-1: no such layer).
    int feetLayer_ = -1;
    int floorLayer_ = -1;
    int fauxFloorLayer_ = -1;
    int fireLayer_ = -1;
};

}  // namespace game
