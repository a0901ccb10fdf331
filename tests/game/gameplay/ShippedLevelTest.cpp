#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Transform.h"
#include "engine/scene/time/Time.h"
#include "engine/sound/AudioSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameLoader.h"
#include "game/core/Level_Data.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/core/TableLoader.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/GameInput.h"
#include "game/services/ADManager.h"
#include "game/services/PC_Channel.h"
#include "tests/game/gameplay/ShippedGameTest.h"
#include "tests/game/input/InputTest.h"
#include "tests/game/support/GameState.h"

namespace game {

namespace {

struct Level {
    std::int32_t id;
    std::string name;   // the level table's scene name
    std::string scene;  // its content key
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.scene; }

// Every level of the level table, so that a level added there is checked without anyone
// remembering to.
std::vector<Level> TableLevels() {
    TableLoader tables([](const std::string& key) {
        const std::optional<std::string> text = ec::Files::ReadText(std::string(EC_CONTENT_DIR "/") + key);
        if (!text) throw std::runtime_error("cannot read " + key);
        return *text;
    });
    tables.LoadAll();
    std::vector<Level> levels;
    for (const Level_Data& row : tables.GetList<Level_Data>())
        levels.push_back(
            {row.id(), row.path(), GameLoader::kSceneFolder + row.path() + GameLoader::kSceneExtension});
    return levels;
}

// The layers the egg never breaks on.
const std::set<std::string>& HenLayers() {
    static const std::set<std::string> names{"Chicken", "Neck", "Cake", "Feet"};
    return names;
}

// A collider the level is built of: not moved by physics.
bool IsFixed(const ec::Collider& collider) {
    const ec::Rigidbody2D* body = collider.attachedRigidbody();
    return body == nullptr || body->bodyType() == ec::RigidbodyType2D::Static;
}

// A level scene run as the program runs it after the boot, with physics and silent sound but no
// drawing: each level of the table is one parameter; placeholder scenes without a game flow
// controller are skipped.
class ShippedLevelTest : public game::test::ShippedGameTest, public ::testing::WithParamInterface<Level> {
protected:
    ShippedLevelTest() : ShippedGameTest(Drawing::Off) {}

    // Loads the level afresh, as a first visit with eggs to spare, and lets the hen settle with
    // the egg on its back. False for a placeholder without a game flow controller.
    bool LoadLevel() {
        GameDataStruct& progress = *GameData::Instance().data;
        progress.levelID = GetParam().id;
        progress.Eggs(5);
        progress.GetCurrentLevelSaveData() = LevelSaveData();
        ec::Time::SetTimeScale(1);
        harness().LoadScene(GetParam().scene);
        if (ec::Object::FindObjectOfType<GameController>() == nullptr) return false;
        Frames(20);
        return true;
    }

    GameController& Flow() { return *GameController::instance; }
    PlayerController& Hen() { return *Flow().player; }
    ec::GameObject& Egg() {
        ec::GameObject* egg = ec::GameObject::Find("Egg");
        if (egg == nullptr) throw std::runtime_error("the level has no \"Egg\"");
        return *egg;
    }

