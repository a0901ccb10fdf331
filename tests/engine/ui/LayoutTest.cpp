/*
 * Checks where UI nodes end up on screen, from the canvas scale down to nested nodes. The scaler's
 * blend is tested as a plain function and then through a canvas whose settings are changed one at
 * a time. The rest set anchors, pivot, position and size on a RectTransform and compare its screen
 * rectangle with hand-worked bounds, in screen units with y upwards. No frames are stepped, so
 * each reading must reflect the fields as they stand.
 */
#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UITree.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

struct ScalerCase {
    int width;
    int height;
    // The weight of the height: 0 lets the width decide, 1 the height.
    float match;
    float expected;
};

// Reference 1920 x 1080. Expected values: (w / 1920) ^ (1 - match) * (h / 1080) ^ match, worked out by hand.
const ScalerCase kScalerCases[] = {
    {1920, 1080, 0.5f, 1.0f},     {1280, 720, 0.5f, 0.66667f},  {3840, 2160, 0.7f, 2.0f},
    {2560, 1080, 0.5f, 1.15470f}, {2560, 1080, 0.7f, 1.09013f}, {1080, 1920, 0.5f, 1.0f},
    {1080, 1920, 0.7f, 1.25878f}, {1920, 540, 0.5f, 0.70711f},  {1920, 540, 0.7f, 0.61557f},
    {960, 1080, 0.7f, 0.81225f},  {2340, 1080, 0.5f, 1.10397f},
};

