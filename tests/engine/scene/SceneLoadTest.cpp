/*
 * Checks how scenes are loaded into a running world: which objects survive, what the loaded ones
 * hold, how a failure shows up, and where a ScenePreparer joins in. Most tests load through the
 * harness or SceneManager and step frames, since a load changes the world only when it is applied
 * at the end of a frame. The last test drives a SceneLoader and its own BackgroundPool by hand
 * instead. A preparer's Begin returns the work to do on the objects read from the file, and its
 * result goes to Finish before those objects are built in the world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/async/BackgroundPool.h"
#include "engine/async/StartTask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/content/SceneLoader.h"
#include "engine/scene/content/ScenePreparer.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/objects/World.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/engine/scene/WorldFixture.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

using Lines = std::vector<std::string>;

// The fixture directory is the content root, so keys such as "scenes/Level.scene" start from
// there. EC_FIXTURE_DIR has to be a string literal, because it is joined with the path next to it
// at compile time.
HarnessContent SceneFixtures() { return {EC_FIXTURE_DIR, EC_FIXTURE_DIR "/scenes/project.json"}; }

class SceneLoads : public WorldFixture {
protected:
    SceneLoads() : WorldFixture(SceneFixtures()) {}
};

TEST_F(SceneLoads, SingleModeKeepsSurvivorsAndDestroysTheRest) {
    GameObject& keeper = world.CreateObject("Keeper");
    keeper.AddComponent<Probe>();
    GameObject& keptChild = world.CreateObject("KeptChild");
    keptChild.SetParent(&keeper);
    Object::DontDestroyOnLoad(&keptChild);  // marks its root
    world.CreateObject("Doomed").AddComponent<Probe>();
    harness.StepFrames(1);
    Journal::Clear();

    harness.LoadScene("scenes/Level.scene");
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
    // Journal::Of returns a new vector on each call, so the result is kept here: both iterators
    // below must come from the same one.
    const Lines doomed = Journal::Of("Doomed");
    // Only the last two lines are compared, because frames that run during the load may add step
    // lines before them.
    EXPECT_EQ(Lines(doomed.end() - 2, doomed.end()), (Lines{"Doomed.OnDisable", "Doomed.OnDestroy"}));
    // "OnD" matches both OnDisable and OnDestroy, so the keeper must have had neither.
    for (const std::string& line : Journal::Of("Keeper"))
        EXPECT_EQ(line.find("OnD"), std::string::npos) << line;
    EXPECT_FALSE(keeper.destroyed());
    EXPECT_EQ(keptChild.parent(), &keeper);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    // The old scene goes before the new one wakes.
    const Lines& lines = Journal::Lines();
    // The positions are iterators into one vector, so the smaller one is the earlier line.
    const auto destroyed = std::find(lines.begin(), lines.end(), "Doomed.OnDestroy");
    const auto woke = std::find(lines.begin(), lines.end(), "Game Controller.Awake");
    EXPECT_LT(destroyed, woke);
}

TEST_F(SceneLoads, TheLoadedSceneHasItsObjectsFieldsAndReferences) {
    harness.LoadSceneByName("Level");
    GameObject* hen = world.Find("Chicken");
    ASSERT_NE(hen, nullptr);
    EXPECT_EQ(hen->tag(), "Player");
    EXPECT_EQ(hen->transform().localScale(), (Vector3{-1, 1, 1}));
    GameObject* feet = hen->FindChild("Feet");
    ASSERT_NE(feet, nullptr);
    EXPECT_EQ(feet->layer(), 8);
    // This is the world position, so the hen's x scale of -1 is already worked in.
    EXPECT_EQ(feet->transform().position(), (Vector3{1.5f, -1, 0})) << "mirrored by the parent";

    auto* gadget = world.Find("Egg")->GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->target.Get(), hen);
    // A Ref<Probe> resolves to the component on the named object, where `target` above resolves to
    // the object itself.
    EXPECT_EQ(gadget->probe.Get(), hen->GetComponent<Probe>());
    GameObject* crate = world.Find("Big Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(gadget->targets.size(), 2u);
    EXPECT_EQ(gadget->targets[0].Get(), crate);
    // An empty reference keeps its place in the list, which is why the size is 2 and not 1.
    EXPECT_FALSE(gadget->targets[1]);
    EXPECT_EQ(gadget->count, 3);
    EXPECT_EQ(gadget->mood, Mood::Cross);
    // Written as the float division itself, about 0.502, because the colours are compared for
    // equality and a rounded decimal could miss.
    EXPECT_EQ(gadget->tint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(gadget->offset, (Vector2{1, 2}));
    EXPECT_EQ(gadget->anchor, (Vector3{1, 2, 3}));
    EXPECT_EQ(gadget->weights, (std::vector<float>{0.5f, 1}));
    EXPECT_TRUE(gadget->flag);
    EXPECT_EQ(gadget->label, "egg");
    EXPECT_EQ(gadget->sprite, "Art/egg.svg");

    // The template instance: overrides on top, the template's own references kept inside it.
    EXPECT_EQ(crate->transform().position(), (Vector3{5, 5, 0}));
    EXPECT_EQ(crate->tag(), "Stein");
    auto* crateGadget = crate->GetComponent<Gadget>();
    EXPECT_EQ(crateGadget->speed, 9);
    // The instance can point out of the template to an object of the scene, while the next two
    // references stay within this crate.
    EXPECT_EQ(crateGadget->target.Get(), hen);
    EXPECT_EQ(crateGadget->probe.Get(), crate->FindChild("Lid")->GetComponent<Probe>());
    EXPECT_EQ(crateGadget->targets[1].Get(), crate);

    // Find passes over inactive objects, so the empty journal is checked as well.
    EXPECT_EQ(world.Find("Hidden"), nullptr) << "inactive";
    EXPECT_TRUE(Journal::Of("Hidden").empty());
    EXPECT_EQ(Journal::Of("Sleeper"), (Lines{"Sleeper.Awake"}));
    EXPECT_FALSE(world.Find("Sleeper")->GetComponent<Probe>()->enabled());
}

struct FailedLoad {
    std::string key;
    std::string error;
};

TEST_F(SceneLoads, AFailedLoadLeavesTheSceneAsItWas) {
    // The three cases fail at different points: the file cannot be read, a field has the wrong
    // kind of value, or a reference asks for a component that its object does not have.
    const std::vector<FailedLoad> cases = {
        {"scenes/Missing.scene", "content file \"scenes/Missing.scene\" is missing or unreadable"},
        {"scenes/Broken.scene", "scenes/Broken.scene: objects[1].components[0].speed: expected a number"},
        {"scenes/BadRef.scene",
         "scenes/BadRef.scene: objects[3].components[0].probe: object \"bare\" has no Probe component"},
    };
    harness.LoadScene("scenes/Level.scene");
    // Taken after the good load, as the count that every failed load must leave untouched.
    const std::size_t objects = world.objectCount();
    Journal::Clear();
    for (const FailedLoad& failed : cases) {
        try {
            harness.LoadScene(failed.key);
            ADD_FAILURE() << failed.key << " loaded";
        } catch (const std::exception& error) {
            // One side is a std::string, so the texts are compared and not the pointers.
            EXPECT_EQ(error.what(), failed.error);
        }
        EXPECT_EQ(world.objectCount(), objects) << failed.key;
        EXPECT_EQ(SceneManager::activeSceneName(), "Level");
        EXPECT_NE(world.Find("Chicken"), nullptr);
        // The living scene may go on writing step lines while the load is tried; only an OnDestroy
        // would show that the old scene was taken down.
        for (const std::string& line : Journal::Lines())
            EXPECT_EQ(line.find("OnDestroy"), std::string::npos) << line;
        EXPECT_EQ(Journal::Of("Plain").size(), 0u) << "nothing of the failed file woke";
    }
}

TEST_F(SceneLoads, AnUnknownSceneNameFailsAtOnce) {
    try {
        harness.LoadSceneByName("Nowhere", 0);
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "scene \"Nowhere\" is not in project.json");
    }
}

Task<void> LoadLevelTwice() {
    Task<void> level = SceneManager::LoadScene("scenes/Level.scene");
    co_await level;
    Task<void> broken = SceneManager::LoadScene("scenes/Broken.scene");
    // The error is rethrown here and ends the coroutine. Nobody awaits the outer task, so the
    // error has nowhere to go but the log.
    co_await broken;
}

TEST_F(SceneLoads, AnUnawaitedFailureIsLoggedAsUnhandledAndFramesGoOn) {
    StartTask(LoadLevelTwice());
    // The loads run one after the other, the second starting only when the first is complete, so
    // several frames are needed.
    harness.StepFrames(6);
    EXPECT_TRUE(harness.log().Contains(
        "unhandled error in task: scenes/Broken.scene: objects[1].components[0].speed: expected a number"));
    EXPECT_NE(world.Find("Chicken"), nullptr);
    harness.StepFrames(1);
}

TEST_F(SceneLoads, ALoadCompletesAtTheEndOfAFrameAndIsNotSeenEarlier) {
    // Not awaited: the load goes ahead anyway.
    { Task<void> ignored = SceneManager::LoadScene("scenes/Level.scene"); }
    // The call has returned and its task is already gone, yet the world is unchanged until a frame
    // has run.
    EXPECT_EQ(world.Find("Chicken"), nullptr);
    harness.StepFrames(1);
    EXPECT_NE(world.Find("Chicken"), nullptr);
    EXPECT_EQ(Journal::Of("Chicken"), (Lines{"Chicken.Awake", "Chicken.OnEnable"}))
        << "Start comes next frame";
}

// Hands the number of objects it was given on the pool back to the main thread, noting whether the
// scene was built by then.
class CountingPreparer : public ScenePreparer {
public:
    explicit CountingPreparer(World& world, bool failing = false) : world_(world), failing_(failing) {}

    Work Begin() override {
        // The lambda copies the flag and does not capture `this`, so the work on the pool never
        // touches the preparer or the world.
        return [failing = failing_](const std::vector<ObjectDef>& objects, TemplateCache&) -> Plan {
            if (failing) throw std::runtime_error("preparing failed");
            // The count travels as an untyped shared result, and Finish must cast it back to the
            // very type made here. The empty braces mean no further jobs.
            return {std::make_shared<std::size_t>(objects.size()), {}};
        };
    }
    void Finish(Result made, std::vector<Result>) override {
        finished.push_back(*std::static_pointer_cast<std::size_t>(made));
        // Once true it stays true, so a later good call cannot hide an early build.
        builtBeforeFinish = builtBeforeFinish || world_.Find("Chicken");
    }

    // Gets one entry per call of Finish, so an empty list means that Finish was not called.
    std::vector<std::size_t> finished;
    bool builtBeforeFinish = false;

private:
    World& world_;
    bool failing_;
};

TEST_F(SceneLoads, APreparationOfTheReadSceneIsHandedOverBeforeTheSceneIsBuilt) {
    // `loads` and `finished` are separate because a failed preparation does not fail the load. The
    // second case still builds the scene, only without a Finish; the third fails in the load
    // itself.
    struct Case {
        const char* key;
        bool failingWork;
        bool loads;
        std::vector<std::size_t> finished;
    };
    // The first case runs on an empty world, so that its Finish would see a scene built too early.
    const Case cases[] = {
        {"scenes/Level.scene", false, true, {6}},
        {"scenes/Level.scene", true, true, {}},
        {"scenes/Broken.scene", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.failingWork ? ", failing preparation" : ""));
        CountingPreparer preparer(world, c.failingWork);
        harness.engine().scenes().SetPreparer(&preparer);
        bool loaded = true;
        try {
            harness.LoadScene(c.key);
        } catch (const std::exception&) {
            loaded = false;
        }
        // The preparer lives for one pass of the loop only, so it is detached before it goes away,
        // after a failed load too.
        harness.engine().scenes().SetPreparer(nullptr);
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(preparer.finished, c.finished);
        EXPECT_FALSE(preparer.builtBeforeFinish);
    }
}

TEST_F(SceneLoads, ALoadUnderWayWhenThePreparerChangesIsBuiltWithoutItsPreparation) {
    CountingPreparer first(world);
    CountingPreparer second(world);
    harness.engine().scenes().SetPreparer(&first);
    Task<void> load = SceneManager::LoadScene("scenes/Level.scene");
    // The load began under the first preparer, so its result belongs to neither: the first is no
    // longer set, and the second never prepared it.
    harness.engine().scenes().SetPreparer(&second);
    harness.StepFrames(2);
    harness.engine().scenes().SetPreparer(nullptr);
    EXPECT_NE(world.Find("Chicken"), nullptr);
    EXPECT_TRUE(first.finished.empty());
    EXPECT_TRUE(second.finished.empty()) << "it did not prepare that load";
}

// Hands out jobs that return their number, the second one throwing.
class JobsPreparer : public ScenePreparer {
public:
    explicit JobsPreparer(World& world) : world_(world) {}

    Work Begin() override {
        return [](const std::vector<ObjectDef>& objects, TemplateCache&) -> Plan {
            Plan plan{std::make_shared<std::size_t>(objects.size()), {}};
            for (int i = 1; i <= 3; ++i) {
                // `i` is captured by value, because a job may run after the loop has moved on.
                plan.jobs.push_back([i]() -> Result {
                    if (i == 2) throw std::runtime_error("job failed");
                    return std::make_shared<int>(i);
                });
            }
            return plan;
        };
    }
    void Finish(Result made, std::vector<Result> jobResults) override {
        objects = *std::static_pointer_cast<std::size_t>(made);
        // Results come by position, and a job that threw leaves an empty one. It is noted as 0,
        // which no job returns since they count from 1, so the three jobs give 1, 0, 3.
        for (const Result& result : jobResults)
            results.push_back(result ? *std::static_pointer_cast<int>(result) : 0);
        builtBeforeFinish = builtBeforeFinish || world_.Find("Chicken");
    }

    std::size_t objects = 0;
    std::vector<int> results;  // 0 for none
    bool builtBeforeFinish = false;

private:
    World& world_;
};

TEST_F(SceneLoads, JobsOfAPreparationRunOnThePoolAndAreHandedOverInTheirOrderBeforeTheSceneIsBuilt) {
    // Threadless, the jobs run inside the read; with workers, each is a job of its own.
    for (const int threads : {0, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        BackgroundPool pool(threads);
        // Declared after the pool, so it is destroyed before the pool it refers to.
        SceneLoader loader(world, harness.engine().scheduler(), pool,
                           std::make_shared<TemplateCache>(world.project()));
        JobsPreparer preparer(world);
        loader.SetPreparer(&preparer);
        Task<void> load = loader.LoadScene("scenes/Level.scene");
        // The time limit keeps a load that never completes from hanging the test; the check after
        // the loop then reports it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (loader.isLoading() && std::chrono::steady_clock::now() < giveUp) {
            // No frame of the engine serves this loader, so the loop pumps the pool and applies
            // finished loads itself.
            pool.Pump();
            loader.ApplyReadyLoads();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(loader.isLoading());
        EXPECT_EQ(preparer.objects, 6u);
        EXPECT_EQ(preparer.results, (std::vector<int>{1, 0, 3})) << "a failing job costs its own result only";
        EXPECT_FALSE(preparer.builtBeforeFinish);
        EXPECT_NE(world.Find("Chicken"), nullptr);
        // The preparer was declared after the loader and is destroyed before it, so the loader
        // must let go of it first.
        loader.SetPreparer(nullptr);
        // The world is shared by both passes. A Chicken left from the first would make
        // `builtBeforeFinish` true in the second.
        world.DestroySceneObjects();
        harness.StepFrames(1);
    }
}

}  // namespace
}  // namespace ec::test
