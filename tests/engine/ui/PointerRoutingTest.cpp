/*
 * Drives scripted presses, slides and releases through the UI system and checks which objects hear
 * what, and in which order. Touches are queued on the input feed and take effect when the next
 * frame is stepped; recorders on the objects then write into the shared journal, which is compared
 * as a whole, so an extra or repeated event fails as surely as a missing one. Other tests ask the
 * raycast directly which graphic lies on top, or watch a button's clicks, state and tint.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tween.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

using Strings = std::vector<std::string>;

// Window points: the centres of A (20..120 x 20..120 on the canvas) and B (160..260 x 20..120),
// and a point over nothing.
constexpr PixelPoint kOnA{70, 170};
// Window y runs down and canvas y up: a centre at canvas y 70 lies at window y 240 - 70 = 170.
constexpr PixelPoint kOnB{210, 170};
// On the canvas this is (300, 220), right of B's edge at 260 and above both tops at 120.
constexpr PixelPoint kOnNothing{300, 20};

// One pointer event in window pixels; touches with the same id belong to one finger.
struct Touch {
    PointerPhase phase;
    PixelPoint at;
    PointerId id = 0;
};

// An empty list in `frames` still steps a frame, which shows that a resting finger repeats
// nothing.
struct RoutingCase {
    const char* what;
    std::vector<std::vector<Touch>> frames;  // the pointer events of each frame
    Strings expected;
};

// Up goes to the object that was pressed, wherever the finger lifts; Click follows only if the
// finger is over that object again. Sliding from A to B therefore ends with "Up A", no click, and
// "Exit B", since lifting the finger also leaves whatever lies under it.
const RoutingCase kRoutingCases[] = {
    {"press and release on one object",
     {{{PointerPhase::Down, kOnA}}, {}, {{PointerPhase::Move, {72, 168}}}, {{PointerPhase::Up, kOnA}}, {}},
     {"Enter A", "Down A", "Up A", "Click A", "Exit A"}},
    {"a tap inside one frame",
     {{{PointerPhase::Down, kOnA}, {PointerPhase::Up, kOnA}}, {}},
     {"Enter A", "Down A", "Up A", "Click A", "Exit A"}},
    {"sliding off leaves at once; the release is no click",
     {{{PointerPhase::Down, kOnA}}, {{PointerPhase::Move, kOnNothing}}, {}, {{PointerPhase::Up, kOnNothing}}},
     {"Enter A", "Down A", "Exit A", "Up A"}},
    {"sliding from one object onto another",
     {{{PointerPhase::Down, kOnA}}, {{PointerPhase::Move, kOnB}}, {{PointerPhase::Up, kOnB}}},
     {"Enter A", "Down A", "Exit A", "Enter B", "Up A", "Exit B"}},
    {"sliding off and back on, then releasing: a click",
     {{{PointerPhase::Down, kOnA}},
      {{PointerPhase::Move, kOnNothing}},
      {{PointerPhase::Move, kOnA}},
      {{PointerPhase::Up, kOnA}}},
     {"Enter A", "Down A", "Exit A", "Enter A", "Up A", "Click A", "Exit A"}},
    {"a finger sliding onto an object enters it but presses nothing",
     {{{PointerPhase::Down, kOnNothing}}, {{PointerPhase::Move, kOnA}}, {{PointerPhase::Up, kOnA}}},
     {"Enter A", "Exit A"}},
    {"the mouse is a finger: hovering does nothing",
     {{{PointerPhase::Move, kOnA, Pointers::mouseId}},
      {{PointerPhase::Down, kOnA, Pointers::mouseId}},
      {{PointerPhase::Up, kOnA, Pointers::mouseId}},
      {{PointerPhase::Move, kOnB, Pointers::mouseId}}},
     {"Enter A", "Down A", "Up A", "Click A", "Exit A"}},
    {"two fingers at once",
     {{{PointerPhase::Down, kOnA, 1}, {PointerPhase::Down, kOnB, 2}},
      {{PointerPhase::Up, kOnB, 2}},
      {{PointerPhase::Up, kOnA, 1}}},
     {"Enter A", "Down A", "Enter B", "Down B", "Up B", "Click B", "Exit B", "Up A", "Click A", "Exit A"}},
};

class PointerRoutingTest : public UIFixture {
protected:
    // The base class is built first, so the world that AddCanvas needs already exists.
    PointerRoutingTest() : canvas(AddCanvas("Canvas")) {}

    // Queues all touches of a frame before stepping it, so a Down and an Up in one list arrive
    // together, as in the tap case.
    void Play(const std::vector<std::vector<Touch>>& frames) {
        for (const std::vector<Touch>& frame : frames) {
            for (const Touch& touch : frame) Pointer(touch.phase, touch.at.x, touch.at.y, touch.id);
            Frame();
        }
    }

    GameObject& canvas;
};

TEST_F(PointerRoutingTest, EnterLeaveDownUpAndClickInOrderAndOnlyOnce) {
    AddTarget(canvas, "A", {20, 20}, {100, 100});
    AddTarget(canvas, "B", {160, 20}, {100, 100});
    // The cases share the objects and the pointer state, so each one has to lift every finger it
    // puts down, or the next would start with a press still held.
    for (const RoutingCase& c : kRoutingCases) {
        journal.clear();
        Play(c.frames);
        Frame(2);  // nothing more comes
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

// Enter and Exit also go to the parents, innermost first, but a parent that holds both the old and
// the new object hears nothing of the slide. The row's recorder handles Down and Up too, yet gets
// neither, because the press goes to A alone.
TEST_F(PointerRoutingTest, ParentsAreEnteredOnceWhileThePointerStaysWithinThem) {
    GameObject& row = AddNode(canvas, "row", {0, 0}, {Width, 140});
    // The row has no graphic, so it is never hit itself and hears only of its children.
    row.AddComponent<Recorder>().journal = &journal;
    AddTarget(row, "A", {20, 20}, {100, 100});
    AddTarget(row, "B", {160, 20}, {100, 100});
    Play({{{PointerPhase::Down, kOnA}}, {{PointerPhase::Move, kOnB}}, {{PointerPhase::Up, kOnB}}});
    EXPECT_EQ(journal,
              (Strings{"Enter A", "Enter row", "Down A", "Exit A", "Enter B", "Up A", "Exit B", "Exit row"}));
}

TEST_F(PointerRoutingTest, AnObjectHiddenOrDestroyedWhilePressed) {
    GameObject& a = AddTarget(canvas, "A", {20, 20}, {100, 100});
    GameObject& b = AddTarget(canvas, "B", {160, 20}, {100, 100});
    Play({{{PointerPhase::Down, kOnA, 1}, {PointerPhase::Down, kOnB, 2}}});
    journal.clear();
    a.SetActive(false);   // still gets its exit and up, once; a hidden object is not clicked
    Object::Destroy(&b);  // gets nothing more
    // The empty frame runs after the changes and before the fingers lift. Over all three frames A
    // hears one Exit and one Up, and the late releases add nothing.
    Play({{}, {{PointerPhase::Up, kOnA, 1}, {PointerPhase::Up, kOnB, 2}}, {}});
    EXPECT_EQ(journal, (Strings{"Exit A", "Up A"}));
    // Raycast takes y upwards, unlike the pointer events: (70, 70) is the centre of A, which kOnA
    // gives as (70, 170).
    EXPECT_EQ(ui.Raycast({70, 70}), nullptr);
}

// A down handler that fails.
class Thrower : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("no luck"); }
};

// Inner carries the failing handler and, added after it, a recorder: "Down inner" in the journal
// shows that the error did not stop the next component. A hears Enter and Exit as the parent but
// no Down, so a failed handler does not pass the press upwards either, and the release still ends
// in a click.
TEST_F(PointerRoutingTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& inner = harness.world().CreateObject("inner");  // fills A, on top of it
    inner.SetParent(&AddTarget(canvas, "A", {20, 20}, {100, 100}), false);
    inner.AddComponent<Thrower>();
    inner.AddComponent<UIImage>();
    inner.AddComponent<Recorder>().journal = &journal;
    Play({{{PointerPhase::Down, kOnA}}, {{PointerPhase::Up, kOnA}}});
    EXPECT_TRUE(harness.log().Contains("error in Thrower.OnPointerDown on \"inner\": no luck"));
    EXPECT_EQ(journal, (Strings{"Enter inner", "Enter A", "Down inner", "Up inner", "Click inner",
                                "Exit inner", "Exit A"}));
}

// Each step changes one condition and asks again at the same point, canvas (70, 70), which lies
// inside both A (20..120) and "over" (50..90). The steps build on each other, so their order
// matters.
TEST_F(PointerRoutingTest, TopMostRaycastTargetWins) {
    AddTarget(canvas, "A", {20, 20}, {100, 100});
    GameObject& over = AddTarget(canvas, "over", {50, 50}, {40, 40});  // a later sibling on top of A
    // Gives the name of the hit object, or an empty string when nothing is hit.
    auto hit = [this]() -> std::string {
        Graphic* graphic = ui.Raycast({70, 70});
        return graphic ? graphic->gameObject().name() : "";
    };
    EXPECT_EQ(hit(), "over") << "later siblings lie on top";
    over.GetComponent<UIImage>()->raycastTarget = false;
    EXPECT_EQ(hit(), "A") << "no raycast target";
    over.GetComponent<UIImage>()->raycastTarget = true;
    over.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(hit(), "A") << "under a group that lets pointers through";
    // The group still has blocksRaycasts off, so only its being disabled lets "over" be hit again.
    over.GetComponent<CanvasGroup>()->SetEnabled(false);
    EXPECT_EQ(hit(), "over") << "a disabled group does nothing";
    over.GetComponent<UIImage>()->color.a = 0;
    EXPECT_EQ(hit(), "over") << "alpha does not matter";

    // A canvas made later with a lower sorting order lies below; raising it puts it on top.
    GameObject& lower = AddCanvas("Lower", -1);
    // Covers the whole screen, so from here on only the order of the canvases decides the hit.
    AddTarget(lower, "low", {0, 0}, {Width, Height});
    EXPECT_EQ(hit(), "over");
    // 1 is above the first canvas's 0.
    lower.GetComponent<UICanvas>()->sortingOrder = 1;
    EXPECT_EQ(hit(), "low");
    // A canvas drawn by a camera lies below every overlay, whatever its order.
    GameObject& eye = harness.world().CreateObject("Eye");
    UICanvas& camera = *lower.GetComponent<UICanvas>();
    camera.renderMode = UICanvas::RenderMode::ScreenSpaceCamera;
    camera.worldCamera = &eye.AddComponent<Camera>();
    // Far above the overlay's 0, yet the overlay still wins: the render mode is compared before
    // the sorting order.
    camera.sortingOrder = 100;
    EXPECT_EQ(hit(), "over");
    // With the overlay canvas off as well, nothing is left to hit; turning the camera back on
    // makes "low" reachable again.
    eye.SetActive(false);  // its camera is off: not drawn, not hit
    canvas.SetActive(false);
    EXPECT_EQ(hit(), "");
    eye.SetActive(true);
    EXPECT_EQ(hit(), "low");
}

// A click has two effects to follow: the listeners of onClick, counted in `clicks`, and the
// operation named in onClickOperation, seen by the panel's tween starting to play.
TEST_F(PointerRoutingTest, ButtonsClickOnlyWhenInteractable) {
    GameObject& object = AddNode(canvas, "button", {20, 20}, {100, 100});
    object.AddComponent<UIImage>();
    Button& button = object.AddComponent<Button>();
    GameObject& panel = harness.world().CreateObject("panel");
    Tween& tween = panel.AddComponent<Tween>();
    button.onClickTarget = &panel;
    button.onClickOperation = "PlayForward";
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    // Down and Up go into separate frames, as a press that lasts would.
    auto click = [this] { Play({{{PointerPhase::Down, kOnA}}, {{PointerPhase::Up, kOnA}}}); };

    button.interactable = false;
    click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(tween.isPlaying());
    button.interactable = true;
    GameObject& group = harness.world().CreateObject("group");
    // Puts a group between the canvas and the button, to show that a CanvasGroup on a parent
    // counts as well as the button's own flag.
    object.SetParent(&group, false);
    group.SetParent(&canvas, false);
    group.AddComponent<CanvasGroup>().interactable = false;
    click();
    EXPECT_EQ(clicks, 0) << "a group above says no";
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    group.GetComponent<CanvasGroup>()->interactable = true;
    click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(tween.isPlaying()) << "the content-declared message";
    // The button keeps its onClickTarget, which now names a destroyed object; the next click must
    // still reach the listener, taking the count from 1 to 2.
    Object::DestroyNow(&panel);
    click();
    EXPECT_EQ(clicks, 2) << "a destroyed message target only drops the message";
}

TEST_F(PointerRoutingTest, PressedButtonsTintTheirGraphic) {
    GameObject& object = AddNode(canvas, "button", {20, 20}, {100, 100});
    UIImage& image = object.AddComponent<UIImage>();
    Button& button = object.AddComponent<Button>();
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    Pointer(PointerPhase::Down, kOnA.x, kOnA.y);
    Frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    // The state is checked after the frame step, the tint after a render.
    graphics.Render();
    EXPECT_EQ(image.tint(), button.pressedColor);
    Pointer(PointerPhase::Up, kOnA.x, kOnA.y);
    Frame();
    graphics.Render();
    EXPECT_EQ(image.tint(), button.normalColor);
}

}  // namespace
}  // namespace ec::test
