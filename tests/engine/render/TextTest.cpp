/*
 * Renders Chinese text with an installed font and checks glyph coverage, caching, wrapping,
 * alignment and measurement. One Fonts object is shared by the suite, while each test gets its own
 * canvas. TextTexture::Update returns the texture to draw, and the tests draw it and count or
 * locate bright pixels, because the exact shapes depend on the font found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/render/Canvas.h"
#include "engine/render/FontFinder.h"
#include "engine/render/TextTexture.h"

namespace ec {
namespace {

// Opening the system's Chinese font once keeps the suite fast.
class TextTest : public ::testing::Test {
protected:
    // Runs before the first test of the suite, and the teardown below deletes the fonts after the
    // last one.
    static void SetUpTestSuite() { fonts = new Fonts(FontFinder::Find()); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    // Pixels of the canvas that the text changed from the black background.
    static int InkedPixels(Canvas& canvas, const Texture& texture) {
        canvas.Clear({0, 0, 0, 255});
        TextureDraw draw;
        // Drawn at the texture's own size, so the count is not altered by scaling.
        draw.destination = {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
        canvas.DrawTexture(texture, draw);
        const Image image = canvas.ReadPixels();
        int inked = 0;
        for (int y = 0; y < image.Height(); ++y) {
            // Only red is tested, so the text must be drawn in a colour with strong red, such as
            // white. Faint edge pixels at 128 or below are not counted.
            for (int x = 0; x < image.Width(); ++x) inked += image.Pixel(x, y).r > 128 ? 1 : 0;
        }
        return inked;
    }

    static Fonts* fonts;
    std::unique_ptr<Canvas> canvas = Canvas::CreateOffscreen(320, 120);
};

Fonts* TextTest::fonts = nullptr;

TEST_F(TextTest, FinderReturnsAnInstalledFontWithChineseGlyphs) {
    const FontFile& file = fonts->File();
    EXPECT_TRUE(std::filesystem::exists(file.path)) << file.path;
    EXPECT_GE(file.index, 0);
}

TEST_F(TextTest, FinderFailsClearlyWhenNoFontHasTheCharacters) {
    try {
        FontFinder::Find("sans-serif", "\xf4\x8f\xbf\xbd");  // U+10FFFD, a private-use code point
        // Reached only when Find returns without throwing.
        FAIL() << "found a font for a private-use character";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no installed font has the characters"), std::string::npos)
            << error.what();
    }
}

TEST_F(TextTest, ChineseTextsRenderVisibleGlyphs) {
    for (const std::string text : {"失败", "开始游戏"}) {
        TextTexture label(*fonts);
        const Texture* texture = label.Update(*canvas, text, TextStyle{40, {255, 255, 255, 255}});
        ASSERT_NE(texture, nullptr) << text;
        // Each glyph is about one em wide: a missing-glyph box or nothing would not ink this much.
        EXPECT_GT(InkedPixels(*canvas, *texture), 40 * static_cast<int>(text.size() / 3)) << text;
        // Each of these characters takes three bytes in UTF-8, so size() / 3 counts them. Two
        // characters must be at least 72 pixels wide, a little under two full ems of 40.
        EXPECT_GE(texture->Width(), 36 * static_cast<int>(text.size() / 3)) << text;
    }
}

TEST_F(TextTest, TextureIsRebuiltOnlyWhenTextSizeOrColourChange) {
    TextTexture label(*fonts);
    const TextStyle style{24, {255, 255, 255, 255}};
    const Texture* first = label.Update(*canvas, "开始游戏", style);
    label.Update(*canvas, "开始游戏", style);
    // Three identical calls must give the same texture and a single rebuild.
    EXPECT_EQ(label.Update(*canvas, "开始游戏", style), first);
    EXPECT_EQ(label.RebuildCount(), 1);

    TextStyle bigger = style;
    bigger.pixelSize = 30;
    TextStyle red = style;
    red.color = {255, 0, 0, 255};
    const std::vector<std::pair<std::string, TextStyle>> changes = {
        {"失败", style}, {"失败", bigger}, {"失败", red}, {"失败", red}};
    // The first three entries each differ from the call before, and the fourth repeats the third.
    // That adds three rebuilds to the first one, making 4.
    for (const auto& [text, changed] : changes) label.Update(*canvas, text, changed);
    EXPECT_EQ(label.RebuildCount(), 4);

    // A texture serves only its own canvas, so the same text and style must be rebuilt for another
    // one.
    auto other = Canvas::CreateOffscreen(8, 8);
    label.Update(*other, "失败", red);
    EXPECT_EQ(label.RebuildCount(), 5);
}

TEST_F(TextTest, EmptyTextHasNoTexture) {
    TextTexture label(*fonts);
    // Callers must be ready for null when there is nothing to draw.
    EXPECT_EQ(label.Update(*canvas, "", TextStyle{}), nullptr);
}

TEST_F(TextTest, WrapWidthBreaksLinesAndAlignmentMovesThem) {
    TextTexture left(*fonts);
    // The third value is the wrap width in pixels. The alignment test below passes 0, so there
    // only the newline breaks the text.
    TextStyle style{20, {255, 255, 255, 255}, 90, TextAlign::Left};
    const std::string text = "开始游戏开始游戏开始游戏 失败";
    const Texture* wrapped = left.Update(*canvas, text, style);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->Width(), 90);
    // Fourteen characters of about 20 pixels cannot fit in 90, so there must be at least two
    // lines.
    EXPECT_GE(wrapped->Height(), 2 * fonts->LineHeight(20));

    // Two lines of different lengths: aligned right, the short one moves right.
    const auto firstInkedColumn = [&](TextAlign align, int row) {
        TextTexture label(*fonts);
        const Texture* texture =
            label.Update(*canvas, "开始游戏\n失败", TextStyle{20, {255, 255, 255, 255}, 0, align});
        canvas->Clear({0, 0, 0, 255});
        TextureDraw draw;
        draw.destination = {0, 0, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
        canvas->DrawTexture(*texture, draw);
        const Image image = canvas->ReadPixels();
        const int y0 = row * fonts->LineHeight(20);
        for (int x = 0; x < texture->Width(); ++x) {
            for (int y = y0; y < y0 + fonts->LineHeight(20); ++y) {
                if (image.Pixel(x, y).r > 128) return x;
            }
        }
        return -1;
    };
    // The long line is about 80 pixels wide and the short one 40, so the short one should start
    // near 0, 20 and 40 for left, centre and right.
    EXPECT_LT(firstInkedColumn(TextAlign::Left, 1), 10);
    EXPECT_GT(firstInkedColumn(TextAlign::Center, 1), 10);
    EXPECT_GT(firstInkedColumn(TextAlign::Right, 1), firstInkedColumn(TextAlign::Center, 1));
}

TEST_F(TextTest, MeasureGrowsWithTextAndLines) {
    const TextSize two = fonts->Measure("失败", 20);
    const TextSize four = fonts->Measure("开始游戏", 20);
    EXPECT_GT(four.width, two.width);
    EXPECT_EQ(two.height, four.height);
    const TextSize lines = fonts->Measure("开始游戏\n失败", 20);
    // The width is that of the longest line, so the shorter second line adds only height.
    EXPECT_EQ(lines.width, four.width);
    EXPECT_EQ(lines.height, four.height + fonts->LineHeight(20));
    EXPECT_EQ(fonts->Measure("", 20).width, 0);
}

TEST_F(TextTest, SizesOutsideTheRangeAreRefused) {
    // Both sizes lie just outside the range, one below it and one above.
    EXPECT_THROW(fonts->AtSize(0), std::runtime_error);
    EXPECT_THROW(fonts->AtSize(Fonts::kMaxSize + 1), std::runtime_error);
}

}  // namespace
}  // namespace ec
