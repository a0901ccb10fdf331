/*
 * Moves the hen and brings it back after a death. FixedUpdate turns the two movement flags into
 * force on the body, Update handles jumping and throwing, and the contact handlers keep
 * `grounded`, the spawn point and the disabled state up to date. The respawn methods choose a
 * position in different ways, falling back from one to the next, and all finish in PlaceAt, which
 * restores the state a new attempt needs. Awake finds the GameController that most of the other
 * methods ask for the play state, so it has to run first.
 */
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "engine/async/DelayWait.h"
#include "engine/async/StartTask.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Collision.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Transform.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/GameData.h"
#include "game/core/GameLoader.h"
#include "game/core/SceneLookup.h"
#include "game/gameplay/GameController.h"
#include "game/input/GameInput.h"

namespace game {

namespace {

// The safe-position search: boxes 1 x 0.5 dropped from 8 above the tried point for 20 units,
// tried 0.1 apart going left, at most 200 times; the hen drops in 4 above the floor found.
constexpr ec::Vector2 kProbeSize{1.0f, 0.5f};
constexpr float kProbeRise = 8.0f;
// Boxes 1 wide and 1 apart touch edge to edge, so the three probes together cover 3 units, from
// 1.5 left to 1.5 right of the tried point.
constexpr float kProbeSpacing = 1.0f;
// Measured from the raised start: a box that begins 8 above the point ends at most 12 below it.
constexpr float kProbeDistance = 20.0f;
constexpr float kSearchStep = 0.1f;
// 200 tries 0.1 apart reach 19.9 units to the left of the start.
constexpr int kSearchTries = 200;
constexpr float kDropHeight = 4.0f;
// A claw marker's safe spot is looked for from this far above it.
constexpr float kMarkerRise = 2.0f;
// A thrown marker pops up and spins (degrees per second).
constexpr ec::Vector2 kThrowVelocity{0.0f, 2.0f};
constexpr float kThrowSpin = 100.0f;
constexpr int kEggCheckMilliseconds = 1000;

// Shortest text that reads back as the same float ("10", "3.5").
std::string Number(float value) {
    // The shortest form of a float is far below 32 characters, so the conversion cannot run out of
    // room.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Throws rather than answering 0 when no record is loaded, so that missing data is not taken for
// having no eggs.
int OwnedEggs() {
    GameData& progress = GameData::Instance();
    if (!progress.data) throw std::logic_error("PlayerController: the progress record is not loaded");
    return progress.data->Eggs();
}

InputBase& Input() {
    InputBase* input = GameInput::Instance()._input.get();
    if (input == nullptr) throw std::logic_error("PlayerController: GameInput has no input installed");
    return *input;
}

bool HasRoast() { return ec::GameObject::FindWithTag("Roast") != nullptr; }

}  // namespace

// Walking and jumping get a source each, so a jump sound does not replace the footstep clip. The
// walk clip is fixed here, while the jump source gets its clip at each play.
void PlayerController::Awake() {
    ec::AudioSource& walk = gameObject().AddComponent<ec::AudioSource>();
    walk.clip = walkLoop;
    walk.playOnAwake = false;
    // FixedUpdate starts the clip again whenever it has run out, so the footsteps end by
    // themselves once the hen stops.
    walk.loop = false;
    walk.volume = walkVol;
    walkSource = &walk;
    ec::AudioSource& jump = gameObject().AddComponent<ec::AudioSource>();
    jump.playOnAwake = false;
    jump.loop = false;
    jump.volume = jumpVol;
    jumpSource = &jump;
    gameController = SceneLookup::ComponentOn<GameController>("Game Controller");
    // Resolved once: the contact handlers run for every touching collider in every physics step.
    feetLayer_ = ec::LayerMask::NameToLayer("Feet");
    floorLayer_ = ec::LayerMask::NameToLayer("Floor");
    fauxFloorLayer_ = ec::LayerMask::NameToLayer("FauxFloor");
    fireLayer_ = ec::LayerMask::NameToLayer("FireHazard");
    rightMovement = 0;
    leftMovement = 0;
}

// Settles where the hen begins. The credits and a scene without a controller keep its place in the
// scene; otherwise the level's saved respawn point decides.
void PlayerController::Start() {
    rb2d = GetComponent<ec::Rigidbody2D>();
    facingRight = true;
    grounded = true;
    bounced = false;
    helpImDisabled = false;
    spawnHere = transform().position();
    if (!gameController || gameController->credits) return;
    LevelSaveData& level = GameData::Instance().GetCurrentLevelSaveData();
    // A default Point2 counts as nothing saved yet. The hen's place in the scene then becomes the
    // first respawn point, and no restart is needed.
    if (level.respawnPoint == Point2{}) {
        ec::Log::Info("Saving DEFAULT respawn point");
        level.respawnPoint = {spawnHere.x, spawnHere.y};
        return;
    }
    // Restart does nothing while play is active, so the flag is cleared first. The restart then
    // places the hen, creates its egg and sets the flag again.
    gameController->active = false;
    spawnHere = {level.respawnPoint.x, level.respawnPoint.y, 0.0f};
    gameController->Restart();
}

void PlayerController::FixedUpdate() {
    GameController& flow = Flow();
    // Allows one "Bounce" message per physics step, even when several "Cake" zones are entered in
    // the same step.
    bounced = false;
    if (flow.credits) rightMovement = 1;
    // On mobile the flags are left as MoveRight, MoveLeft and the two Stop operations set them.
    if (!flow.credits && !flow.mobile) {
        InputBase& input = Input();
        rightMovement = input.isRight() ? 1 : 0;
        leftMovement = input.isLeft() ? 1 : 0;
    }
    // Equal flags mean that neither or both directions are held; the two cancel out, and the hen
    // is not driven.
    if (!flow.active || helpImDisabled || rightMovement == leftMovement) {
        if (animator) animator->SetBool("Walking", false);
        return;
    }
    if (animator) animator->SetBool("Walking", true);
    const float direction = rightMovement == 1 ? 1.0f : -1.0f;
    const ec::Vector2 velocity = rb2d->velocity();
    // Multiplying by the direction gives the speed towards the wanted side. With maxSpeed 5 and
    // accel 10, a hen sliding left at 3 while right is held has -3 < 5 and is pushed with force
    // 50. At 5 or more the horizontal speed is set to exactly 5 and the vertical speed is kept, so
    // falling is not disturbed.
    if (direction * velocity.x < maxSpeed)
        rb2d->AddForce({direction * maxSpeed * accel, 0.0f});
    else
        rb2d->SetVelocity({direction * maxSpeed, velocity.y});
    // True when the hen moves left but faces right, or the reverse. The sprite is mirrored through
    // the sign of the x scale, and `facingRight` must change along with it.
    if ((direction < 0) == facingRight) {
        ec::Vector3 scale = transform().localScale();
        scale.x = -scale.x;
        transform().SetLocalScale(scale);
        facingRight = !facingRight;
    }
    if (!walkSource->isPlaying()) walkSource->Play();
}

void PlayerController::Update() {
    GameController& flow = Flow();
    // Time scale 0 does not keep Update from reading input, so without this check the hen could
    // jump or throw during a pause.
    if (flow.paused) return;
    InputBase& input = Input();
    // The egg count is asked for only after a jump press, and a hen without eggs cannot jump this
    // way.
    if (input.isJump() && OwnedEggs() > 0) {
        ec::Log::Info("Jumping!");
        Jump();
    }
    if (input.isThrow()) Throw();
}

void PlayerController::Jump() {
    if (!grounded || !Flow().active) return;
    const ec::Vector2 velocity = rb2d->velocity();
    // Standing still gives max(0 + 1, 6) = 6 with the default values, falling at 3 also gives 6,
    // and rising at 7 gives max(8, 6) = 8. A jump therefore never slows a rising hen.
    rb2d->SetVelocity({velocity.x, std::max(velocity.y + jumpCharity, jumpSpeed)});
    PlayRandom(jumpClips, "jumpClips");
    // Cleared at once instead of after the grace period, which would otherwise allow a second jump
    // in the air.
    grounded = false;
}

// Signed share of the top speed: 2.5 to the left with maxSpeed 5 gives -0.5. maxSpeed must not be
// 0.
float PlayerController::GetHorizMovement() const { return rb2d->velocity().x / maxSpeed; }

// The hen's own collider has to be the one on the "Feet" layer, so touching a floor's side with
// another part of the body does not count as standing.
bool PlayerController::IsFootOnFloor(const ec::Collision& collision) const {
    const ec::Collider* own = collision.otherCollider();
    const ec::Collider* other = collision.collider();
    if (own == nullptr || other == nullptr) return false;
    if (own->layer() != feetLayer_) return false;
    const int floor = other->layer();
    return floor == floorLayer_ || floor == fauxFloorLayer_;
}

void PlayerController::OnCollisionStay(const ec::Collision& collision) {
    if (!IsFootOnFloor(collision)) return;
    // Drops an UnGround still pending from another floor piece. Without it, stepping from one
    // piece to the next would unground the hen 0.2 s later although it stands on the second.
    CancelInvoke("UnGround");
    grounded = true;
}

// `grounded` stays true for the grace period, so a jump pressed shortly after walking off an edge
// still works.
void PlayerController::OnCollisionExit(const ec::Collision& collision) {
    if (IsFootOnFloor(collision)) Invoke("UnGround", gracePeriod);
}

void PlayerController::OnCollisionEnter(const ec::Collision& collision) {
    ec::GameObject* other = collision.gameObject();
    if (other == nullptr) return;
    // Fire kills only while no "Roast" object exists and at least one egg is owned.
    if (other->layer() == fireLayer_ && !HasRoast() && OwnedEggs() > 0) Die();
}

void PlayerController::OnTriggerEnter(ec::Collider& other) {
    ec::GameObject& zone = other.gameObject();
    if (zone.CompareTag("Respawn")) {
        const ec::Vector3 place = zone.transform().position();
        ec::Log::Info("Hit spawn at x=" + Number(place.x) + "; current spawn is x=" + Number(spawnHere.x));
        // Progress runs to the right, so the spawn point never moves back: with 10 saved, a zone
        // at 4 is ignored and one at 15 is taken.
        if (place.x <= spawnHere.x) {
            ec::Log::Info("Spawn is either the same or earlier than the one we've saved, move on");
            return;
        }
        spawnHere = place;
        ec::Log::Info("Saving new spawn point");
        // The level record is updated together with `spawnHere`, because Start reads the record
        // and not this field when it picks the place to begin.
        GameData::Instance().GetCurrentLevelSaveData().respawnPoint = {spawnHere.x, spawnHere.y};
    } else if (zone.CompareTag("Disabler")) {
        // Stops walking until the zone is left or the hen is respawned; Jump does not look at this
        // flag.
        helpImDisabled = true;
    } else if (zone.CompareTag("Cake") && !bounced) {
        zone.SendMessage("Bounce", rb2d.Get());
        bounced = true;
    }
}

void PlayerController::OnTriggerExit(ec::Collider& other) {
    if (other.gameObject().CompareTag("Disabler")) helpImDisabled = false;
}

// The explosion is a separate object, so it stays visible when the hen is deactivated. PlaceAt
// makes the hen active again.
void PlayerController::Die() {
    ec::Log::Info("EXPLODED");
    if (!explosion.empty())
        ec::Object::Instantiate(*ec::Template::Load(explosion), transform().position(), 0.0f);
    if (animator) animator->Play("NewHenIdle");
    gameObject().SetActive(false);
}

void PlayerController::Dismay() { PlayRandom(deathClips, "deathClips"); }

// Last step of every respawn. It undoes what the previous attempt may have left behind: a mirrored
// sprite, speed, the walking animation, deactivation and the disabled flag. Without clearing that
// flag, a hen that fell inside a "Disabler" zone could come back unable to walk.
void PlayerController::PlaceAt(ec::Vector3 position) {
    transform().SetPosition(position);
    if (!facingRight) {
        ec::Vector3 scale = transform().localScale();
        scale.x = -scale.x;
        transform().SetLocalScale(scale);
        facingRight = true;
    }
    rb2d->SetVelocity({0.0f, 0.0f});
    if (animator) animator->SetBool("Walking", false);
    gameObject().SetActive(true);
    helpImDisabled = false;
    grounded = true;
}

void PlayerController::Respawn() { PlaceAt(spawnHere); }

// Searches from where the hen fell. When no safe place turns up there, the markers are tried, and
// after them the spawn point.
void PlayerController::RespawnRightHere() {
    const std::optional<ec::Vector2> safe = FindASafePosition(transform().position().xy());
    if (safe)
        PlaceAt({safe->x, safe->y, 0.0f});
    else
        RespawnAtJizhua();
}

void PlayerController::RespawnAtJizhua() {
    // Taken before the hen is moved, since all distances below are measured from where it fell.
    const ec::Vector2 hen = transform().position().xy();
    ec::GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (ec::GameObject* marker : ec::GameObject::FindGameObjectsWithTag("jizhua")) {
        const float distance = ec::Vector2::Distance(marker->transform().position().xy(), hen);
        // The strict comparison keeps the first of two markers at equal distance.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = marker;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        Respawn();
        return;
    }
    const ec::Vector2 marker = nearest->transform().position().xy();
    const std::optional<ec::Vector2> safe = FindASafePosition({marker.x, marker.y + kMarkerRise});
    // A marker helps only if its safe spot is nearer to the fall than the spawn point is. For a
    // fall at x = 30 with spawn at 10, a spot at 22 on the same height wins, 8 against 20.
    if (safe && ec::Vector2::Distance(*safe, hen) < ec::Vector2::Distance(spawnHere.xy(), hen))
        PlaceAt({safe->x, safe->y, 0.0f});
    else
        Respawn();
}

std::optional<ec::Vector2> PlayerController::FindASafePosition(ec::Vector2 startPos) const {
    // "FauxFloor" is not in the mask: the hen can stand on such floors, but they are not seen as
    // places to drop it.
    const int mask = ec::LayerMask::GetMask({"Floor", "FireHazard"});
    const ec::Vector2 down{0.0f, -1.0f};
    ec::Vector2 p = startPos;
    for (int tried = 0; tried < kSearchTries; ++tried) {
        const ec::Vector2 centre = p + ec::Vector2{0.0f, kProbeRise};
        std::vector<ec::RaycastHit2D> hits;
        // The middle probe must come first, because hits[0] supplies the height of the result
        // below.
        for (const float side : {0.0f, -kProbeSpacing, kProbeSpacing})
            hits.push_back(ec::Physics2D::BoxCast(centre + ec::Vector2{side, 0.0f}, kProbeSize, 0.0f, down,
                                                  kProbeDistance, mask));
        // The height comes from the floor that was hit and not from the start: with a floor at y =
        // 0, a search from (5, 1) returns (5, 4).
        if (IsHitSafe(hits)) return ec::Vector2{p.x, hits[0].point().y + kDropHeight};
        p.x -= kSearchStep;
    }
    return std::nullopt;
}

// One bad probe out of the three rejects the whole place, so the hen is not dropped right beside
// fire or a pit.
bool PlayerController::IsHitSafe(const std::vector<ec::RaycastHit2D>& hits) {
    const int fire = ec::LayerMask::NameToLayer("FireHazard");
    for (const ec::RaycastHit2D& hit : hits) {
        // A probe that meets nothing stands over a pit: no place to drop the hen.
        const ec::GameObject* object = hit.gameObject();
        if (!hit || object == nullptr) return false;
        if (object->layer() == fire) return false;
        if (object->name() == "Killfloor") return false;
    }
    return true;
}

// The task reads the hen's transform after its wait, so it is tied to the hen's destroy token and
// must not outlive it.
void PlayerController::Throw() { ec::StartTask(ThrowMarker(), DestroyToken()); }

ec::Task<void> PlayerController::ThrowMarker() {
    ec::Task<std::shared_ptr<const ec::Template>> load = GameLoader::Instance().LoadJiZhua();
    const std::shared_ptr<const ec::Template> marker = co_await load;
    // The position is read after loading, so the marker appears where the hen is by then, not
    // where the throw was pressed.
    ec::GameObject* thrown = ec::Object::Instantiate(*marker, transform().position(), 0.0f);
    ec::Rigidbody2D* body = thrown->GetComponent<ec::Rigidbody2D>();
    if (body == nullptr)
        throw std::runtime_error("PlayerController: the claw marker template has no Rigidbody2D");
    body->SetVelocity(kThrowVelocity);
    body->SetAngularVelocity(kThrowSpin);
}

void PlayerController::CheckHaveEgg(ec::GameObject& egg) { StartCoroutine(RevealWhenEggOwned(&egg)); }

// Holds a Ref instead of a plain reference, because the egg can be destroyed during the wait. The
// delay comes before the first check, so the egg stays hidden for at least a second.
ec::Task<void> PlayerController::RevealWhenEggOwned(ec::Ref<ec::GameObject> egg) {
    for (;;) {
        co_await ec::Delay(kEggCheckMilliseconds, ec::TimeKind::Unscaled);
        if (OwnedEggs() > 0) break;
    }
    if (!egg) co_return;
    // Detached before it is shown, so that the egg no longer moves along with the hen.
    egg->SetParent(nullptr, true);
    egg->SetActive(true);
}

// Common way to the controller for the methods that cannot work without it; Start tests the
// reference itself and tolerates an empty one.
GameController& PlayerController::Flow() const {
    if (!gameController)
        throw std::runtime_error("PlayerController needs a GameController on the object \"Game Controller\"");
    return *gameController.Get();
}

// Jump and Dismay share one source, so the later clip takes the place of the earlier. `listName`
// only serves the error text.
void PlayerController::PlayRandom(const std::vector<std::string>& clips, const char* listName) {
    if (clips.empty()) throw std::runtime_error(std::string("PlayerController: ") + listName + " is empty");
    jumpSource->clip = clips[static_cast<std::size_t>(ec::Random::Range(0, static_cast<int>(clips.size())))];
    jumpSource->Play();
}

void PlayerController::RegisterType() {
    // Content fields in declaration order; the sound players, body, controller links and run-time
    // state are made or found by the component itself. UnGround must be an operation: the grace
    // period schedules it with Invoke.
    ec::RegisterComponent<PlayerController>("PlayerController")
        .Field("maxSpeed", &PlayerController::maxSpeed)
        .Field("accel", &PlayerController::accel)
        .Field("jumpSpeed", &PlayerController::jumpSpeed)
        .Field("jumpCharity", &PlayerController::jumpCharity)
        .Field("gracePeriod", &PlayerController::gracePeriod)
        .AssetField("walkLoop", &PlayerController::walkLoop)
        .Field("walkVol", &PlayerController::walkVol)
        .AssetField("jumpClips", &PlayerController::jumpClips)
        .Field("jumpVol", &PlayerController::jumpVol)
        .AssetField("deathClips", &PlayerController::deathClips)
        .Field("animator", &PlayerController::animator)
        .AssetField("explosion", &PlayerController::explosion)
        .Operation("MoveRight", &PlayerController::MoveRight)
        .Operation("MoveLeft", &PlayerController::MoveLeft)
        .Operation("StopRight", &PlayerController::StopRight)
        .Operation("StopLeft", &PlayerController::StopLeft)
        .Operation("Jump", &PlayerController::Jump)
        .Operation("UnGround", &PlayerController::UnGround)
        .Operation("Die", &PlayerController::Die)
        .Operation("Dismay", &PlayerController::Dismay)
        .Operation("Respawn", &PlayerController::Respawn)
        .Operation("RespawnRightHere", &PlayerController::RespawnRightHere)
        .Operation("RespawnAtJizhua", &PlayerController::RespawnAtJizhua)
        .Operation("Throw", &PlayerController::Throw);
}

}  // namespace game
