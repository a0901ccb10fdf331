/*
 * Plays through the game's own demo scene with real content, graphics, UI and input. The test
 * finds the start button, renders a picture to see that its label is drawn, checks the log for
 * drawing problems, then clicks the button through queued pointer events and waits for the banner
 * to arrive at its place.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Files.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

// A missing file throws while the fixture is being built, so the test fails before any scene is
// loaded.
InputConfig GameInputConfig() {
    const std::optional<std::string> text = Files::ReadText(EC_CONTENT_DIR "/input.json");
    if (!text) throw std::runtime_error("cannot read the game's input.json");
    return InputConfig::Parse(*text, "input.json");
}

// The demo scene of the game's content, at the default 1280 x 720 output.
class DemoSceneTest : public ::testing::Test {
protected:
    // Before the harness, whose UI reads them until it shuts down.
    Input input{GameInputConfig()};
    // Holds events until the harness steps a frame, and needs input to be built before it.
    QueuedInput feed{input};
    EngineHarness harness{GameContent(), 1.0 / 60.0,
                          HarnessSystems{.graphics = true, .uiInput = &input, .devices = &feed}};
    GraphicsSystem& graphics = *harness.graphics();
    UISystem& ui = *harness.ui();
};

TEST_F(DemoSceneTest, ShowsItsLabelAndSlidesTheBannerInOnAClick) {
    harness.LoadScene("Assets/Demo/Demo.scene");
    const std::optional<PixelPoint> button = ui.FindNodeCenter("start_btn");
    ASSERT_TRUE(button.has_value());
    EXPECT_NEAR(button->x, 640, 1e-3f);
    // Window y grows downwards, so 540 of 720 marks the start of the lowest quarter.
    EXPECT_GT(button->y, 540) << "in the lower part of the window";

    graphics.Render();
    const Image picture = graphics.GetCanvas().ReadPixels();
    int white = 0;  // the label's white strokes on the orange button
    // Scans one row of 160 pixels through the button's centre.
    for (int x = static_cast<int>(button->x) - 80; x < static_cast<int>(button->x) + 80; ++x) {
        const PixelColor pixel = picture.Pixel(x, static_cast<int>(button->y));
        if (pixel.r > 240 && pixel.g > 240 && pixel.b > 240) ++white;
    }
    EXPECT_GT(white, 10);
    for (const char* problem : {"sprite ", "image ", "text on ", "drawing failed"})
        EXPECT_EQ(harness.log().Count(problem), 0) << problem;

    // Press and release go into separate frames, so the UI sees the one before the other.
    feed.Queue([&](Input& in) { in.PointerEvent(0, PointerPhase::Down, button->x, button->y); });
    harness.StepFrames(1);
    feed.Queue([&](Input& in) { in.PointerEvent(0, PointerPhase::Up, button->x, button->y); });
    // One second of frames, enough for the slide to end; the exact comparison below needs its
    // final value.
    harness.StepFrames(60);
    GameObject* banner = GameObject::Find("banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -60));
}

}  // namespace
}  // namespace ec::test