TEST(CanvasScalerTest, BlendsWidthAndHeightOnALogScale) {
    for (const ScalerCase& c : kScalerCases) {
        // For 1080 x 1920 the two ratios are 0.5625 and 1.77778, each the inverse of the other. A
        // match of 0.5 cancels them to 1, while 0.7 leaves 1.77778 ^ 0.4 = 1.25878.
        const float scale = CanvasScaler::MatchedScale(
            {static_cast<float>(c.width), static_cast<float>(c.height)}, {1920, 1080}, c.match);
        EXPECT_NEAR(scale, c.expected, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    }
}

class CanvasLayoutTest : public UIFixture {};

TEST_F(CanvasLayoutTest, ScalerSettingsAndFallbacks) {
    GameObject& canvas = AddCanvas("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    UICanvas& root = *canvas.GetComponent<UICanvas>();
    EXPECT_FLOAT_EQ(root.scaleFactor(), 1);
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(root.scaleFactor(), 2);  // constant pixel size
    scaler.scaleFactor = -3;
    EXPECT_FLOAT_EQ(root.scaleFactor(), 1);  // not above 0: 1
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {640, 480};
    scaler.matchWidthOrHeight = 3;  // clamped to 1: the height decides
    // The window is 240 high, and 240 / 480 = 0.5.
    EXPECT_FLOAT_EQ(root.scaleFactor(), 0.5f);
    // A reference side of 0 cannot be divided by, so the scale falls back to 1.
    scaler.referenceResolution = {0, 480};
    EXPECT_FLOAT_EQ(root.scaleFactor(), 1);
    scaler.SetEnabled(false);
    // The reference is valid again, so the 1 expected below comes from the scaler being disabled
    // and from nothing else.
    scaler.referenceResolution = {640, 480};
    EXPECT_FLOAT_EQ(root.scaleFactor(), 1);
}

// A node without a rectangle fails the test but yields empty bounds, so the remaining checks still
// run.
Bounds Screen(GameObject& object) {
    const std::optional<Bounds> rect = object.GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(rect.has_value());
    return rect.value_or(Bounds{});
}

void ExpectBounds(const Bounds& actual, const Bounds& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

TEST_F(CanvasLayoutTest, StretchedAnchorsWithZeroOffsetsFillTheParent) {
    GameObject& canvas = AddCanvas("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.scaleFactor = 2;  // the canvas is 160 x 120 units
    // At scale 2 this is (20, 40) to (220, 160) on screen, the rectangle expected of the page as
    // well.
    GameObject& panel = AddNode(canvas, "panel", {10, 20}, {100, 60});
    GameObject& page = harness.world().CreateObject("page");
    page.SetParent(&panel, false);
    RectTransform& rect = page.AddComponent<RectTransform>();  // defaults: 100 x 100 at the centre
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // Offsets are measured from the anchors' corners, so the anchors are stretched first; zero
    // offsets then put the page's edges on the panel's edges and bring sizeDelta to 0.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    ExpectBounds(Screen(page), {{20, 40}, {220, 160}}, "page");
    ExpectBounds(Screen(page), Screen(panel), "same as the panel");
    EXPECT_EQ(rect.sizeDelta, Vector2(0, 0));
    EXPECT_EQ(rect.anchoredPosition, Vector2(0, 0));

    // A node without a RectTransform fills its parent too.
    GameObject& bare = harness.world().CreateObject("bare");
    bare.SetParent(&page, false);
    ExpectBounds(UITree::PlacementOf(bare)->screenRect(), Screen(panel), "bare node");
    // The edge-inset calls used to fill a canvas end with the same rectangle.
    rect.sizeDelta = {5, 7};
    rect.anchoredPosition = {-3, 9};
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 0);
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 0);
    // The insets leave a zero size and position. Since sizeDelta is added to the span between the
    // anchors, widening them to the whole parent makes the page fill it.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    ExpectBounds(Screen(page), Screen(panel), "after the edge insets");
}

struct PlacementCase {
    const char* what;
    // The size is the anchors' span of the parent plus sizeDelta. The pivot point lies at the
    // pivot's fraction of that span, moved by anchoredPosition. For "stretched with insets" the
    // size is 200 - 30 by 100 - 10, or 170 x 90, and the pivot point is (50 + 100 + 5, 40 + 50) =
    // (155, 90), which gives (70, 45) to (240, 135).
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Bounds expected;  // in the 200 x 100 parent whose lower left is at (50, 40) on screen
};

const PlacementCase kPlacementCases[] = {
    {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{130, 80}, {170, 100}}},
    {"moved from the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, -5},
     {40, 20},
     {{140, 75}, {180, 95}}},
    {"pivot at its lower left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {40, 20},
     {{150, 90}, {190, 110}}},
    {"pivot at its top right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {40, 20}, {{110, 70}, {150, 90}}},
    {"top-right corner anchor", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 10}, {{215, 125}, {245, 135}}},
    {"stretched across, fixed height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-20, 16}, {{60, 48}, {240, 64}}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-30, -10}, {{70, 45}, {240, 135}}},
    {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{50, 40}, {150, 140}}},
};

TEST_F(CanvasLayoutTest, AnchorsPivotAndAnchoredPositionPlaceTheNode) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& parent = AddNode(canvas, "parent", {50, 40}, {200, 100});
    GameObject& child = harness.world().CreateObject("child");
    child.SetParent(&parent, false);
    RectTransform& rect = child.AddComponent<RectTransform>();
    for (const PlacementCase& c : kPlacementCases) {
        // One node serves all the cases, so every field is set each time; one left out would carry
        // over from the case before.
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectBounds(Screen(child), c.expected, c.what);
        // Setting the offsets to what they read keeps the node where it is.
        const Vector2 low = rect.offsetMin();
        const Vector2 high = rect.offsetMax();
        // Moving the lower left corner must leave the upper right alone. The centred box has
        // offsets (-20, -10) and (20, 10); this shrinks it to 37 x 17, and its upper offset must
        // still read (20, 10).
        rect.SetOffsetMin(low + Vector2{3, 3});
        rect.SetOffsetMax(high);
        EXPECT_NEAR(rect.offsetMax().x, high.x, 1e-4f) << c.what;
        EXPECT_NEAR(rect.offsetMax().y, high.y, 1e-4f) << c.what;
        // Undoes the shift, so the node must return to the bounds expected at first.
        rect.SetOffsetMin(low);
        ExpectBounds(Screen(child), c.expected, std::string(c.what) + " after the offsets");
    }
}

TEST_F(CanvasLayoutTest, LocalScaleScalesAboutThePivotAndReachesChildren) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& box = AddNode(canvas, "box", {100, 100}, {40, 20});
    box.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    box.GetComponent<RectTransform>()->anchoredPosition = {120, 110};  // centre stays at (120, 110)
    GameObject& inner = AddNode(box, "inner", {0, 0}, {10, 10});
    // Half the box is 20 x 10, scaled to 40 x 10 about (120, 110). The negative factor flips the
    // contents, but the bounds still run from low to high.
    box.transform().SetLocalScale({2, -1, 1});
    ExpectBounds(Screen(box), {{80, 100}, {160, 120}}, "box");
    // The inner box starts at the box's lower-left corner (-20, -10 from its pivot) in box units.
    ExpectBounds(Screen(inner), {{80, 110}, {100, 120}}, "inner (mirrored vertically)");
    // With no canvas above it a node has no place on screen, so the result is empty rather than a
    // zero rectangle.
    EXPECT_FALSE(
        harness.world().CreateObject("outside").AddComponent<RectTransform>().screenRect().has_value());
}

}  // namespace
}  // namespace ec::test
