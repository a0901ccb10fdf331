/*
 * Checks the easing curves and the Tween component that uses them to move a node between two
 * values. The fixture puts one tween on a panel and counts its two end events; the tests play it
 * forwards and backwards, step whole frames and compare progress, position and counts. They also
 * cover reversing on the way, a paused game and the properties a tween can drive.
 */
#include "engine/scene/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Tween.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

struct EaseCase {
    Ease ease;
    // QuadIn gives 0.5 squared, 0.25, and CubicOut gives 1 - 0.125 = 0.875. BackOut is above 1
    // here because it overshoots before it settles.
    float half;  // the value at t = 0.5
};

const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f},    {Ease::QuadIn, 0.25f},    {Ease::QuadOut, 0.75f},   {Ease::QuadInOut, 0.5f},
    {Ease::CubicIn, 0.125f}, {Ease::CubicOut, 0.875f}, {Ease::CubicInOut, 0.5f}, {Ease::BackOut, 1.0877f},
};

TEST(EasingTest, CurvesRunFromZeroToOne) {
    for (const EaseCase& c : kEaseCases) {
        // The enum is turned into a number so that a failure can print it.
        const int id = static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Easing::Apply(c.ease, 0), 0) << id;
        EXPECT_FLOAT_EQ(Easing::Apply(c.ease, 1), 1) << id;
        EXPECT_NEAR(Easing::Apply(c.ease, 0.5f), c.half, 1e-4f) << id;
        // Input beyond 1 is held at the end value.
        EXPECT_FLOAT_EQ(Easing::Apply(c.ease, 7), 1) << id << " clamps";
    }
}

// A tween of 0.25 s (15 frames of 1/60 s) on a node, counting its end events.
class TweenTest : public UIFixture {
protected:
    TweenTest()
        : node(AddNode(AddCanvas("Canvas"), "panel", {0, 0}, {50, 50})), tween(node.AddComponent<Tween>()) {
        tween.from = {0, 0};
        tween.to = {100, 40};
        tween.duration = 0.25f;
        tween.onForwardEnd.Add([this] { ++forwardEnds; });
        tween.onBackwardEnd.Add([this] { ++backwardEnds; });
    }
    Vector2 position() const { return node.GetComponent<RectTransform>()->anchoredPosition; }

    // Declared before tween, because members are built in this order and the tween is added to
    // this node.
    GameObject& node;
    Tween& tween;
    int forwardEnds = 0;
    int backwardEnds = 0;
};

TEST_F(TweenTest, ArrivingBackAtTheStartFiresOnce) {
    tween.PlayForward();
    // Five frames more than the tween needs, which would also show an end event firing twice.
    Frame(20);
    EXPECT_EQ(forwardEnds, 1);
    EXPECT_EQ(position(), Vector2(100, 40));
    tween.PlayBackward();
    // Just over half of the 15 frames, so the tween is still on its way back.
    Frame(8);
    EXPECT_TRUE(tween.isPlaying());
    tween.PlayBackward();  // asking again changes nothing
    Frame(30);
    EXPECT_EQ(backwardEnds, 1);
    EXPECT_EQ(forwardEnds, 1);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_EQ(position(), Vector2(0, 0));
    // A backward play asked for at the start arrives in the next frame step.
    tween.PlayBackward();
    Frame();
    EXPECT_EQ(backwardEnds, 2);
    // Having arrived, the tween must stay quiet in the frames that follow.
    Frame(5);
    EXPECT_EQ(backwardEnds, 2);
}

TEST_F(TweenTest, ReversingOnTheWayReturnsFromWhereItIs) {
    tween.PlayForward();
    Frame(6);
    const float reached = tween.progress();
    // Six of 15 frames are 0.4 of the way, which puts x at 40 of 100.
    EXPECT_NEAR(reached, 0.4f, 1e-3f);
    EXPECT_NEAR(position().x, 40, 0.1f);
    tween.PlayBackward();
    // Five frames back leave one to go; the sixth reaches the start and fires the event.
    Frame(5);
    EXPECT_EQ(backwardEnds, 0);
    Frame();
    EXPECT_EQ(backwardEnds, 1) << "as many frames back as it went forwards";
    EXPECT_EQ(forwardEnds, 0);
}

TEST_F(TweenTest, UnscaledByDefaultScaledOnRequest) {
    Time::SetTimeScale(0);
    tween.PlayForward();
    Frame(20);
    EXPECT_EQ(forwardEnds, 1) << "UI tweens move while the game is paused";
    // From here on the tween follows game time, which stands still, so progress stays at 1 until
    // the scale is set back.
    tween.ignoreTimeScale = false;
    tween.PlayBackward();
    Frame(20);
    EXPECT_EQ(backwardEnds, 0);
    EXPECT_FLOAT_EQ(tween.progress(), 1);
    Time::SetTimeScale(1);
    Frame(20);
    EXPECT_EQ(backwardEnds, 1);
}

TEST_F(TweenTest, PropertiesItAnimates) {
    tween.easing = Ease::QuadOut;
    tween.what = Tween::Property::Scale;
    tween.from = {1, 1};
    tween.to = {2, 3};
    tween.PlayForward();
    EXPECT_EQ(node.transform().localScale(), Vector3(1, 1, 1)) << "the start value at once";
    Frame(20);
    // The tween's values have only x and y, so z keeps its 1.
    EXPECT_EQ(node.transform().localScale(), Vector3(2, 3, 1));

    tween.what = Tween::Property::Alpha;
    // Alpha is taken from x; y plays no part.
    tween.from = {1, 0};
    tween.to = {0, 0};
    UIImage& image = node.AddComponent<UIImage>();
    // The scale play left the tween at its end, so it is brought back to the start before the
    // forward play can run its full length.
    tween.PlayBackward();
    Frame(20);
    tween.PlayForward();
    Frame(20);
    EXPECT_FLOAT_EQ(image.color.a, 0) << "a graphic's alpha without a group";
    CanvasGroup& group = node.AddComponent<CanvasGroup>();
    tween.PlayBackward();
    Frame(20);
    EXPECT_FLOAT_EQ(group.alpha, 1) << "the group's alpha when there is one";
    // Once there is a group the image is no longer written, so it keeps the 0 from the earlier
    // play.
    EXPECT_FLOAT_EQ(image.color.a, 0);

    tween.what = Tween::Property::LocalPosition;
    tween.from = {3, 4};
    node.transform().SetLocalPosition({0, 0, 5});
    // The tween is already at its start, so this call writes the from value at once, without a
    // frame. The node's z of 5 is kept.
    tween.PlayBackward();
    EXPECT_EQ(node.transform().localPosition(), Vector3(3, 4, 5));
}

}  // namespace
}  // namespace ec::test
