/*
 * Checks that display modes are listed only once a window has started video, and that fullscreen
 * can be switched on and off.
 */
#include <gtest/gtest.h>

#include "engine/render/Display.h"
#include "engine/render/Window.h"

namespace ec {
namespace {

// Needs SDL video to be off, so no window may be open here.
TEST(Display, NoModesWithoutVideo) { EXPECT_TRUE(Display::Modes().empty()); }

TEST(Display, WindowListsModesAndTogglesFullscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Window window("test", 320, 200);
    const std::vector<DisplayMode> modes = Display::Modes();
    ASSERT_FALSE(modes.empty());
    EXPECT_GT(modes[0].width, 0);
    EXPECT_GT(modes[0].height, 0);
    EXPECT_FALSE(window.IsFullscreen());
    window.SetFullscreen(true);
    EXPECT_TRUE(window.IsFullscreen());
    window.SetFullscreen(false);
    EXPECT_FALSE(window.IsFullscreen());
}

}  // namespace
}  // namespace ec
