/*
 * Covers two ways of reaching objects: lookups by name, tag, component type or place in the
 * hierarchy, and messages sent to an operation by name. Lookups skip inactive objects unless told
 * otherwise, and the tests place inactive objects where a careless search would find them first.
 * Messages go to the components of one object, with the argument converted to what the operation
 * takes. A mismatch ends up in the log and not as an exception, so those tests read the harness
 * log.
 */
#include <gtest/gtest.h>

#include "engine/scene/objects/World.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/engine/scene/WorldFixture.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

class FindingAndMessages : public WorldFixture {
protected:
    GameObject& Make(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& object = world.CreateObject(name);
        object.SetTag(tag);
        return object;
    }
};

// The inactive twin is made first, so getting the second one shows that inactive objects are
// skipped and not merely that some match is returned. A tag that is known but unused, such as
// "Egg", gives an empty list, while an unknown tag throws.
TEST_F(FindingAndMessages, FindSeesActiveObjectsOnly) {
    GameObject& off = Make("Twin", "Stein");
    off.SetActive(false);
    GameObject& on = Make("Twin", "Stein");
    GameObject& other = Make("Other", "Stein");
    EXPECT_EQ(GameObject::Find("Twin"), &on);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Stein"), &on);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Stein"), (std::vector<GameObject*>{&on, &other}));
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Egg").empty());
    EXPECT_THROW(GameObject::FindWithTag("NoSuchTag"), std::runtime_error);
    EXPECT_THROW(off.SetTag("NoSuchTag"), std::runtime_error);
    // Layers run from 0 to 31, so 32 is the first number out of range.
    EXPECT_THROW(off.SetLayer(32), std::out_of_range);
}

TEST_F(FindingAndMessages, FindByComponentTypeIncludesDerivedTypesOnActiveObjects) {
    Probe& first = Make("A").AddComponent<Probe>();
    GameObject& hidden = Make("B");
    hidden.AddComponent<Probe>();
    hidden.SetActive(false);
    Probe& second = Make("C").AddComponent<Probe>();
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), &first);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{&first, &second}));
    // The base type matches the derived Probes on A and C. The one on the inactive B is left out,
    // and transforms are not counted.
    EXPECT_EQ(Object::FindObjectsOfType<Component>().size(), 2u);
    EXPECT_EQ(Object::FindObjectOfType<Gadget>(), nullptr);
}

TEST_F(FindingAndMessages, ComponentsInChildrenAndParents) {
    GameObject& root = Make("Root");
    GameObject& mid = Make("Mid");
    GameObject& leaf = Make("Leaf");
    mid.SetParent(&root);
    leaf.SetParent(&mid);
    Quiet& rootQuiet = root.AddComponent<Quiet>();
    Probe& leafProbe = leaf.AddComponent<Probe>();
    Probe& midProbe = mid.AddComponent<Probe>();
    // The leaf got its Probe first, yet the one on Mid is found: the search goes from parent to
    // child, whatever the order in which components were added.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &midProbe);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&midProbe, &leafProbe}));
    EXPECT_EQ(leaf.GetComponentInParent<Quiet>(), &rootQuiet);
    // The search upwards starts at the object itself, so its own Probe wins over the one on Mid.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &leafProbe);
    mid.SetActive(false);
    // Turning Mid off makes Leaf inactive as well, so no Probe remains for the plain search.
    // Passing true includes inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &midProbe);
    // The path names one child per level, separated by slashes. Mid is inactive at this point, so
    // FindChild finds inactive children too.
    EXPECT_EQ(root.FindChild("Mid/Leaf"), &leaf);
    EXPECT_EQ(root.FindChild("Mid/Nope"), nullptr);
}

TEST_F(FindingAndMessages, SendMessageReachesEveryComponentThatHasTheOperation) {
    GameObject& target = Make("T");
    Gadget& one = target.AddComponent<Gadget>();
    Gadget& two = target.AddComponent<Gadget>();
    two.SetEnabled(false);
    target.AddComponent<Probe>();
    target.SendMessage("Bump");
    // No component has this operation, which is not an error: the log is expected to be empty
    // below.
    target.SendMessage("NoSuchOperation");
    target.SendMessage("Ping", 5);  // an operation without argument ignores the one given
    EXPECT_EQ(one.calls, (Lines{"Bump"}));
    EXPECT_EQ(two.calls, (Lines{"Bump"})) << "disabled components get messages too";
    EXPECT_EQ(Journal::Of("T").back(), "T.Ping");
    EXPECT_TRUE(harness.log().Lines().empty());

    target.SetActive(false);
    target.SendMessage("Bump");
    EXPECT_EQ(one.calls.size(), 1u) << "inactive objects get no messages";
}

// One message to send, and the text that the Gadget must record when it arrives.
struct MessageCase {
    const char* operation;
    MessageArg arg;
    const char* call;
};

TEST_F(FindingAndMessages, MessageArgumentsOfEachKind) {
    GameObject& target = Make("T");
    Gadget& gadget = target.AddComponent<Gadget>();
    GameObject& other = Make("Other");
    Probe& otherProbe = other.AddComponent<Probe>();
    // The cases cover conversions as well as exact matches. Scale takes a float and also accepts
    // the int 2 and the double 0.25. Take accepts a component and receives the object it sits on,
    // while TakeProbe accepts an object and receives its Probe. The casts pass a plain Object
    // pointer, so the actual kind has to be found at run time.
    const std::vector<MessageCase> cases = {
        {"Add", 3, "Add 3"},
        {"Scale", 0.5f, "Scale 0.500000"},
        {"Scale", 2, "Scale 2.000000"},
        {"Scale", 0.25, "Scale 0.250000"},
        {"Toggle", true, "Toggle on"},
        {"Say", "hello", "Say hello"},
        {"Take", &other, "Take Other"},
        {"Take", static_cast<Object*>(&otherProbe), "Take Other"},
        {"Take", static_cast<Object*>(nullptr), "Take null"},
        {"TakeProbe", &other, "TakeProbe Other"},
        {"TakeProbe", static_cast<Object*>(&otherProbe), "TakeProbe Other"},
    };
    for (const MessageCase& c : cases) {
        // Cleared for each case, so the comparison sees exactly one call.
        gadget.calls.clear();
        target.SendMessage(c.operation, c.arg);
        EXPECT_EQ(gadget.calls, (Lines{c.call})) << c.operation;
    }
    EXPECT_TRUE(harness.log().Lines().empty());
}

TEST_F(FindingAndMessages, AMismatchedArgumentIsLoggedNamingTheOperation) {
    GameObject& target = Make("T");
    Gadget& gadget = target.AddComponent<Gadget>();
    // All three messages name an existing operation but bring a wrong argument: a text for an int,
    // nothing for an int, and an object that has no Probe. None may reach the Gadget, and each
    // leaves its own line in the log.
    target.SendMessage("Add", "three");
    target.SendMessage("Add");
    target.SendMessage("TakeProbe", &Make("NoProbe"));
    EXPECT_TRUE(gadget.calls.empty());
    EXPECT_TRUE(
        harness.log().Contains("error in Gadget.Add on \"T\": operation \"Add\" takes an int, not a text"));
    EXPECT_TRUE(harness.log().Contains("operation \"Add\" takes an int, not no argument"));
    EXPECT_TRUE(harness.log().Contains("error in Gadget.TakeProbe on \"T\": argument is not a Probe"));
}

}  // namespace
}  // namespace ec::test
