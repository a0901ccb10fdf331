/*
 * Checks copies made from live objects and from templates loaded from content. References that
 * point inside the copied tree must point to the matching part of the copy, and those that point
 * outside must stay as they are. Components of a copy wake after the whole copy is built and
 * placed, so the tests look at what Awake can see and at the journal. Templates are cached, and
 * the same one is reached by direct loading and through the asset store.
 */
#include <gtest/gtest.h>

#include "engine/scene/content/AssetStore.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/engine/scene/WorldFixture.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

class Instantiating : public WorldFixture {};

TEST_F(Instantiating, ACopyRepointsInnerReferencesAndKeepsOuterOnes) {
    GameObject& outside = world.CreateObject("Outside");
    Probe& outsideProbe = outside.AddComponent<Probe>();
    GameObject& original = world.CreateObject("Box");
    original.SetTag("Roast");
    original.SetLayer(9);
    original.transform().SetPosition({3, 4, 0});
    GameObject& lid = world.CreateObject("Lid");
    lid.SetParent(&original);
    lid.transform().SetLocalPosition({0, 1, 0});
    lid.AddComponent<Probe>();
    Gadget& gadget = original.AddComponent<Gadget>();
    gadget.speed = 7;
    gadget.label = "box";
    gadget.tint = {0.5f, 0.25f, 1, 1};
    gadget.target = &lid;
    gadget.probe = &outsideProbe;
    // One list with every kind of reference: to a child, to an outside object and to the copied
    // root itself. In the copy they must become the copied lid, the same outside object and the
    // copy.
    gadget.targets = {&lid, &outside, &original};
    // Filled in to show that a member which is not registered as a field stays behind.
    gadget.calls = {"not a field"};

    GameObject* copy = Object::Instantiate(original);
    ASSERT_NE(copy, &original);
    // The suffix goes on the root alone; the child below is still called "Lid".
    EXPECT_EQ(copy->name(), "Box(Clone)");
    EXPECT_EQ(copy->tag(), "Roast");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->transform().position(), (Vector3{3, 4, 0}));
    ASSERT_EQ(copy->childCount(), 1);
    GameObject* copiedLid = copy->GetChild(0);
    EXPECT_EQ(copiedLid->name(), "Lid");
    EXPECT_NE(copiedLid->GetComponent<Probe>(), nullptr);

    auto* copied = copy->GetComponent<Gadget>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 7);
    EXPECT_EQ(copied->label, "box");
    EXPECT_EQ(copied->tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(copied->calls.empty()) << "only registered fields are copied";
    EXPECT_EQ(copied->target.Get(), copiedLid);
    EXPECT_EQ(copied->probe.Get(), &outsideProbe);
    ASSERT_EQ(copied->targets.size(), 3u);
    EXPECT_EQ(copied->targets[0].Get(), copiedLid);
    EXPECT_EQ(copied->targets[1].Get(), &outside);
    EXPECT_EQ(copied->targets[2].Get(), copy);
    EXPECT_EQ(gadget.target.Get(), &lid) << "the original is untouched";
}

TEST_F(Instantiating, TheCopyWakesOnlyWhenCompleteAndPlaced) {
    // Records where it stands and whether its sibling component exists when it wakes.
    class Witness : public Component {
    public:
        // Written during Awake, so these keep what was true at that moment even if the object
        // changes later.
        Vector3 seenAt;
        bool sawSibling = false;
        void Awake() override {
            seenAt = transform().position();
            sawSibling = GetComponent<Quiet>() != nullptr;
        }
    };
    RegisterComponent<Witness>("Witness");
    GameObject& original = world.CreateObject("W");
    original.AddComponent<Witness>();
    // Added after the Witness on purpose: a copy that woke its components one at a time would wake
    // the Witness before its Quiet existed.
    original.AddComponent<Quiet>();
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});

    // The position is in world space even though a parent is given. With the parent at x = 10, a
    // world x of 5 becomes a local x of 5 - 10 = -5.
    GameObject* copy = Object::Instantiate(original, Vector3{5, 6, 0}, 90, &parent);
    auto* witness = copy->GetComponent<Witness>();
    EXPECT_EQ(witness->seenAt, (Vector3{5, 6, 0}));
    EXPECT_TRUE(witness->sawSibling);
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_NEAR(copy->transform().localPosition().x, -5, 1e-5);
    EXPECT_FLOAT_EQ(copy->transform().rotation(), 90);
}