    // The layers of colliders that break the egg: all that collide with the egg's own layer but
    // the hen's.
    int EggBreakingMask() {
        const int eggLayer = Egg().layer();
        int mask = 0;
        for (int layer = 0; layer < 32; ++layer)
            if (!ec::Physics2D::GetIgnoreLayerCollision(layer, eggLayer) &&
                HenLayers().count(ec::LayerMask::LayerToName(layer)) == 0)
                mask |= 1 << layer;
        return mask;
    }
};

// Whatever the hen does, the egg can only end on something that breaks it, so the attempt always
// ends: from the hen's start, a fill of the open space in cells smaller than the egg must stay
// inside fixed colliders the egg breaks on, never getting past the camera's walls or far above
// or below.
TEST_P(ShippedLevelTest, TheLevelIsClosedByCollidersTheEggBreaksOn) {
    if (!LoadLevel()) GTEST_SKIP() << GetParam().scene << " has no game flow controller yet";
    const CameraController* camera = Flow().cam.Get();
    ASSERT_NE(camera, nullptr) << "the game flow controller has no camera";
    ASSERT_TRUE(camera->leftWall && camera->rightWall) << "the camera has no walls";
    const ec::Vector2 start = Hen().transform().position().xy();
    const float left = camera->leftWall->transform().position().x - 5;
    const float right = camera->rightWall->transform().position().x + 5;
    const float bottom = start.y - 60;
    const float top = start.y + 60;
    // The egg's diameter is 0.5: a straight gap it fits through holds a whole row of cells.
    constexpr float kCell = 0.25f;
    const ec::Vector2 probe{kCell * 0.96f, kCell * 0.96f};
    const int mask = EggBreakingMask();

    auto centre = [&](std::pair<int, int> cell) {
        return ec::Vector2{start.x + kCell * static_cast<float>(cell.first),
                           start.y + kCell * static_cast<float>(cell.second)};
    };
    auto open = [&](ec::Vector2 at) {
        for (const ec::Collider* collider : ec::Physics2D::OverlapBoxAll(at, probe, 0, mask))
            if (IsFixed(*collider)) return false;
        return true;
    };
    std::set<std::pair<int, int>> seen{{0, 0}};
    std::deque<std::pair<int, int>> frontier{{0, 0}};
    while (!frontier.empty()) {
        const std::pair<int, int> cell = frontier.front();
        frontier.pop_front();
        const ec::Vector2 at = centre(cell);
        if (at.x < left || at.x > right || at.y < bottom || at.y > top)
            FAIL() << "the egg can leave the level: open space reaches " << at.x << ", " << at.y;
        for (const std::pair<int, int>& step :
             {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::pair<int, int> next{cell.first + step.first, cell.second + step.second};
            if (seen.count(next) == 0 && open(centre(next))) {
                seen.insert(next);
                frontier.push_back(next);
            }
        }
    }
}

// The hazards of the level: every solid collider on the layer "FireHazard", and the object
// "Killfloor" (the floor of a pit: falling in must end the attempt too).
std::vector<ec::Collider*> Hazards() {
    const int fire = ec::LayerMask::NameToLayer("FireHazard");
    std::vector<ec::Collider*> hazards;
    for (ec::Collider* collider : ec::Object::FindObjectsOfType<ec::Collider>())
        if (!collider->isTrigger() &&
            (collider->layer() == fire || collider->gameObject().name() == "Killfloor"))
            hazards.push_back(collider);
    return hazards;
}

ec::Vector2 CentreOf(const ec::Collider& collider) {
    return collider.gameObject().transform().position().xy() + collider.offset();
}

// The hen, carrying its egg, is dropped onto each hazard with many explosion seeds: the egg must
// break by the hazard within a few seconds, whatever way the feathers fly.
TEST_P(ShippedLevelTest, EveryDeathAtAHazardEndsTheAttemptWithTheXMarkAtTheHazard) {
    if (!LoadLevel()) GTEST_SKIP() << GetParam().scene << " has no game flow controller yet";
    const std::size_t hazardCount = Hazards().size();
    ASSERT_GT(hazardCount, 0u) << "a level without hazards";
    constexpr int kSeeds = 100;
    constexpr int kFramesAllowed = 180;  // 3 s of game time
    constexpr float kNear = 1.5f;        // the X mark lies within this of the hazard's collider
    for (std::size_t index = 0; index < hazardCount; ++index) {
        std::string hazardName;
        std::vector<std::string> failures;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            if (!LoadLevel()) FAIL() << "the level lost its game flow controller";
            ec::Collider& hazard = *Hazards().at(index);
            hazardName = hazard.gameObject().name();
            ec::Random::Seed(static_cast<std::uint32_t>(seed));
            // Spread the drops over the hazard's middle, 0.1 apart.
            const float across = 0.1f * static_cast<float>(seed % 9 - 4);
            const ec::Vector2 drop = CentreOf(hazard) + ec::Vector2{across, 2.5f};
            ASSERT_EQ(ec::Physics2D::OverlapBox(drop, {1.3f, 1.3f}, 0, EggBreakingMask()), nullptr)
                << "no room to drop the hen above " << hazardName;
            ec::Rigidbody2D& hen = *Hen().rb2d;
            ec::Rigidbody2D& egg = *Egg().GetComponent<ec::Rigidbody2D>();
            const ec::Vector2 carried = egg.position() - hen.position();
            hen.SetPosition(drop);
            hen.SetVelocity({0, 0});
            egg.SetPosition(drop + carried);
            egg.SetVelocity({0, 0});

            int frames = 0;
            while (Flow().active && frames < kFramesAllowed) {
                Frames(1);
                ++frames;
            }
            const std::vector<Point2>& deaths = GameData::Instance().GetCurrentLevelSaveData().deathPoints;
            if (Flow().active || deaths.empty()) {
                failures.push_back("seed " + std::to_string(seed) + ": no game over");
                continue;
            }
            const ec::Vector2 mark{deaths.back().x, deaths.back().y};
            bool near = false;
            for (const ec::Collider* close : ec::Physics2D::OverlapBoxAll(mark, {2 * kNear, 2 * kNear}, 0))
                near = near || close == &hazard;
            if (!near)
                failures.push_back("seed " + std::to_string(seed) + ": X mark at " + std::to_string(mark.x) +
                                   ", " + std::to_string(mark.y));
        }
        EXPECT_TRUE(failures.empty()) << hazardName << ": " << failures.size() << " of " << kSeeds
                                      << " deaths went wrong, first: " << failures.front();
    }
}

// Pausing shows the level's pause menu, which tells how to resume; resuming hides it again.
TEST_P(ShippedLevelTest, EscapeShowsThePauseMenuUntilEscapeResumes) {
    if (!LoadLevel()) GTEST_SKIP() << GetParam().scene << " has no game flow controller yet";
    ec::GameObject* menu = Flow().pauseMenu.Get();
    ASSERT_NE(menu, nullptr) << "the game flow controller has no pause menu";
    EXPECT_FALSE(menu->activeInHierarchy()) << "shown before pausing";
    Key("Escape", true);
    Frames(1);
    Key("Escape", false);
    Frames(1);
    ASSERT_TRUE(Flow().paused);
    EXPECT_TRUE(menu->activeInHierarchy());
    std::set<std::string> texts;
    for (const ec::Text* text : menu->GetComponentsInChildren<ec::Text>()) texts.insert(text->text);
    EXPECT_EQ(texts.count("Paused"), 1u);
    EXPECT_EQ(texts.count("Press Escape to resume"), 1u);
    Key("Escape", true);
    Frames(1);
    Key("Escape", false);
    Frames(2);
    EXPECT_FALSE(Flow().paused);
    EXPECT_FALSE(menu->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(TableLevels()),
                         [](const ::testing::TestParamInfo<Level>& level) { return level.param.name; });

}  // namespace

}  // namespace game
