/*
 * Draws small UI scenes and checks the pixels that come out. Draw renders and reads back the
 * canvas without stepping the engine, so a field changed between two calls must show in the next
 * picture. Nodes are placed from the lower left with y upwards, while pixels are read from the top
 * left with y downwards, in a window of 320 x 240. Colours are compared with a tolerance, and text
 * is judged by the box of its lit pixels and by how often it was rebuilt.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

constexpr PixelColor kBlack{0, 0, 0, 255};
constexpr PixelColor kRed{255, 0, 0, 255};
constexpr PixelColor kBlue{0, 0, 255, 255};
constexpr PixelColor kGreen{0, 255, 0, 255};

// Alpha is ignored. The default tolerance absorbs rounding in blends; samples from SVG pictures
// use 8.
bool Near(PixelColor a, PixelColor b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The window-pixel box of the pixels brighter than mid grey; w = 0 when there is none.
PixelBox LitBox(const Image& image) {
    // Starts inside out, so the first lit pixel sets all four sides, and right stays -1 if none is
    // found. Brightness is judged by the green channel alone, so pure red or blue would not count.
    int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y).g > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both ends are included, hence the + 1: columns 10 to 12 give a width of 3.
    return right < 0 ? PixelBox{} : PixelBox{left, top, right - left + 1, bottom - top + 1};
}

class DrawingTest : public UIFixture {
protected:
    Image Draw() {
        graphics.Render();
        return graphics.GetCanvas().ReadPixels();
    }
    // The corner is the lower left one in canvas units. {20, 20} with size {100, 100} covers
    // columns 20 to 119 and rows 120 to 219, since 240 - 120 = 120.
    UIImage& Fill(GameObject& parent, const std::string& name, Vector2 corner, Vector2 size, Color color) {
        UIImage& image = AddNode(parent, name, corner, size).AddComponent<UIImage>();
        image.color = color;
        return image;
    }

    GameObject& canvas = AddCanvas("Canvas");
};

struct PixelCase {
    const char* what;
    int x, y;  // window pixels
    PixelColor expected;
};

TEST_F(DrawingTest, ImagesDrawInTreeOrderWithGroupAlpha) {
    Fill(canvas, "A", {20, 20}, {100, 100}, {1, 0, 0, 1});
    // Covers columns 50 to 89 and rows 150 to 189, so the sample at (70, 170) lies in its middle.
    UIImage& over = Fill(canvas, "over", {50, 50}, {40, 40}, {0, 0, 1, 1});
    // Made last but given -1, so it must lie under the first canvas, whatever the order of
    // creation.
    Fill(AddCanvas("Below", -1), "floor", {0, 0}, {Width, Height}, {0, 1, 0, 1});
    const PixelCase cases[] = {
        {"inside A only", 30, 200, kRed},
        {"the later sibling on top", 70, 170, kBlue},
        {"outside the top canvas: the lower canvas", 300, 20, kGreen},
        {"A's edge", 119, 120, kRed},
    };
    const Image picture = Draw();
    for (const PixelCase& c : cases) EXPECT_TRUE(Near(picture.Pixel(c.x, c.y), c.expected)) << c.what;

    over.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    // Half blue over opaque red gives about 128 of each; the green floor stays hidden behind A.
    EXPECT_TRUE(Near(Draw().Pixel(70, 170), {128, 0, 128, 255})) << "half the group's alpha";
    canvas.SetActive(false);
    EXPECT_TRUE(Near(Draw().Pixel(70, 170), kGreen));
}

TEST_F(DrawingTest, SpritesStretchOrKeepTheirProportions) {
    UIImage& image = Fill(canvas, "picture", {20, 20}, {100, 100}, {1, 1, 1, 1});
    image.sprite = "ui/halves.svg";
    Image picture = Draw();
    EXPECT_TRUE(Near(picture.Pixel(30, 130), kRed, 8)) << "stretched over the whole box";
    EXPECT_TRUE(Near(picture.Pixel(110, 210), kBlue, 8));
    // The fitted picture takes rows 145 to 194 of the box, so row 130 is now empty and row 170 is
    // inside.
    image.preserveAspect = true;  // 2:1 in a square box: 100 x 50, centred
    picture = Draw();
    EXPECT_TRUE(Near(picture.Pixel(30, 130), kBlack)) << "above the fitted picture";
    EXPECT_TRUE(Near(picture.Pixel(30, 170), kRed, 8));
    image.gameObject().transform().SetLocalScale(
        {-1, 1, 1});  // mirrored about the box's pivot (its lower left)
    // The pivot is at column 20, so the picture now reaches left from there and partly out of the
    // window. Column 10 shows what was at 30, and column 70 is empty.
    picture = Draw();
    EXPECT_TRUE(Near(picture.Pixel(70, 170), kBlack));
    EXPECT_TRUE(Near(picture.Pixel(10, 170), kRed, 8));
    image.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // With the pivot in the middle, the position must move to the box's centre, 20 + 50 = 70, to
    // keep the box where it was. Mirroring then swaps red and blue within it.
    image.gameObject().GetComponent<RectTransform>()->anchoredPosition = {70, 70};
    picture = Draw();
    EXPECT_TRUE(Near(picture.Pixel(30, 170), kBlue, 8)) << "mirrored in place";
    EXPECT_TRUE(Near(picture.Pixel(110, 170), kRed, 8));
    image.sprite = "ui/missing.svg";
    Draw();
    Draw();
    EXPECT_EQ(harness.log().Count("ui/missing.svg"), 1) << "a missing picture is logged once";
}

TEST_F(DrawingTest, LabelsAreRenderedAgainOnlyWhenTheyChange) {
    GameObject& node = AddNode(canvas, "label", {0, 0}, {Width, 120});
    Text& label = node.AddComponent<Text>();
    label.text = "开始游戏";
    label.alignment = TextAnchor::MiddleCenter;
    const PixelBox lit = LitBox(Draw());
    EXPECT_GT(lit.w, 60);
    EXPECT_GE(lit.y, 120) << "drawn in its rectangle, the lower half of the window";
    // Nothing changed since the first picture, so the label must be reused and the count stay at
    // 1.
    Draw();
    EXPECT_EQ(label.rebuildCount(), 1);
    label.color = {1, 1, 0, 0.5f};
    node.transform().SetLocalScale({1.5f, 1.5f, 1});
    Draw();
    EXPECT_EQ(label.rebuildCount(), 1) << "colour, alpha and scale only change how it is drawn";
    label.text = "失败";
    Draw();
    EXPECT_EQ(label.rebuildCount(), 2);
    label.fontSize = 20;
    Draw();
    EXPECT_EQ(label.rebuildCount(), 3);
    // Unlike the node's own scale above, the canvas scale asks for the text to be rendered anew.
    // The second Draw shows that this happens once and not on each picture.
    canvas.AddComponent<CanvasScaler>().scaleFactor = 2;  // a larger size on screen
    Draw();
    Draw();
    EXPECT_EQ(label.rebuildCount(), 4);
}

struct AlignCase {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which sides of the rectangle the text touches (within 8 px)
};

TEST_F(DrawingTest, AlignmentPlacesTheTextInItsRectangle) {
    // The rectangle: window x 40..280, y 40..200.
    Text& label = AddNode(canvas, "label", {40, 40}, {240, 160}).AddComponent<Text>();
    label.text = "开始";
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::UpperRight, false, true, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerLeft, true, false, false, true},
        {TextAnchor::LowerCenter, false, false, false, true},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    for (const AlignCase& c : cases) {
        label.alignment = c.anchor;
        const PixelBox lit = LitBox(Draw());
        const int id = static_cast<int>(c.anchor);
        // An empty box has x = 0, which would pass below as touching the left side, so the case
        // stops here.
        ASSERT_GT(lit.w, 0) << id;
        // Checked in both directions: a gap of 7 pixels counts as touching and must be expected, a
        // gap of 8 must not be.
        EXPECT_EQ(lit.x - 40 < 8, c.left) << id;
        // x + w is one past the last lit column, so this is the number of unlit columns before the
        // edge at 280.
        EXPECT_EQ(280 - (lit.x + lit.w) < 8, c.right) << id;
        // Rows are allowed 12 pixels where columns get 8.
        EXPECT_EQ(lit.y - 40 < 12, c.top) << id;
        EXPECT_EQ(200 - (lit.y + lit.h) < 12, c.bottom) << id;
    }
}

}  // namespace
}  // namespace ec::test
