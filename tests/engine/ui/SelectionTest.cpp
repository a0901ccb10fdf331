/*
 * Moves the UI selection with key taps and checks who is selected, submitted to and cancelled.
 * Each tap presses and releases a key over two frames; the fixture's input config maps the arrows,
 * Return and Escape to navigation, Submit and Cancel. The grid's recorders and click listeners
 * write into one journal, so the order of events across objects can be compared.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UIFixture.h"

namespace ec::test {
namespace {

using Strings = std::vector<std::string>;

// Four buttons in a 2 x 2 grid on a page: tl, tr over bl, br.
class SelectionTest : public UIFixture {
protected:
    SelectionTest() : canvas(AddCanvas("Canvas")), page(AddNode(canvas, "page", {0, 0}, {Width, Height})) {
        // Canvas y runs up, so the corners at y 140 form the upper row.
        tl = &AddButton("tl", {20, 140});
        tr = &AddButton("tr", {200, 140});
        bl = &AddButton("bl", {20, 20});
        br = &AddButton("br", {200, 20});
    }

    // The recorder from AddTarget comes before the Button, and the journal shows that order:
    // "Submit tr", then "onClick tr".
    Button& AddButton(const std::string& name, Vector2 corner) {
        GameObject& object = AddTarget(page, name, corner, {80, 60});
        Button& button = object.AddComponent<Button>();
        button.onClick.Add([this, name] { journal.push_back("onClick " + name); });
        return button;
    }

    // An empty string stands for no selection.
    std::string Selected() const { return ui.selected() ? ui.selected()->name() : ""; }

    // Has to stay above `page`: members are initialised in the order declared, and the page is
    // created under this canvas.
    GameObject& canvas;
    GameObject& page;
    Button* tl;
    Button* tr;
    Button* bl;
    Button* br;
};

// Both lists need the same length, since selections[i] is read for every key i.
struct NavigationCase {
    const char* what;
    std::vector<const char*> keys;
    std::vector<const char*> selections;  // after each key
};

const NavigationCase kNavigationCases[] = {
    {"around the grid", {"Right", "Down", "Left", "Up"}, {"tr", "br", "bl", "tl"}},
    {"nothing beyond the edge", {"Up", "Left", "Down", "Down"}, {"tl", "tl", "bl", "bl"}},
};

TEST_F(SelectionTest, ArrowsMoveToTheNearestSelectableInThatDirection) {
    for (const NavigationCase& c : kNavigationCases) {
        // Every case starts again from the upper left button, wherever the last one ended.
        ui.SetSelected(&tl->gameObject());
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            Tap(c.keys[i]);
            EXPECT_EQ(Selected(), c.selections[i]) << c.what << ", key " << i;
        }
    }
}

TEST_F(SelectionTest, NavigationModesAndNeighbours) {
    ui.SetSelected(&tl->gameObject());
    tr->interactable = false;
    // The lower right button also lies to the right (x 200 against 20), so it is the next choice
    // once tr drops out.
    Tap("Right");
    EXPECT_EQ(Selected(), "br") << "a control that is not interactable is passed over";
    tr->interactable = true;

    ui.SetSelected(&tl->gameObject());
    tl->navigation = Selectable::Navigation::Explicit;
    // A neighbour other than the nearest one, tr, so that the result shows which rule was used.
    tl->selectOnRight = br;
    Tap("Right");
    EXPECT_EQ(Selected(), "br");
    ui.SetSelected(&tl->gameObject());
    Tap("Down");
    EXPECT_EQ(Selected(), "tl") << "no explicit neighbour below";

    tl->navigation = Selectable::Navigation::Horizontal;
    Tap("Down");
    EXPECT_EQ(Selected(), "tl");
    // selectOnRight still names br, but it counts only in Explicit mode; Horizontal searches by
    // position and finds tr.
    Tap("Right");
    EXPECT_EQ(Selected(), "tr");
    tr->navigation = Selectable::Navigation::None;
    Tap("Left");
    EXPECT_EQ(Selected(), "tr") << "navigation None does not leave";
}

TEST_F(SelectionTest, SelectSubmitAndCancel) {
    int cancels = 0;
    ui.onCancel.Add([&cancels] { ++cancels; });
    Tap("Return");
    Tap("Right");
    EXPECT_EQ(journal, Strings{}) << "nothing is selected";
    Tap("Escape");
    EXPECT_EQ(cancels, 1) << "onCancel hears Cancel without a selection";

    ui.SetSelected(&tl->gameObject());
    Tap("Right");
    Tap("Return");
    EXPECT_EQ(journal, (Strings{"Select tl", "Deselect tl", "Select tr", "Submit tr", "onClick tr"}));
    EXPECT_EQ(tr->currentState(), Selectable::State::Selected);

    // A control without its own cancel handler passes Cancel up to the page.
    journal.clear();
    // Has no recorder, so its own selection leaves no entry in the journal.
    GameObject& plain = AddNode(page, "plain", {120, 100}, {40, 40});
    plain.AddComponent<UIImage>();
    plain.AddComponent<Button>();
    // This recorder handles Select and Submit too, but the journal shows only Cancel, so Select is
    // not passed up.
    page.AddComponent<Recorder>().journal = &journal;
    ui.SetSelected(&plain);
    Tap("Escape");
    EXPECT_EQ(journal, (Strings{"Deselect tr", "Cancel page"}));
    // onCancel is called even though the page has handled the event.
    EXPECT_EQ(cancels, 2);

    tr->interactable = false;
    ui.SetSelected(&tr->gameObject());
    // Drops the entry made by selecting tr.
    journal.clear();
    Tap("Return");
    EXPECT_EQ(journal, Strings{"Submit tr"}) << "a button that is not interactable is not clicked";
    // Hides the selected button through its parent. Return and Escape reach no object, but
    // onCancel still counts.
    page.SetActive(false);
    Tap("Return");
    Tap("Escape");
    EXPECT_EQ(journal, Strings{"Submit tr"}) << "an inactive selection takes nothing";
    EXPECT_EQ(cancels, 3);
}

}  // namespace
}  // namespace ec::test