TEST_F(Instantiating, AnInactiveOriginalGivesAnInactiveCopy) {
    GameObject& original = world.CreateObject("Off");
    original.AddComponent<Probe>();
    original.SetActive(false);
    // Removes the lines of the original, which woke before it was turned off. Any line after this
    // would come from the copy.
    Journal::Clear();
    GameObject* copy = Object::Instantiate(original);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(Instantiating, ATemplateGivesIndependentCopies) {
    std::shared_ptr<const Template> crate = Template::Load("scenes/Crate.prefab");
    // This compares pointers, so it holds if both loads give the very same template and not just
    // equal ones.
    EXPECT_EQ(Template::Load("scenes/Crate.prefab"), crate) << "loaded once, kept";

    GameObject* first = Object::Instantiate(*crate);
    // The position passed here replaces the one stored in the template, (1, 2, 0), which the first
    // copy keeps.
    GameObject* second = Object::Instantiate(*crate, Vector3{-1, 0, 0}, 0);
    for (GameObject* copy : {first, second}) {
        EXPECT_EQ(copy->name(), "Crate(Clone)");
        EXPECT_EQ(copy->tag(), "Stein");
        EXPECT_EQ(copy->layer(), 9);
        auto* gadget = copy->GetComponent<Gadget>();
        ASSERT_NE(gadget, nullptr);
        EXPECT_EQ(gadget->speed, 4);
        GameObject* lid = copy->FindChild("Lid");
        ASSERT_NE(lid, nullptr);
        // Checked for both copies against their own lid. If references still pointed into the
        // template or the other copy, this would fail for at least one of them.
        EXPECT_EQ(gadget->target.Get(), lid);
        EXPECT_EQ(gadget->probe.Get(), lid->GetComponent<Probe>());
        EXPECT_EQ(gadget->targets[1].Get(), copy);
    }
    EXPECT_EQ(first->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(second->transform().position(), (Vector3{-1, 0, 0}));
    // Each lid wakes once per copy, and loading the template wakes nothing.
    EXPECT_EQ(Journal::Lines(), (Lines{"Lid.Awake", "Lid.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
}

// The outer shared pointer is a box held by both the test and the coroutine, and the inner one is
// the result. The box starts out empty, so a load that has not finished shows up as null.
Task<void> LoadCrate(std::shared_ptr<std::shared_ptr<const Template>> out) {
    Task<std::shared_ptr<const Template>> load =
        EngineContext::Current().assets->Load<Template>("scenes/Crate.prefab");
    *out = co_await load;
}

TEST_F(Instantiating, TemplatesLoadThroughTheAssetStoreIntoTheSameCache) {
    auto loaded = std::make_shared<std::shared_ptr<const Template>>();
    harness.engine().scheduler().Start(LoadCrate(loaded));
    harness.StepFrames(1);
    ASSERT_NE(*loaded, nullptr);
    // Template::Load returns the same pointer that the asset store gave, so there is one cache
    // behind both.
    EXPECT_EQ(*loaded, Template::Load("scenes/Crate.prefab"));
    EXPECT_EQ((*loaded)->root().name, "Crate");
}

TEST_F(Instantiating, ADestroyedOriginalIsAnError) {
    GameObject& original = world.CreateObject("Gone");
    Object::DestroyNow(&original);
    // The reference can still be passed because the memory is kept until the end of the frame, and
    // no frame is stepped in between.
    EXPECT_THROW(Object::Instantiate(original), std::runtime_error);
}

}  // namespace
}  // namespace ec::test
