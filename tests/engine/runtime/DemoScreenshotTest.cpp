// The program's own screenshots of the demo scene, read back pixel by pixel: what a player sees
// through the camera and the UI, and a scripted click that slides the banner in.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TempFolder.h"

namespace ec {
namespace {

struct Rgb {
    int r, g, b;
};

// Holds a screenshot as RGBA bytes. At checks neither the surface nor the coordinates, so call
// loaded() first and stay inside the picture.
class Png {
public:
    explicit Png(const std::string& file) : surface_(IMG_Load(file.c_str()), SDL_FreeSurface) {
        // The conversion reads the old surface before reset frees it. If it fails, the pointer
        // becomes null and loaded() reports that just like a failed load.
        if (surface_) surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool loaded() const { return surface_ != nullptr; }
    Rgb At(int x, int y) const {
        // Steps down by pitch, which may include padding, and across by four bytes a pixel. The
        // alpha byte is left out of the result.
        const auto* pixel = static_cast<const Uint8*>(surface_->pixels) +
                            std::ptrdiff_t{y} * surface_->pitch + std::ptrdiff_t{x} * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

class DemoScreenshotTest : public ::testing::Test {
protected:
    // Works on a copy of the content in the temporary folder, so changing the first scene leaves
    // the source content alone.
    void SetUp() override {
        // The game's content with the demo as its first scene.
        std::filesystem::copy(EC_CONTENT_DIR, folder_ / "content", std::filesystem::copy_options::recursive);
        nlohmann::json project = nlohmann::json::parse(std::ifstream(folder_ / "content/project.json"));
        project["scenes"]["Demo"] = "Assets/Demo/Demo.scene";
        project["firstScene"] = "Demo";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the runtime opens it. The same goes for the script below.
        std::ofstream(folder_ / "content/project.json") << project.dump();
        std::ofstream(folder_ / "click.json") << R"([{"frame": 20, "pointer": "down", "node": "start_btn"},
                                                     {"frame": 22, "pointer": "up", "node": "start_btn"}])";
    }

    test::TempFolder folder_;
    LogCapture log_;
};

TEST_F(DemoScreenshotTest, ShowsTheSceneAndTheLabelAndTheClickedBannerSlidesIn) {
    RunOptions options;
    options.headless = true;
    options.frames = 90;
    options.contentDir = folder_ / "content";
    options.dataDir = folder_ / "data";
    options.scriptFile = folder_ / "click.json";
    const std::string before = folder_ / "before.png", after = folder_ / "after.png";
    // Frame 10 comes before the press at 20; frame 80 leaves 58 frames after the release at 22 for
    // the slide. Both fall within the 90 frames run.
    options.screenshots = {{10, before}, {80, after}};
    {
        // The inner block destroys the runtime before the pictures are opened.
        AppDescription app;
        app.programName = "demo";
        app.logFileName = "demo.log";
        app.lockFileName = "demo.lock";
        Runtime runtime(app, options);
        ASSERT_EQ(runtime.Run(), 0);
    }
    const Png first(before), last(after);
    // Must stop the test here, because At would read through a null surface.
    ASSERT_TRUE(first.loaded() && last.loaded()) << IMG_GetError();

    const Rgb sky = first.At(100, 100), grass = first.At(100, 590), banner = first.At(640, 100);
    EXPECT_GT(sky.b, sky.r + 40) << "the camera's sky background";
    EXPECT_GT(grass.g, grass.r + 30) << "the ground sprite where the camera puts it";
    EXPECT_GT(banner.b, banner.r + 40) << "no banner before the click";

    int white = 0;  // the label's white strokes on the orange button
    // Scans one row of 160 pixels across the button. Demanding all three channels above 240 keeps
    // orange from counting.
    for (int x = 560; x < 720; ++x) {
        const Rgb p = first.At(x, 585);
        if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
    }
    EXPECT_GT(white, 10) << "the button's label is drawn";

    const Rgb slid = last.At(640, 60);
    EXPECT_GT(slid.r, 230) << "the banner slid in over the sky";
    // Near equal red and blue mean a pale colour: with red at 231, blue must be at least 192. The
    // sky has blue well above red.
    EXPECT_LT(std::abs(slid.r - slid.b), 40);
    EXPECT_FALSE(log_.Contains("no active UI node"));
}

}  // namespace
}  // namespace ec
