/*
 * Pins down when destruction happens and what is left afterwards. Destroy marks an object or
 * component and the work is done at the end of the frame, whereas DestroyNow does it inside the
 * call. The tests compare the journal that Probe components write with the state seen through
 * references, raw pointers and world lookups. Since the journal collects lines from creation
 * onwards, tests that compare it whole either clear it first or list the creation lines too.
 */
#include <gtest/gtest.h>

#include "engine/scene/objects/Ref.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/engine/scene/WorldFixture.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

class Destruction : public WorldFixture {};

TEST_F(Destruction, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Probe>();
    harness.StepFrames(1);
    // Drops the lines from creation and the first frame, so that the list below holds exactly one
    // frame.
    Journal::Clear();

    Ref<GameObject> ref = &a;
    Object::Destroy(&a);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_EQ(world.Find("A"), &a);
    harness.StepFrames(1);
    // The marked object still goes through all the steps of its last frame, and is disabled and
    // destroyed after LateUpdate.
    EXPECT_EQ(Journal::Lines(),
              (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(world.Find("A"), nullptr);
    // Access through a dead reference throws instead of following a null pointer.
    EXPECT_THROW(ref->name(), std::runtime_error);
}

TEST_F(Destruction, DestroyNowRunsAtOnceAndKeepsTheMemoryUntilTheFrameEnds) {
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Probe>();
    Ref<Probe> probe = a.GetComponent<Probe>();
    Object::DestroyNow(&a);
    EXPECT_EQ(Journal::Lines(), (Lines{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(probe);
    EXPECT_TRUE(a.destroyed());
    EXPECT_EQ(a.name(), "A") << "a raw pointer stays readable until the end of the frame";
    // The object leaves the world's count at once, although its memory is still held.
    EXPECT_EQ(world.objectCount(), 0u);
    harness.StepFrames(1);
    // The same four lines as above: the frame adds none.
    EXPECT_EQ(Journal::Lines().size(), 4u) << "no steps after destruction";
}

TEST_F(Destruction, DestroyingAParentDestroysItsChildren) {
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C");
    GameObject& grandchild = world.CreateObject("G");
    child.SetParent(&parent);
    grandchild.SetParent(&child);
    for (GameObject* o : {&parent, &child, &grandchild}) o->AddComponent<Probe>();
    GameObject& sibling = world.CreateObject("S");
    sibling.SetParent(&parent);
    // Attached and then detached again, so the sibling must survive as the one remaining root.
    // This would fail if the parent kept a stale child entry.
    sibling.SetParent(nullptr);
    Journal::Clear();

    Ref<GameObject> childRef = &child;
    Ref<GameObject> grandchildRef = &grandchild;
    Object::Destroy(&parent);
    harness.StepFrames(1);
    EXPECT_EQ(Journal::Of("G").back(), "G.OnDestroy");
    EXPECT_EQ(Journal::Of("C").back(), "C.OnDestroy");
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{&sibling}));
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObject) {
    GameObject& a = world.CreateObject("A");
    Probe& probe = a.AddComponent<Probe>();
    a.AddComponent<Quiet>();
    Object::Destroy(&probe);
    EXPECT_EQ(a.GetComponent<Probe>(), &probe) << "found until the end of the frame";
    harness.StepFrames(1);
    EXPECT_EQ(Journal::Lines().back(), "A.OnDestroy");
    EXPECT_EQ(a.GetComponent<Probe>(), nullptr);
    EXPECT_NE(a.GetComponent<Quiet>(), nullptr);
    EXPECT_FALSE(a.destroyed());
    harness.StepFrames(1);
    // One component is left, the Quiet, so the object's transform is not counted among its
    // components.
    EXPECT_EQ(a.GetComponents<Component>().size(), 1u);
}

// The object is inactive before the Probe is added, so Awake has not run, and neither OnDisable
// nor OnDestroy may be called without it.
TEST_F(Destruction, ComponentsThatNeverWokeGetNoDestroyNotification) {
    GameObject& a = world.CreateObject("A");
    a.SetActive(false);
    a.AddComponent<Probe>();
    Object::DestroyNow(&a);
    EXPECT_TRUE(Journal::Lines().empty());
}

// Its OnDestroy destroys another object: that happens in the same end of frame.
class Chain : public Component {
public:
    Ref<GameObject> next;
    void OnDestroy() override { Destroy(next.Get()); }
};

// Destroying First at the end of the frame runs its OnDestroy, which marks Second. A single
// StepFrames(1) must finish both, so the end of the frame has to go on until no marked objects
// remain.
TEST_F(Destruction, DestroysCalledFromOnDestroyHappenInTheSameFrame) {
    RegisterComponent<Chain>("Chain");
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    second.AddComponent<Probe>();
    first.AddComponent<Chain>().next = &second;
    Ref<GameObject> secondRef = &second;
    Object::Destroy(&first);
    harness.StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Journal::Lines().back(), "Second.OnDestroy");
}

TEST_F(Destruction, ReferencesOfDestroyedObjectsNeverMatchNewOnes) {
    Ref<GameObject> old = &world.CreateObject("Old");
    Object::DestroyNow(old.Get());
    harness.StepFrames(1);
    // The slot is reused; the generation tells the two apart.
    GameObject& fresh = world.CreateObject("Fresh");
    // Equal indexes prove that the slot really was reused. Without this check the comparisons
    // below could pass just because the new object got a different slot.
    EXPECT_EQ(fresh.handle().index, old.handle().index);
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == Ref<GameObject>(&fresh));
}

TEST_F(Destruction, AnObjectBeingDestroyedCannotGainComponentsOrChildren) {
    // During its own OnDestroy the object still exists but takes nothing new.
    class Grabby : public Component {
    public:
        bool refused = false;
        // The exception is caught here and turned into a flag, which the test reads once the
        // destruction is over.
        void OnDestroy() override {
            try {
                gameObject().AddComponent<Quiet>();
            } catch (const std::runtime_error&) {
                refused = true;
            }
        }
    };
    RegisterComponent<Grabby>("Grabby");
    GameObject& a = world.CreateObject("A");
    Grabby& grabby = a.AddComponent<Grabby>();
    Object::DestroyNow(&a);
    // The component is already destroyed but its memory is kept until the frame ends, so these
    // checks must come before any StepFrames.
    EXPECT_TRUE(grabby.refused);
    EXPECT_THROW(world.CreateChild(a, "late"), std::runtime_error);
}

}  // namespace
}  // namespace ec::test
