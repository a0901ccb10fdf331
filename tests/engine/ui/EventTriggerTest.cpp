/*
 * Checks how an EventTrigger turns pointer events into named operations on a target object. The
 * fixture provides a canvas and a receiver whose Listener writes down what it is sent; the tests
 * place nodes on the canvas, fill in the trigger's entries and click with simulated pointer
 * events. Each entry has the form "event:operation".
 */
#include <string>
#include <vector>

#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

// Notes the operations an EventTrigger sends it.
class Listener : public Component {
public:
    // Kept in order of arrival, so tests can check the sequence as well as the set.
    std::vector<std::string> heard;
    void Pressed() { heard.push_back("Pressed"); }
    void Released() { heard.push_back("Released"); }
    void Entered() { heard.push_back("Entered"); }
};

class EventTriggerTest : public UIFixture {
protected:
    EventTriggerTest() {
        // These strings are the names that trigger entries use after the colon.
        RegisterComponent<Listener>("UITestListener")
            .Operation("Pressed", &Listener::Pressed)
            .Operation("Released", &Listener::Released)
            .Operation("Entered", &Listener::Entered);
    }
    // Runs a frame after each event, so that the press is handled before the release arrives.
    void Click(float x, float y) {
        Pointer(PointerPhase::Down, x, y);
        Frame();
        Pointer(PointerPhase::Up, x, y);
        Frame();
    }

    GameObject& canvas = AddCanvas("Canvas");
    GameObject& receiver = harness.world().CreateObject("receiver");
    Listener& listener = receiver.AddComponent<Listener>();
};

TEST_F(EventTriggerTest, SendsTheListedEventsToItsTarget) {
    GameObject& control = AddNode(canvas, "ctrl_left", {20, 20}, {100, 100});
    control.AddComponent<UIImage>();
    EventTrigger& trigger = control.AddComponent<EventTrigger>();
    trigger.target = &receiver;
    // Two entries may share an event; both run on the press, in list order, before the release is
    // sent.
    trigger.entries = {"PointerDown:Pressed", "PointerUp:Released", "PointerDown:Entered"};
    // The node's centre is 20 + 50 = 70 from the left and from the bottom. Window y runs downwards
    // on the 240 pixel high output, which gives 240 - 70 = 170.
    Click(70, 170);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Pressed", "Entered", "Released"}));
}

TEST_F(EventTriggerTest, OtherEventsReachTheObjectsAbove) {
    GameObject& object = AddNode(canvas, "button", {20, 20}, {100, 100});
    object.AddComponent<UIImage>();
    int clicks = 0;
    object.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
    // Covers the whole button, so the pointer meets the label first. Its trigger lists only
    // PointerEnter, so the press and release must pass on to the button above it in the hierarchy.
    GameObject& label = AddNode(object, "label", {0, 0}, {100, 100});
    label.AddComponent<UIImage>();
    EventTrigger& trigger = label.AddComponent<EventTrigger>();
    trigger.target = &receiver;
    trigger.entries = {"PointerEnter:Entered"};
    Click(70, 170);
    EXPECT_EQ(clicks, 1) << "the trigger takes no downs or clicks";
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Entered"});
}

TEST_F(EventTriggerTest, UnreadableEntriesAreLoggedWhenItWakes) {
    GameObject& object = AddNode(canvas, "odd", {20, 20}, {100, 100});
    // Switched off while it is put together, so that the trigger wakes only once its entries are
    // set.
    object.SetActive(false);
    object.AddComponent<UIImage>();
    EventTrigger& trigger = object.AddComponent<EventTrigger>();
    // The first entry lacks an operation and the second names an unknown event, which makes two
    // log lines; the third can be read.
    trigger.entries = {"PointerDown", "Hover:Pressed", "PointerUp:Released"};
    object.SetActive(true);
    EXPECT_EQ(harness.log().Count("EventTrigger on \"odd\": cannot read entry"), 2);
    Click(70, 170);  // no target: its own object, which has no such operation
    EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
}  // namespace ec::test
