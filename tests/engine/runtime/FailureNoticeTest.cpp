/*
 * Draws a failure notice onto an offscreen canvas and checks it by pixel colour and by text. The
 * notice and the static RunFailures::Report meet in one collector, which has to be installed
 * before anything is reported.
 */
#include "engine/runtime/internal/FailureNotice.h"

#include <gtest/gtest.h>

#include "engine/base/RunFailures.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

namespace ec {
namespace {

TEST(FailureNotice, ShowsTheFirstFailureOverThePictureOnceThereIsOne) {
    RunFailures failures;
    // Install returns the collector that was in place, and the last line puts it back, because
    // `failures` is a local and must not stay installed after the test.
    RunFailures* previous = RunFailures::Install(&failures);
    FailureNotice notice(failures, "/data/egg-courier.log");
    auto canvas = Canvas::CreateOffscreen(640, 360);
    const PixelColor black{0, 0, 0, 255};

    canvas->Clear(black);
    notice.DrawOverlay(*canvas);
    EXPECT_EQ(canvas->ReadPixels().Pixel(4, 4), black) << "nothing to say, nothing drawn";
    EXPECT_EQ(notice.Text(), "");

    RunFailures::Report("unhandled error in task: Level1.scene: not JSON");
    RunFailures::Report("a second one");
    canvas->Clear(black);
    notice.DrawOverlay(*canvas);
    const Image picture = canvas->ReadPixels();
    EXPECT_NE(picture.Pixel(4, 4), black) << "the panel covers the top";
    EXPECT_EQ(picture.Pixel(4, 350), black) << "the rest of the picture stays";
    const std::string text = notice.Text();
    EXPECT_NE(text.find("unhandled error in task: Level1.scene: not JSON"), std::string::npos) << text;
    // Two reports came in and the first is quoted in full, which leaves one to count.
    EXPECT_NE(text.find("(and 1 more)"), std::string::npos) << text;
    EXPECT_NE(text.find("/data/egg-courier.log"), std::string::npos) << text;
    RunFailures::Install(previous);
}

}  // namespace
}  // namespace ec
