/*
 * Exercises the on-screen mobile controls: which MobileManager survives a change of level, how a
 * MobileSwitcher picks on or off and colours its images, and how a MobileUIController shows and
 * hides canvases as an attempt starts, is won or is lost. The first test loads fixture scenes, the
 * other two build their objects in code. The components whose fields need filling sit on an
 * inactive object until that is done, because activation is what starts them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Object.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "game/gameplay/GameController.h"
#include "game/input/MobileManager.h"
#include "game/input/MobileSwitcher.h"
#include "game/input/MobileUIController.h"
#include "tests/game/input/InputTest.h"

namespace game {

namespace {

class OnScreenControlsTest : public game::test::InputTest {
protected:
    // Replaces the default game content with the fixture content, where the two level scenes
    // loaded below are found.
    OnScreenControlsTest() : InputTest(ec::test::FixtureContent()) {}

    static ec::UICanvas& Canvas(const char* name) {
        return ec::GameObject::Create(name).AddComponent<ec::UICanvas>();
    }
};

TEST_F(OnScreenControlsTest, TheFirstMobileManagerHoldsTheModeForTheRun) {
    harness().LoadScene("input/FirstLevel.scene");
    MobileManager* first = MobileManager::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->mobile);
    EXPECT_FALSE(harness().log().Contains("Destroyin' mobile manager"));

    harness().LoadScene("input/SecondLevel.scene");
    // A frame is stepped before the checks so that the newcomer's removal has taken effect.
    Frames(1);
    EXPECT_TRUE(harness().log().Contains("Destroyin' mobile manager"));
    EXPECT_EQ(MobileManager::instance.Get(), first);
    // Comparing the whole list proves that no second manager is left, which the instance pointer
    // alone would not show.
    EXPECT_EQ(ec::Object::FindObjectsOfType<MobileManager>(), std::vector<MobileManager*>{first});
    EXPECT_TRUE(first->mobile) << "the newcomer's flag is not taken";
    EXPECT_EQ(ec::GameObject::Find("Scenery"), nullptr) << "the first level itself is gone";
}

// Two flags are in play: Toggle reads GameController's mobile and writes MobileManager's. While
// the controller's flag stays false, each Toggle turns the manager on, so two calls do not cancel
// out. Once the flag is true, the next Toggle turns the manager off.
TEST_F(OnScreenControlsTest, ToggleDecidesByTheLevelsCopyAndSetsOnlyTheManager) {
    MobileManager& manager = ec::GameObject::Create("Mobile Manager").AddComponent<MobileManager>();
    GameController& flow = ec::GameObject::Create("Game Controller").AddComponent<GameController>();
    ec::GameObject& switchObject = ec::GameObject::Create("Switch");
    switchObject.SetActive(false);  // its fields are set before it is created
    MobileSwitcher& switcher = switchObject.AddComponent<MobileSwitcher>();
    ec::UIImage& button = ec::GameObject::Create("Button").AddComponent<ec::UIImage>();
    ec::UIImage& phone = ec::GameObject::Create("Phone").AddComponent<ec::UIImage>();
    switcher.buttonImage = &button;
    switcher.phoneImage = &phone;
    switcher.buttonDownColor = {1, 0, 0, 1};
    switcher.phoneDownColor = {0, 1, 0, 1};
    switcher.buttonUpColor = {0.5f, 0.5f, 0.5f, 1};
    switcher.phoneUpColor = {0.2f, 0.2f, 0.2f, 1};
    switchObject.SetActive(true);
    // The test assigned neither reference, so the switcher found both objects itself when it was
    // activated; they have to exist by then.
    EXPECT_EQ(switcher.mobileManager.Get(), &manager);
    EXPECT_EQ(switcher.gameController.Get(), &flow);
    EXPECT_EQ(button.color, switcher.buttonUpColor);
    EXPECT_EQ(phone.color, switcher.phoneUpColor);

    switcher.Toggle();
    switcher.Toggle();  // the level's copy is still off: on again
    EXPECT_TRUE(manager.mobile);
    EXPECT_FALSE(flow.mobile);
    EXPECT_EQ(button.color, switcher.buttonDownColor);
    EXPECT_EQ(phone.color, switcher.phoneDownColor);
    // The lines are counted because Contains could not tell one toggle from two.
    int toggles = 0;
    for (const std::string& line : harness().log().Lines())
        toggles += line.find("Toggled, mate") != std::string::npos;
    EXPECT_EQ(toggles, 2);

    flow.mobile = true;
    switcher.Toggle();
    EXPECT_FALSE(manager.mobile);
    EXPECT_EQ(button.color, switcher.buttonUpColor);
    // At this point the manager is off and the controller's flag is on, so the down colours show
    // which of the two SetThings reads.
    switcher.SetThings();
    EXPECT_EQ(phone.color, switcher.phoneDownColor) << "the colours follow the level's copy";
}

TEST_F(OnScreenControlsTest, TheViewsFollowTheAttempt) {
    ec::UICanvas& buttons = Canvas("Buttons");
    ec::UICanvas& reset = Canvas("Reset View");
    ec::UICanvas& resetButton = Canvas("Reset Button");
    // Disabled up front so that the check after the first frame proves that the controller enabled
    // it.
    resetButton.SetEnabled(false);
    ec::GameObject& decoration = ec::GameObject::Create("Decoration");
    ec::GameObject& holder = ec::GameObject::Create("Mobile UI");
    holder.SetActive(false);
    MobileUIController& controls = holder.AddComponent<MobileUIController>();
    controls.mobileButtons = &buttons;
    controls.resetCanvas = &reset;
    controls.resetButton = &resetButton;
    controls.hideOnWin = {&decoration};
    // Lies between the 0.4 and 0.6 seconds at which the reset canvas is checked after the game
    // over.
    controls.timeToReset = 0.5f;
    controls.credits = true;
    holder.SetActive(true);
    Frames(1);
    EXPECT_FALSE(reset.enabled()) << "hidden at start";
    EXPECT_TRUE(resetButton.enabled());
    EXPECT_TRUE(harness().log().Contains("Reset Button Activated"));
    EXPECT_FALSE(harness().log().Contains("We found a player"));

    // A win swaps the button canvas for the reset canvas at once and hides the listed objects;
    // GameStart below undoes all three changes.
    controls.Win();
    EXPECT_FALSE(buttons.enabled());
    EXPECT_TRUE(reset.enabled());
    EXPECT_FALSE(decoration.activeSelf());

    controls.GameStart();
    EXPECT_TRUE(buttons.enabled());
    EXPECT_FALSE(reset.enabled());
    EXPECT_TRUE(decoration.activeSelf());

    controls.GameOver();
    EXPECT_FALSE(buttons.enabled());
    // 0.4 seconds is short of the 0.5 second delay; the next 0.2 bring the total to 0.6 and past
    // it.
    harness().StepSeconds(0.4);
    EXPECT_FALSE(reset.enabled());
    harness().StepSeconds(0.2);
    EXPECT_TRUE(reset.enabled()) << "shown timeToReset seconds after the game over";

    controls.MoveRight();  // no hen in this scene: only the log line
    controls.StopRight();
    EXPECT_TRUE(harness().log().Contains("MOVING RIGHT DUE TO UI HI"));
    EXPECT_TRUE(harness().log().Contains("STOPPING RIGHT DUE TO UI BYE"));
}

}  // namespace

}  // namespace game
