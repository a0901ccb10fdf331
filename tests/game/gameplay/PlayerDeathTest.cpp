/*
 * Runs the hen on a flat field and checks how it dies, where it comes back, and how thrown markers
 * and a regrown egg behave. A test places the hen or a box, runs frames so that physics reports
 * the contacts, then reads the hen, the log and the progress record. Those three live through a
 * whole test, so loops over cases clear the log and destroy their boxes before the next case.
 * Respawning picks between the saved spawn point and a safe spot searched for over the floor,
 * either under the hen or at a marker.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/GameData.h"
#include "tests/game/gameplay/PlayerFixture.h"

namespace game::test {
namespace {

// Scenes/Field.scene: a floor with its top at y = 0 from x = -30 to 30, the hen standing on it at x = 0.
class PlayerFieldTest : public PlayerFixture {
protected:
    PlayerFieldTest() { Load("Scenes/Field.scene"); }

    // Zeroing the velocity keeps earlier motion from carrying the hen away from the new place.
    void PlaceHen(ec::Vector2 at) {
        hen().transform().SetPosition(at);
        body().SetVelocity({0.0f, 0.0f});
    }
};

using PlayerHazardTest = PlayerFieldTest;

TEST_F(PlayerHazardTest, TouchingFireKillsTheHenOnlyWithAnEggAndNoRoast) {
    struct Case {
        const char* name;
        int eggs;
        bool roast, dies;
    };
    for (const Case& c : {Case{"no egg", 0, false, false}, Case{"a roast exists", 1, true, false},
                          Case{"egg and no roast", 1, false, true}}) {
        SCOPED_TRACE(c.name);
        progress().Eggs(c.eggs);
        ec::GameObject* roast = nullptr;
        if (c.roast) {
            roast = &ec::GameObject::Create("Roast");
            roast->SetTag("Roast");
        }
        // Messages from the previous case and its respawn must not answer this case's checks.
        log().Clear();
        // The fire's left edge is at x = 0.5. At 4 units per second the hen could cover 1.6 units
        // in the 20 frames (0.4 s), enough to run into it from x = 0.
        ec::GameObject& fire = MakeBox("Fire", {1.0f, 0.5f}, {1.0f, 1.0f}, "FireHazard");
        body().SetVelocity({4.0f, 0.0f});
        Steps(20);
        EXPECT_EQ(!hen().gameObject().activeSelf(), c.dies);
        EXPECT_EQ(log().Contains("EXPLODED"), c.dies);
        // The dying case stands last in the table: the loop does not destroy the explosion, so a
        // later case could still find it.
        EXPECT_EQ(ec::GameObject::Find("Boom(Clone)") != nullptr, c.dies) << "the explosion where it died";
        ec::Object::DestroyNow(&fire);
        if (roast) ec::Object::DestroyNow(roast);
        // Revives a dead hen and also brings a surviving one back from wherever it ran, so that
        // each case starts at the spawn point.
        hen().Respawn();
        Steps(2);
    }
}

TEST_F(PlayerHazardTest, DismayPlaysADeathClipOnTheJumpSource) {
    // A single entry leaves no choice of clip, and the cleared source shows that the name was set
    // by Dismay.
    hen().deathClips = {"Sounds/cluck.wav"};
    hen().jumpSource->clip.clear();
    hen().Dismay();
    EXPECT_EQ(hen().jumpSource->clip, "Sounds/cluck.wav");
    EXPECT_TRUE(hen().jumpSource->isPlaying());
    hen().deathClips.clear();
    EXPECT_THROW(hen().Dismay(), std::runtime_error) << "content must give a clip";
}

TEST_F(PlayerHazardTest, DyingLeavesTheHenIdleAndInactiveWhereItDied) {
    PlaceHen({3.0f, 0.5f});
    Steps(2);
    hen().Die();
    EXPECT_FALSE(hen().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hen().transform().position().x, 3.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(hen().transform().position().x, 3.0f) << "a dead hen does not move";
}

using PlayerSpawnTest = PlayerFieldTest;

// The frame run by Load has already started the hen, so the test only reads what that start left
// behind.
TEST_F(PlayerSpawnTest, TheFirstStartSavesTheStartAsRespawnPoint) {
    EXPECT_TRUE(log().Contains("Saving DEFAULT respawn point"));
    EXPECT_EQ(progress().GetCurrentLevelSaveData().respawnPoint, (Point2{0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(hen().GetSpawnPoint().x, 0.0f);
}

// The cases build on each other: the spawn x goes 0, 3, 3, 3, 4.5. The repeated 3 shows that an
// equal x does not advance, and -2 that an earlier one does not.
TEST_F(PlayerSpawnTest, SpawnZonesOnlyEverMoveTheRespawnPointRight) {
    struct Case {
        float zoneX;
        bool advances;
    };
    float spawnX = 0.0f;
    for (const Case& c : {Case{3.0f, true}, Case{3.0f, false}, Case{-2.0f, false}, Case{4.5f, true}}) {
        SCOPED_TRACE(c.zoneX);
        log().Clear();
        // Wide enough to reach the hen standing at x = 0.
        ec::GameObject& zone = MakeBox("Spawn", {c.zoneX, 1.0f}, {12.0f, 4.0f}, "Default", true, "Respawn");
        // MakeBox places in two dimensions; the z of 2 is set here so that the spawn point's z can
        // be traced to the zone.
        zone.transform().SetPosition({c.zoneX, 1.0f, 2.0f});
        Steps(1);
        const std::string x = c.zoneX == 3.0f ? "3" : c.zoneX == 4.5f ? "4.5" : "-2";
        // The logged current spawn is the one before this zone: 0 in the first case and 3 in the
        // other three. 4.5 is reached in the last case, so it needs no text here.
        EXPECT_TRUE(
            log().Contains("Hit spawn at x=" + x + "; current spawn is x=" + (spawnX == 0.0f ? "0" : "3")));
        // The hen's body and its feet both enter the zone: the second entry finds it already saved.
        if (!c.advances) {
            EXPECT_TRUE(
                log().Contains("Spawn is either the same or earlier than the one we've saved, move on"));
        }
        EXPECT_EQ(log().Contains("Saving new spawn point"), c.advances);
        if (c.advances) {
            spawnX = c.zoneX;
            EXPECT_EQ(hen().GetSpawnPoint().z, 2.0f) << "all three coordinates";
        }
        EXPECT_FLOAT_EQ(hen().GetSpawnPoint().x, spawnX);
        // The record holds x and y only. Once a zone has saved, y is the zone's height of 1
        // instead of the start's 0.5.
        EXPECT_EQ(progress().GetCurrentLevelSaveData().respawnPoint,
                  (Point2{spawnX, spawnX == 0.0f ? 0.5f : 1.0f}));
        ec::Object::DestroyNow(&zone);
        // A frame without the zone, so that the next one is entered afresh.
        Steps(1);
    }
}

// Stands for a bouncer: counts the "Bounce" messages and keeps the body handed over.
class BounceCounter : public ec::Component {
public:
    // The pointer is kept for comparison only; the body still belongs to the hen.
    void Bounce(ec::Rigidbody2D* body) {
        ++bounces;
        bounced = body;
    }
    int bounces = 0;
    ec::Rigidbody2D* bounced = nullptr;
};

TEST_F(PlayerSpawnTest, ACakeZoneGetsOneBouncePerPhysicsStepWithTheHensBody) {
    // Registering the method under its name lets it be reached as a "Bounce" message.
    ec::RegisterComponent<BounceCounter>("BounceCounter").Operation("Bounce", &BounceCounter::Bounce);
    ec::GameObject& cake = MakeBox("Cake", {0.0f, 1.0f}, {4.0f, 4.0f}, "Cake", true, "Cake");
    BounceCounter& counter = cake.AddComponent<BounceCounter>();
    Steps(1);
    EXPECT_EQ(counter.bounces, 1) << "the body and the feet enter in the same step";
    EXPECT_EQ(counter.bounced, &body());
    ec::Object::DestroyNow(&cake);
    // A second cake gives a fresh entry in a later step, which shows that the limit of one bounce
    // holds per step and not for good.
    ec::GameObject& second = MakeBox("Cake", {0.0f, 1.0f}, {4.0f, 4.0f}, "Cake", true, "Cake");
    BounceCounter& next = second.AddComponent<BounceCounter>();
    Steps(1);
    EXPECT_EQ(next.bounces, 1) << "a new step hands out a new bounce";
}

TEST_F(PlayerSpawnTest, DisablerZonesHoldTheHenWhileItIsInside) {
    ec::GameObject& zone = MakeBox("Hold", {0.0f, 1.0f}, {4.0f, 4.0f}, "Default", true, "Disabler");
    Steps(1);
    EXPECT_TRUE(hen().helpImDisabled);
    input().right = true;
    Steps(3);
    // Three frames of held right input would have set the hen moving if it were not disabled.
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
    ec::Object::DestroyNow(&zone);
    hen().transform().SetPosition({10.0f, 0.5f, 0.0f});
    Steps(2);
    // Set by hand after the hen has left the zone, so that the check rests on Respawn alone and
    // not on what leaving did to the flag.
    hen().helpImDisabled = true;
    hen().Respawn();
    EXPECT_FALSE(hen().helpImDisabled) << "cleared by a respawn";
}

// The hen's start with a saved respawn point hands over to the controller's restart.
class PlayerSavedSpawnTest : public PlayerFixture {
protected:
    PlayerSavedSpawnTest() {
        // Must come before Load, whose first frame starts the hen and makes it choose between the
        // default and the saved point.
        progress().GetCurrentLevelSaveData().respawnPoint = {4.0f, 1.0f};
        Load("Scenes/Field.scene");
    }
};

TEST_F(PlayerSavedSpawnTest, ALaterStartRestartsAtTheSavedPoint) {
    EXPECT_FALSE(log().Contains("Saving DEFAULT respawn point"));
    EXPECT_TRUE(log().Contains("Reset function concluded"));
    EXPECT_TRUE(flow().active);
    const ec::Vector3 at = hen().transform().position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    // The hen may already have fallen a little in the frame run by Load, hence the tolerance on y.
    EXPECT_NEAR(at.y, 1.0f, 0.05f);
    EXPECT_NE(ec::GameObject::Find("Egg"), nullptr);
    EXPECT_EQ(progress().GetCurrentLevelSaveData().respawnPoint, (Point2{4.0f, 1.0f}));
}

// The safe-position search over the field's floor, with one more box on it.
class SafePositionTest : public PlayerFieldTest {};

TEST_F(SafePositionTest, TheSearchMovesLeftPastHazardsAndSeesOnlyFloorAndFire) {
    struct Case {
        const char* name;
        ec::Vector2 centre, size;
        const char* layer;
        float firstSafeX;  // about; every search starts at x = 0
    };
    // The right probe spans x + 0.5 to x + 1.5. The fire begins at x = 1, so the hen must stand at
    // -0.5 or further left. The Killfloor box spans -2 to -1, and the right probe, the last to
    // clear it, does so at x = -3.5.
    const std::vector<Case> cases = {
        {"Fire", {1.5f, 0.25f}, {1.0f, 0.5f}, "FireHazard", -0.5f},   // under the right probe
        {"Killfloor", {-1.5f, 0.25f}, {1.0f, 0.5f}, "Floor", -3.5f},  // under each probe in turn
        {"Faux", {0.0f, 2.0f}, {4.0f, 0.5f}, "FauxFloor", 0.0f},      // passed through
        {"Ledge", {0.0f, 0.25f}, {0.5f, 0.5f}, "Default", 0.0f},      // not a probed layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ec::GameObject& box = MakeBox(c.name, c.centre, c.size, c.layer);
        Steps(1);
        const std::optional<ec::Vector2> safe = hen().FindASafePosition({0.0f, 0.5f});
        ASSERT_TRUE(safe);
        EXPECT_NEAR(safe->x, c.firstSafeX, 0.15f);
        // The search moves in steps, so it may stop up to 0.15 too far left, but to the right only
        // by rounding.
        EXPECT_LE(safe->x, c.firstSafeX + 0.001f);
        // The field's floor is at 0. Landing on the Faux box (top at 2.25) would give 6.25, and on
        // the Ledge (top at 0.5) 4.5.
        EXPECT_NEAR(safe->y, 4.0f, 0.02f) << "4 above the floor under the centre probe";
        ec::Object::DestroyNow(&box);
    }
}

// From x = 55 the floor's end is 25 units to the left, out of the search's reach; from x = 40 it
// is 10.
TEST_F(SafePositionTest, OverAPitNoPositionIsSafe) {
    EXPECT_FALSE(hen().FindASafePosition({55.0f, 0.5f})) << "the floor ends at x = 30";
    const std::optional<ec::Vector2> edge = hen().FindASafePosition({40.0f, 0.5f});
    ASSERT_TRUE(edge) << "within 20 units of the floor's end";
    // The right-hand probe box (x + 0.5 to x + 1.5) must still reach over the floor's end.
    EXPECT_LT(edge->x, 29.5f);
    // The lower bound shows that the search stops at the first place that fits instead of going on
    // inland.
    EXPECT_GT(edge->x, 29.3f);
}

TEST_F(SafePositionTest, RespawningRightHereDropsTheHenAboveWhereItDied) {
    PlaceHen({3.0f, 0.5f});
    Steps(2);
    hen().Die();
    hen().RespawnRightHere();
    EXPECT_TRUE(hen().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hen().transform().position().x, 3.0f);
    EXPECT_NEAR(hen().transform().position().y, 4.0f, 0.02f);
    // Already true although the hen hangs 4 above the floor and no frame has run since the
    // respawn.
    EXPECT_TRUE(hen().grounded);
}

TEST_F(SafePositionTest, RespawningRightHereOverAPitFallsBackToTheSpawnPoint) {
    // A hen turned left has both the flag and a mirrored scale; the respawn must reset the two
    // together.
    hen().facingRight = false;
    hen().transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    // Searching 20 units left from x = 60 ends at 40, still beyond the floor's end at 30.
    PlaceHen({60.0f, -5.0f});
    Steps(1);
    hen().RespawnRightHere();
    EXPECT_FLOAT_EQ(hen().transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(hen().transform().position().y, 0.5f);
    EXPECT_TRUE(hen().facingRight);
    EXPECT_FLOAT_EQ(hen().transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
}

using ClawMarkerTest = PlayerFieldTest;

// In the ties both markers are 4 from the hen's x and at the same height, so their order alone
// decides. In the last case the spawn point is 3 away and the marker 23.
TEST_F(ClawMarkerTest, TheNearestMarkerWinsOverTheSpawnPointOnlyWhenStrictlyNearer) {
    struct Case {
        const char* name;
        std::vector<ec::Vector2> markers;  // in the order they are made
        ec::Vector2 henAt;
        float expectedX;
    };
    const std::vector<Case> cases = {
        {"no marker", {}, {12.0f, 0.5f}, 0.0f},
        {"a nearer marker", {{10.0f, 0.2f}}, {12.0f, 0.5f}, 10.0f},
        {"the nearest of two", {{4.0f, 0.2f}, {10.0f, 0.2f}}, {12.0f, 0.5f}, 10.0f},
        {"a tie: the one found first", {{8.0f, 0.2f}, {16.0f, 0.2f}}, {12.0f, 0.2f}, 8.0f},
        {"a tie the other way round", {{16.0f, 0.2f}, {8.0f, 0.2f}}, {12.0f, 0.2f}, 16.0f},
        {"the spawn point is nearer", {{-20.0f, 0.2f}}, {3.0f, 0.5f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ec::GameObject*> made;
        for (const ec::Vector2 at : c.markers) made.push_back(&MakeMarker(at));
        PlaceHen(c.henAt);
        Steps(1);
        hen().Die();
        hen().RespawnAtJizhua();
        EXPECT_TRUE(hen().gameObject().activeSelf());
        EXPECT_NEAR(hen().transform().position().x, c.expectedX, 1e-4f);
        // No case expects a marker at x = 0, so that value stands for the spawn point, at height
        // 0.5; a marker puts the hen 4 above the floor.
        EXPECT_NEAR(hen().transform().position().y, c.expectedX == 0.0f ? 0.5f : 4.0f, 0.02f);
        for (ec::GameObject* marker : made) ec::Object::DestroyNow(marker);
    }
}

TEST_F(ClawMarkerTest, ASafeSpotAsFarAsTheSpawnPointLosesToIt) {
    MakeMarker({5.0f, 0.2f});
    // The tie holds only if this search ends on the same spot that RespawnAtJizhua finds for the
    // marker.
    const std::optional<ec::Vector2> safe = hen().FindASafePosition({5.0f, 2.2f});
    ASSERT_TRUE(safe);
    // The spawn point mirrored from the safe spot through the hen at x = 0: exactly as far.
    hen().spawnHere = {-safe->x, safe->y, 0.0f};
    // No frame runs between placing and dying: any drift from x = 0 would break the exact tie.
    PlaceHen({0.0f, 0.5f});
    hen().Die();
    hen().RespawnAtJizhua();
    EXPECT_FLOAT_EQ(hen().transform().position().x, -safe->x);
}

using ThrowTest = PlayerFieldTest;

TEST_F(ThrowTest, AThrownMarkerPopsUpSpinningWhereTheHenStands) {
    PlaceHen({2.0f, 0.5f});
    Steps(2);
    input().throwing = true;
    Steps(1);
    // Released after one frame so that the input throws once; the direct call adds the second
    // marker.
    input().throwing = false;
    hen().Throw();
    std::vector<ec::GameObject*> markers;
    // Markers do not appear at once. Polling each frame, for at most 0.2 s, catches them before
    // they have moved from the hen or lost their starting speed.
    for (int i = 0; i < 10 && markers.empty(); ++i) {
        Steps(1);
        markers = ec::GameObject::FindGameObjectsWithTag("jizhua");
    }
    ASSERT_EQ(markers.size(), 2u) << "one per throw, from the input and from the call";
    for (ec::GameObject* marker : markers) {
        const ec::Vector3 at = marker->transform().position();
        EXPECT_NEAR(at.x, hen().transform().position().x, 1e-3f);
        EXPECT_NEAR(at.y, hen().transform().position().y, 1e-3f);
        ec::Rigidbody2D* body = marker->GetComponent<ec::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->velocity().y, 2.0f);
        EXPECT_FLOAT_EQ(body->angularVelocity(), 100.0f);
    }
}

using CheckHaveEggTest = PlayerFieldTest;

TEST_F(CheckHaveEggTest, AHiddenEggIsRevealedWhereItHangsOnceAnEggHasRegrown) {
    progress().Eggs(0);
    ec::GameObject& egg = ec::GameObject::Create("Egg");
    egg.transform().SetPosition({0.0f, 2.5f, 0.0f});
    // The egg hangs from the hen while hidden; the reveal must detach it without moving it.
    egg.SetParent(&hen().gameObject(), true);
    egg.SetActive(false);
    hen().CheckHaveEgg(egg);
    Steps(100);  // 2 s
    EXPECT_FALSE(egg.activeSelf());
    progress().Eggs(1);
    // 55 frames are 1.1 s, the time allowed for the waiting check to notice the new egg count.
    Steps(55);
    EXPECT_TRUE(egg.activeSelf());
    EXPECT_EQ(egg.parent(), nullptr);
    EXPECT_NEAR(egg.transform().position().y, 2.5f, 0.05f) << "kept its place in the world";
}

}  // namespace
}  // namespace game::test
