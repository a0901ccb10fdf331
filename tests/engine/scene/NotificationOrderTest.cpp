/*
 * Checks the order in which a world calls component notifications, by comparing the lines that
 * probes write to the shared Journal with an expected list. The tests build objects through
 * `world`, move time on with `harness.StepFrames`, and read the journal, counters or the size of a
 * step list. Journal lines pile up over a test, so one that wants only the lines of its next
 * action clears the journal first. Meddler, Switcher and Thrower act inside their own Update,
 * which lets a test change the world, or raise an error, while a step is running.
 */
#include <gtest/gtest.h>

#include "engine/scene/objects/ObjectTable.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/engine/scene/WorldFixture.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

// Frames of exactly one physics step each, so every frame runs FixedUpdate once.
constexpr double OneStepFrame = 0.02;

class NotificationOrder : public WorldFixture {
protected:
    NotificationOrder() : WorldFixture(FixtureContent(), OneStepFrame) {}
};

TEST_F(NotificationOrder, CreationThenActiveThenStartThenSteps) {
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Probe>();
    EXPECT_EQ(Journal::Lines(), (Lines{"A.Awake", "A.OnEnable"})) << "creation runs inside AddComponent";

    // The journal is not cleared, so the expected list still opens with the two creation lines: 2
    // for creation, 1 for Start, then 3 steps in each of 2 frames make 9 lines.
    harness.StepFrames(2);
    EXPECT_EQ(Journal::Lines(), (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                       "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(NotificationOrder, InactiveObjectsGetNothingUntilActivated) {
    GameObject& parent = world.CreateObject("P");
    // The parent is switched off before either probe exists. On an active object AddComponent
    // would note Awake and OnEnable at once, as the test above shows.
    parent.SetActive(false);
    GameObject& child = world.CreateObject("C");
    child.SetParent(&parent);
    child.AddComponent<Probe>();
    // The child got its probe first, yet P wakes first below: the order of activation goes down
    // the hierarchy, not by the order of adding.
    parent.AddComponent<Probe>();
    harness.StepFrames(3);
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    Journal::Clear();
    harness.StepFrames(1);
    EXPECT_EQ(Journal::Of("C"), (Lines{"C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"}));

    Journal::Clear();
    parent.SetActive(false);
    EXPECT_EQ(Journal::Lines(), (Lines{"P.OnDisable", "C.OnDisable"}));
    Journal::Clear();
    harness.StepFrames(2);
    EXPECT_TRUE(Journal::Lines().empty());

    parent.SetActive(true);
    // The journal was cleared before the object came back, so OnEnable is noted by SetActive and
    // the steps by the frame, with no second Awake or Start.
    harness.StepFrames(1);
    EXPECT_EQ(Journal::Of("C"), (Lines{"C.OnEnable", "C.FixedUpdate", "C.Update", "C.LateUpdate"}))
        << "Awake and Start run once per component";
}

TEST_F(NotificationOrder, DisabledComponentIsAwakeButNotStartedUntilEnabled) {
    GameObject& a = world.CreateObject("A");
    // The object is inactive while the probe is added, so that the probe can be disabled before
    // its first OnEnable.
    a.SetActive(false);
    Probe& probe = a.AddComponent<Probe>();
    probe.SetEnabled(false);
    a.SetActive(true);
    harness.StepFrames(2);
    EXPECT_EQ(Journal::Lines(), (Lines{"A.Awake"}));
    EXPECT_FALSE(probe.isActiveAndEnabled());

    probe.SetEnabled(true);
    harness.StepFrames(1);
    EXPECT_EQ(Journal::Lines(),
              (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(NotificationOrder, OnlyComponentsThatOverrideAStepAreListed) {
    GameObject& a = world.CreateObject("A");
    Quiet& quiet = a.AddComponent<Quiet>();
    Counter& counter = a.AddComponent<Counter>();
    harness.StepFrames(1);
    EXPECT_EQ(quiet.awakes, 1);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(world.StepListSize(Step::Update), 1u);
    EXPECT_EQ(world.StepListSize(Step::FixedUpdate), 0u);
    EXPECT_EQ(world.StepListSize(Step::LateUpdate), 0u);
    // Disabling takes the counter off the Update list at once; no frame has to run in between.
    counter.SetEnabled(false);
    EXPECT_EQ(world.StepListSize(Step::Update), 0u);
}

// During its Update: adds a component to `grow`, destroys `victim` at once.
class Meddler : public Component {
public:
    GameObject* grow = nullptr;
    Component* victim = nullptr;
    void Update() override {
        Journal::Note(name() + ".Update");
        // Runs before the destruction below, which is why G's lines come ahead of L's in the
        // journal.
        if (grow) grow->AddComponent<Probe>();
        if (victim) DestroyNow(victim);
        // Both pointers are cleared so that the meddling happens in one frame only; `victim` would
        // otherwise still point to a destroyed component in the next.
        grow = nullptr;
        victim = nullptr;
    }
};

TEST_F(NotificationOrder, AddingAndRemovingDuringAStepIsSafe) {
    RegisterComponent<Meddler>("Meddler");
    GameObject& m = world.CreateObject("M");
    Meddler& meddler = m.AddComponent<Meddler>();
    // L is created after M, so its probe is still waiting for its Update when Meddler destroys it.
    GameObject& later = world.CreateObject("L");
    Probe& victim = later.AddComponent<Probe>();
    GameObject& grown = world.CreateObject("G");
    // This frame gets the first Start of L's probe out of the way before the journal is cleared.
    harness.StepFrames(1);
    Journal::Clear();

    meddler.grow = &grown;
    meddler.victim = &victim;
    harness.StepFrames(1);
    // L is removed before its turn; G's new probe wakes at once but steps only after its Start.
    EXPECT_EQ(Journal::Lines(),
              (Lines{"L.FixedUpdate", "M.Update", "G.Awake", "G.OnEnable", "L.OnDisable", "L.OnDestroy"}));
    Journal::Clear();
    harness.StepFrames(1);
    EXPECT_EQ(Journal::Lines(), (Lines{"G.Start", "G.FixedUpdate", "M.Update", "G.Update", "G.LateUpdate"}));
}

// During its Update: enables `wake` and disables (then maybe re-enables) `flicker`.
class Switcher : public Component {
public:
    Counter* wake = nullptr;
    Counter* flicker = nullptr;
    bool flickerBack = false;
    void Update() override {
        if (wake) wake->SetEnabled(true);
        if (flicker) {
            flicker->SetEnabled(false);
            if (flickerBack) flicker->SetEnabled(true);
        }
        wake = flicker = nullptr;
    }
};

TEST_F(NotificationOrder, ComponentsThatJoinAStepWhileItRunsWaitForTheNextRun) {
    RegisterComponent<Switcher>("Switcher");
    // Switcher is created first, so its Update runs before those of the three counters and its
    // changes meet counters that have not had their turn.
    Switcher& switcher = world.CreateObject("S").AddComponent<Switcher>();
    Counter& sleeper = world.CreateObject("A").AddComponent<Counter>();
    Counter& later = world.CreateObject("B").AddComponent<Counter>();
    Counter& earlier = world.CreateObject("C").AddComponent<Counter>();
    harness.StepFrames(1);
    sleeper.SetEnabled(false);
    // Three are left: the switcher and the counters on B and C.
    EXPECT_EQ(world.StepListSize(Step::Update), 3u);

    switcher.wake = &sleeper;
    switcher.flicker = &later;
    switcher.flickerBack = true;  // leaves, then joins again behind the running list
    // Only C is counted in this frame and goes from 1 to 2. A has joined and B has left and come
    // back, so both stay at 1 although the list now holds 4.
    harness.StepFrames(1);
    EXPECT_EQ(sleeper.updates, 1) << "joined during the run: not called in it";
    EXPECT_EQ(later.updates, 1) << "left and came back during the run: not called in it";
    EXPECT_EQ(earlier.updates, 2);
    EXPECT_EQ(world.StepListSize(Step::Update), 4u);

    // This time the flickering counter does not return. It is disabled before its turn, so it
    // stays at 2 while the other two catch up.
    switcher.flicker = &earlier;
    switcher.flickerBack = false;
    harness.StepFrames(1);
    EXPECT_EQ(sleeper.updates, 2);
    EXPECT_EQ(later.updates, 2);
    EXPECT_EQ(earlier.updates, 2);
    EXPECT_EQ(world.StepListSize(Step::Update), 3u);
    harness.StepFrames(1);
    EXPECT_EQ(sleeper.updates, 3);
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(NotificationOrder, AnErrorInANotificationIsLoggedAndTheFrameGoesOn) {
    RegisterComponent<Thrower>("Thrower");
    // Bad is created before Good, so the error is thrown ahead of the counter's turn; the counter
    // reaching 2 shows that the rest of the step still ran.
    world.CreateObject("Bad").AddComponent<Thrower>();
    Counter& counter = world.CreateObject("Good").AddComponent<Counter>();
    harness.StepFrames(2);
    EXPECT_EQ(counter.updates, 2);
    // Two frames give two entries: the throwing component stays in the step list after its first
    // error.
    EXPECT_EQ(harness.log().Count("error in Thrower.Update on \"Bad\": boom"), 2);
}

TEST_F(NotificationOrder, ObjectsMadeWhileBuildingStayQuietUntilComplete) {
    GameObject& root = world.CreateBuildingRoot("R");
    world.CreateChild(root, "C").AddComponent<Probe>();
    harness.StepFrames(1);
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_EQ(world.Find("C"), nullptr);
    // The notifications run inside this call, with no frame stepped after it.
    world.FinishBuilding(root);
    EXPECT_EQ(Journal::Lines(), (Lines{"C.Awake", "C.OnEnable"}));
}

}  // namespace
}  // namespace ec::test
