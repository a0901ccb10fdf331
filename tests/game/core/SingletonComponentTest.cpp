/*
 * Exercises the holder object behind a component singleton in a running engine: how Instance
 * clears away strays, creates the holder, keeps it across scene loads and creates it again after
 * it was destroyed.
 */
#include <gtest/gtest.h>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/objects/Ref.h"
#include "game/core/SingletonComponent.h"
#include "tests/game/support/GameTest.h"
#include "tests/support/EngineHarness.h"

namespace game {

namespace {

class Probe : public SingletonComponent<Probe> {
public:
    // Counting the calls shows that Awake has run exactly once by the time Instance returns.
    void Awake() override { ++awakened; }
    int awakened = 0;
};

class SingletonComponentTest : public ::testing::Test {
protected:
    ec::test::EngineHarness harness{game::test::PlaceholderLevels()};
};

TEST_F(SingletonComponentTest, FirstUseReplacesAStrayActiveObjectWithAHolderNamedAfterTheType) {
    ec::GameObject& stray = ec::GameObject::Create("Placed by content");
    stray.AddComponent<Probe>();
    ec::GameObject& strayChild = ec::GameObject::Create("Child");
    strayChild.SetParent(&stray);
    ec::GameObject& inactive = ec::GameObject::Create("Inactive");
    inactive.AddComponent<Probe>();
    inactive.SetActive(false);
    // A Ref turns false once its object is destroyed, so it can be tested after Instance has
    // removed the stray, where the plain references would dangle.
    const ec::Ref<ec::GameObject> strayRef = &stray;
    const ec::Ref<ec::GameObject> childRef = &strayChild;
    const ec::Ref<ec::GameObject> inactiveRef = &inactive;

    Probe& probe = Probe::Instance();

    EXPECT_FALSE(strayRef) << "the whole stray object goes, at once";
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(inactiveRef) << "only active objects are searched";
    EXPECT_EQ(probe.gameObject().name(), "Probe");
    EXPECT_EQ(probe.gameObject().parent(), nullptr);
    EXPECT_EQ(probe.awakened, 1) << "its creation ran inside Instance";
    EXPECT_EQ(&Probe::Instance(), &probe);
    EXPECT_EQ(ec::Object::FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SingletonComponentTest, TheHolderSurvivesSceneLoadsAndIsMadeAgainOnceDestroyed) {
    Probe& first = Probe::Instance();
    const ec::Ref<Probe> firstRef = &first;
    harness.LoadScene("Assets/MyGame/Scenes/Level1.scene");
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(&Probe::Instance(), &first);

    ec::Object::Destroy(&first.gameObject());
    // Destroy is given one frame to take effect before the Ref is tested.
    harness.StepFrames(1);
    ASSERT_FALSE(firstRef);
    Probe& second = Probe::Instance();
    // Refs are compared rather than addresses, because the new component may be allocated where
    // the destroyed one was.
    EXPECT_NE(ec::Ref<Probe>(&second), firstRef);
    EXPECT_EQ(second.gameObject().name(), "Probe");
    EXPECT_EQ(ec::GameObject::Find("Probe"), &second.gameObject());
}

}  // namespace

}  // namespace game
