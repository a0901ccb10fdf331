#include "engine/ui/Tween.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

class NodeCenterTest : public UIFixture {};

struct CenterCase {
    const char* name;
    bool found;
    PixelPoint expected;  // window pixels
};

// The scene's canvas is 640 x 480 units at scale 0.5 on the 320 x 240 output.
const CenterCase kCenterCases[] = {
    {"ctrl_jump", true, {30, 210}},  // the active one; a hidden node of that name comes first
    {"shop_btn", true, {285, 215}},  // anchored to the lower-right corner
    {"Canvas", true, {160, 120}},    // the canvas itself fills the screen
    {"Text", true, {285, 215}},      // fills the button
    {"hidden", false, {}},          {"Main Camera", false, {}},  // not a UI node
    {"nothing", false, {}},
};

TEST_F(NodeCenterTest, FindsTheFirstActiveUINodeOfAName) {
    harness.LoadScene("ui/Controls.scene");
    for (const CenterCase& c : kCenterCases) {
        const std::optional<PixelPoint> center = ui.FindNodeCenter(c.name);
        ASSERT_EQ(center.has_value(), c.found) << c.name;
        if (!center) continue;
        EXPECT_NEAR(center->x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(center->y, c.expected.y, 1e-3f) << c.name;
    }

    // A press at the centre reaches the node: the button's content message plays its tween.
    const PixelPoint shop = *ui.FindNodeCenter("shop_btn");
    Pointer(PointerPhase::Down, shop.x, shop.y);
    Frame();
    Pointer(PointerPhase::Up, shop.x, shop.y);
    Frame();
    GameObject* button = GameObject::Find("shop_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetComponent<Tween>()->isPlaying());

    GameObject::Find("Canvas")->SetActive(false);
    EXPECT_FALSE(ui.FindNodeCenter("ctrl_jump").has_value());
}

}  // namespace
}  // namespace ec::test
