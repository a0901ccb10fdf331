/*
 * Runs the game's demo scene from loading to a finished click. The scene is drawn and its pixels
 * are read back to see that the label shows, then a pointer press and release are queued and
 * frames are stepped until the banner has arrived. The fixture wires graphics, input and UI into
 * the engine and takes them out again before they are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

// The demo scene of the game's content, at the default 1280 x 720 output.
class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest() {
        harness.engine().SetPresenter(&graphics);
        harness.engine().AddEventSource(feed);
        harness.engine().AddEventSource(ui);
    }
    // This body runs before the members are destroyed, so the engine lets go of all three while
    // they are still alive.
    ~DemoSceneTest() override {
        harness.engine().RemoveEventSource(ui);
        harness.engine().RemoveEventSource(feed);
        harness.engine().SetPresenter(nullptr);
    }

    // The order matters: feed refers to input, and ui to graphics and input, so they are declared
    // after what they use and destroyed before it.
    EngineHarness harness{GameContent()};
    GraphicsSystem graphics;
    Input input{InputConfig::Load("input.json")};
    QueuedInput feed{input};
    UISystem ui{graphics, input};
};

TEST_F(DemoSceneTest, ShowsItsLabelAndSlidesTheBannerInOnAClick) {
    harness.LoadScene("Assets/Demo/Demo.scene");
    const std::optional<PixelPoint> button = ui.FindNodeCenter("start_btn");
    ASSERT_TRUE(button.has_value());
    EXPECT_NEAR(button->x, 640, 1e-3f);
    // Pixel rows count downwards, so 540 is three quarters of the way down a 720 pixel window.
    EXPECT_GT(button->y, 540) << "in the lower part of the window";

    graphics.Render();
    const Image picture = graphics.GetCanvas().ReadPixels();
    int white = 0;  // the label's white strokes on the orange button
    // Scans one row, 160 pixels wide, through the button's centre.
    for (int x = static_cast<int>(button->x) - 80; x < static_cast<int>(button->x) + 80; ++x) {
        const PixelColor pixel = picture.Pixel(x, static_cast<int>(button->y));
        if (pixel.r > 240 && pixel.g > 240 && pixel.b > 240) ++white;
    }
    EXPECT_GT(white, 10);
    for (const char* problem : {"sprite ", "image ", "text on ", "drawing failed"})
        EXPECT_EQ(harness.log().Count(problem), 0) << problem;

    feed.Queue([&](Input& in) { in.PointerEvent(0, PointerPhase::Down, button->x, button->y); });
    harness.StepFrames(1);
    feed.Queue([&](Input& in) { in.PointerEvent(0, PointerPhase::Up, button->x, button->y); });
    // Gives the slide time to end. The position is then compared exactly, so the banner must land
    // on its end value and not merely come near it.
    harness.StepFrames(60);
    GameObject* banner = GameObject::Find("banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -60));
}

}  // namespace
}  // namespace ec::test
