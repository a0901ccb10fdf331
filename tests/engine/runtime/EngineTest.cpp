/*
 * Pins down the order of the engine's frame and what happens around it: focus, quit, task errors,
 * shutdown and the time facades. Components, hooks and tasks append lines to one shared list, and
 * the tests compare that list with the expected sequence after stepping the harness. Since the
 * list is shared, it has to be cleared before the stretch a test wants to look at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/async/DelayWait.h"
#include "engine/async/PhaseWait.h"
#include "engine/async/StartTask.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/objects/ObjectTable.h"
#include "engine/scene/time/FrameHooks.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

// A function-local static, built on first use and kept for the whole process; SetUp empties it
// between tests.
Lines& Seen() {
    static Lines lines;
    return lines;
}

// Notes its steps and notifications into Seen().
class Stepper : public Component {
public:
    void Start() override { Seen().push_back("Start"); }
    void FixedUpdate() override { Seen().push_back("FixedUpdate dt=" + std::to_string(Time::deltaTime())); }
    void Update() override { Seen().push_back("Update"); }
    void LateUpdate() override { Seen().push_back("LateUpdate"); }
    void OnApplicationFocus(bool hasFocus) override { Seen().push_back(hasFocus ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Seen().push_back("Quit"); }
    void OnDestroy() override { Seen().push_back("OnDestroy " + name()); }
    // Reached by name through Invoke, which works because SetUp registers it as an operation.
    void Call() { Seen().push_back("Invoke"); }
};

// One object plays all three roles, so physics, drawing and event delivery land in the same list
// as the component's steps.
struct Hooks : PhysicsStepper, FramePresenter, FrameEventSource {
    void Step(float seconds) override { Seen().push_back("physics " + std::to_string(seconds)); }
    void UpdateVisibility() override { Seen().push_back("visibility"); }
    void Draw() override { Seen().push_back("draw"); }
    void DeliverEvents() override { Seen().push_back("events"); }
};

// Suspends until the given phase, so the label's place in the list shows where in the frame the
// engine resumes waiting tasks.
Task<void> NoteAt(Phase phase, std::string label) {
    co_await NextPhase(phase);
    Seen().push_back(label);
}

class EngineFrame : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponent<Stepper>("Stepper").Operation("Call", &Stepper::Call);
        Seen().clear();
    }
    // Must stay above engine, which is a reference into it. A frame lasts 0.02 seconds, and the
    // expected lists show one fixed step for it.
    EngineHarness harness{FixtureContent(), 0.02};
    Engine& engine = harness.engine();
};

TEST_F(EngineFrame, RunsTheSixStepsInOrder) {
    Hooks hooks;
    engine.SetPhysics(&hooks);
    engine.SetPresenter(&hooks);
    engine.AddEventSource(hooks);
    Stepper& stepper = engine.world().CreateObject("S").AddComponent<Stepper>();
    GameObject& doomed = engine.world().CreateObject("Doomed");
    // A disabled component gets no Start or updates, so Doomed is silent until its OnDestroy,
    // which still arrives.
    doomed.AddComponent<Stepper>().SetEnabled(false);
    harness.StepFrames(1);
    EXPECT_EQ(Seen(), (Lines{"events", "Start", "FixedUpdate dt=0.020000", "physics 0.020000", "Update",
                             "LateUpdate", "visibility", "draw"}));

    Seen().clear();
    StartTask(NoteAt(Phase::PhysicsStep, "physics-phase task"));
    StartTask(NoteAt(Phase::Update, "update-phase task"));
    StartTask(NoteAt(Phase::EndOfUpdate, "end-of-update task"));
    StartTask(NoteAt(Phase::AfterEvents, "after-events task"));
    // A delay of 0 does not call at once: the call comes in the next frame, after Update and
    // before the tasks waiting for that phase.
    stepper.Invoke("Call", 0);
    // Destruction is put off to the end of the frame, so its line follows the draw.
    Object::Destroy(&doomed);
    harness.StepFrames(1);
    EXPECT_EQ(Seen(), (Lines{"events", "after-events task", "FixedUpdate dt=0.020000", "physics 0.020000",
                             "physics-phase task", "Update", "Invoke", "update-phase task", "LateUpdate",
                             "end-of-update task", "visibility", "draw", "OnDestroy Doomed"}));
    // The hooks are a local, while the engine belongs to the fixture and lives longer. Detach them
    // here, or the engine keeps pointers to a dead object.
    engine.RemoveEventSource(hooks);
    engine.SetPhysics(nullptr);
    engine.SetPresenter(nullptr);
}

Task<void> FailLater() {
    // Waits first, so the error is thrown from within a later frame and not during StartTask.
    co_await Delay(20);
    throw std::runtime_error("the boot went wrong");
}

TEST_F(EngineFrame, AnUnhandledTaskErrorIsLoggedAndTheLoopGoesOn) {
    engine.world().CreateObject("S").AddComponent<Stepper>();
    StartTask(FailLater());
    harness.StepFrames(4);
    EXPECT_EQ(harness.log().Count("unhandled error in task: the boot went wrong"), 1);
    // Four updates in four frames: the failing task cost the loop none of them.
    EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "Update"), 4);
}

TEST_F(EngineFrame, FocusAndQuitReachActiveComponentsBeforeTheFrameSteps) {
    engine.world().CreateObject("S").AddComponent<Stepper>();
    GameObject& off = engine.world().CreateObject("Off");
    off.AddComponent<Stepper>();
    // An inactive object hears nothing, which is why one Blur and one Focus are expected although
    // two components exist.
    off.SetActive(false);
    harness.StepFrames(1);
    Seen().clear();
    // Sending focus also runs a frame, as the full set of steps after each notification shows.
    harness.SendFocus(false);
    harness.SendFocus(true);
    EXPECT_EQ(Seen(), (Lines{"Blur", "FixedUpdate dt=0.020000", "Update", "LateUpdate", "Focus",
                             "FixedUpdate dt=0.020000", "Update", "LateUpdate"}));

    Seen().clear();
    engine.PostQuit();
    // Posting twice still brings a single Quit.
    engine.PostQuit();
    harness.StepFrames(1);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "Quit"), 1);
}

// Posts a focus loss while it delivers, as an input script does.
struct ScriptedBlur : FrameEventSource {
    Engine& engine;
    explicit ScriptedBlur(Engine& e) : engine(e) {}
    void DeliverEvents() override {
        Seen().push_back("source");
        // Posted in the middle of event delivery. The engine must handle focus after its sources
        // have run, or Blur would slip to the next frame.
        engine.PostFocus(false);
    }
};

TEST_F(EngineFrame, FocusPostedByAnEventSourceArrivesInTheSameFrame) {
    engine.world().CreateObject("S").AddComponent<Stepper>();
    harness.StepFrames(1);
    Seen().clear();
    ScriptedBlur source(engine);
    engine.AddEventSource(source);
    harness.StepFrames(1);
    engine.RemoveEventSource(source);
    EXPECT_EQ(Seen(), (Lines{"source", "Blur", "FixedUpdate dt=0.020000", "Update", "LateUpdate"}));
}

TEST_F(EngineFrame, ShutdownDestroysEverythingSurvivorsToo) {
    GameObject& keeper = engine.world().CreateObject("Keeper");
    keeper.AddComponent<Stepper>();
    // Marks the object to survive scene changes; shutdown must take it all the same.
    Object::DontDestroyOnLoad(&keeper);
    engine.world().CreateObject("Plain").AddComponent<Stepper>();
    harness.StepFrames(1);
    Seen().clear();
    engine.Shutdown();
    // Both objects get their Quit before either is destroyed, so a quit handler can still reach
    // other objects.
    EXPECT_EQ(Seen(), (Lines{"Quit", "Quit", "OnDestroy Keeper", "OnDestroy Plain"}));
    EXPECT_EQ(engine.world().objectCount(), 0u);
    EXPECT_THROW(engine.Frame(), std::logic_error);
    // A repeated shutdown is allowed, whereas another frame throws.
    engine.Shutdown();
}

TEST_F(EngineFrame, PreferencesAreSavedWhenFocusIsLost) {
    Preferences::SetInt("volume", 3);
    // Nothing here asks for a save; losing focus sets it off.
    harness.SendFocus(false);
    EXPECT_TRUE(std::filesystem::exists(DataFolder::Path(Preferences::kFileName)));
}

TEST(EngineContexts, FacadesReadTheCurrentEngineAndEnginesFollowEachOther) {
    // Compared with the count at the start and not with zero, so objects left by earlier tests do
    // not matter.
    const std::size_t liveBefore = ObjectTable::LiveCount();
    EXPECT_FALSE(EngineContext::HasCurrent());
    EXPECT_THROW(Time::deltaTime(), std::logic_error);
    // The second run expects the same frame count and times, so nothing may carry over from the
    // engine before it.
    for (int run = 0; run < 2; ++run) {
        EngineHarness harness(FixtureContent(), 0.25);
        harness.engine().world().CreateObject("Thing");
        harness.StepFrames(3);
        EXPECT_EQ(Time::frameCount(), 3);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
        EXPECT_FLOAT_EQ(Time::time(), 0.75f);
        EXPECT_NE(GameObject::Find("Thing"), nullptr);
        // With scale 0 the scaled clock stays at 3 * 0.25 = 0.75 while the unscaled one moves on
        // to 1.0.
        Time::SetTimeScale(0);
        harness.StepFrames(1);
        EXPECT_FLOAT_EQ(Time::time(), 0.75f);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    }
    EXPECT_FALSE(EngineContext::HasCurrent());
    EXPECT_EQ(ObjectTable::LiveCount(), liveBefore);
}

}  // namespace
}  // namespace ec::test
