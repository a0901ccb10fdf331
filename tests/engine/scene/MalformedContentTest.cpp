/*
 * Loads a series of broken scene files over a scene that is already running and checks both the
 * error and the survival of the old scene. The same table of files goes through two paths: a load
 * whose exception reaches the caller, and a load started as a task that nobody awaits, whose error
 * ends up in the log. After each file a shared check compares the world with the state recorded in
 * SetUp and steps frames. All cases of a test use the same world, so damage done by one file would
 * also show in the later ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/objects/World.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

// Broken scene files (tests/fixtures/malformed) loaded over a running scene: each load fails with
// the file and the JSON place of the problem, and the running scene carries on untouched.
struct Malformed {
    // Content key of the file to load, which each expected message also starts with.
    std::string key;
    std::string error;  // the whole message, or its start when `prefixOnly`
    bool prefixOnly = false;
};

const std::vector<Malformed>& Cases() {
    // A problem inside a template is reported as a chain. In the last case, objects[0].template is
    // the place in the scene, malformed/Shell.prefab is the file it names, and
    // children[0].template is the place within that file where the missing Yolk.prefab is asked
    // for.
    static const std::vector<Malformed> cases = {
        {"malformed/BadJson.scene", "malformed/BadJson.scene: not JSON: parse error at line 3, column 29",
         true},
        {"malformed/UnknownComponent.scene",
         "malformed/UnknownComponent.scene: objects[1].components[1].type: unknown component type "
         "\"Jetpack\""},
        {"malformed/WrongFieldType.scene",
         "malformed/WrongFieldType.scene: objects[0].children[0].components[0].offset: expected [x, y]"},
        {"malformed/DanglingReference.scene",
         "malformed/DanglingReference.scene: objects[1].components[0].target: no object with id \"nest\""},
        {"malformed/MissingTemplate.scene",
         "malformed/MissingTemplate.scene: objects[1].template: content file \"malformed/Nowhere.prefab\" "
         "is missing or unreadable"},
        {"malformed/NestedMissingTemplate.scene",
         "malformed/NestedMissingTemplate.scene: objects[0].template: malformed/Shell.prefab: "
         "children[0].template: content file \"malformed/Yolk.prefab\" is missing or unreadable"},
    };
    return cases;
}

// With prefixOnly, the expected text must stand at the very start of the message, and whatever the
// JSON parser adds after it is ignored.
bool Matches(const std::string& message, const Malformed& bad) {
    return bad.prefixOnly ? message.rfind(bad.error, 0) == 0 : message == bad.error;
}

class MalformedContent : public ::testing::Test {
protected:
    // The order matters: the count is taken once the level is loaded, and the journal is cleared
    // last so that the level's own wake lines are not taken for effects of a broken load.
    void SetUp() override {
        RegisterTestComponents();
        harness.LoadScene("scenes/Level.scene");
        objects = world.objectCount();
        Journal::Clear();
    }

    // The scene from before is all there, nothing of the broken file was built, and frames go on.
    void ExpectLevelStillRunning(const std::string& key) {
        EXPECT_EQ(world.objectCount(), objects) << key;
        EXPECT_EQ(SceneManager::activeSceneName(), "Level") << key;
        EXPECT_NE(world.Find("Chicken"), nullptr) << key;
        EXPECT_NE(world.Find("Big Crate"), nullptr) << key;
        for (const char* stranger : {"Fine", "Flier", "Parent", "Hen", "Lost", "Shell"}) {
            EXPECT_EQ(world.Find(stranger), nullptr) << key << " built " << stranger;
            // The journal catches what the lookup cannot: an object that was built, woke and was
            // removed again before this check.
            EXPECT_TRUE(Journal::Of(stranger).empty()) << key << " woke " << stranger;
        }
        for (const std::string& line : Journal::Lines())
            EXPECT_EQ(line.find("OnDestroy"), std::string::npos) << key << ": " << line;
        // Cleared before stepping, so the Chicken must show exactly one Update for each of the two
        // frames.
        Journal::Clear();
        harness.StepFrames(2);
        const std::vector<std::string> hen = Journal::Of("Chicken");
        EXPECT_EQ(std::count(hen.begin(), hen.end(), "Chicken.Update"), 2) << key;
        // Leaves an empty journal for the next file in the loop.
        Journal::Clear();
    }

    // Content root and project file, in that order. The second path is joined from adjacent string
    // literals, so EC_FIXTURE_DIR has to be a literal as well.
    EngineHarness harness{{EC_FIXTURE_DIR, EC_FIXTURE_DIR "/scenes/project.json"}};
    World& world = harness.world();
    std::size_t objects = 0;
};

TEST_F(MalformedContent, AnAwaitedLoadFailsWithFileAndPlaceAndTheSceneRunsOn) {
    for (const Malformed& bad : Cases()) {
        try {
            harness.LoadScene(bad.key);
            // Records a failure without leaving the loop, so the scene check and the remaining
            // files still run.
            ADD_FAILURE() << bad.key << " loaded";
        } catch (const std::exception& error) {
            EXPECT_TRUE(Matches(error.what(), bad)) << error.what();
        }
        ExpectLevelStillRunning(bad.key);
    }
}

TEST_F(MalformedContent, ALoadNobodyAwaitsLogsTheErrorAndTheSceneRunsOn) {
    for (const Malformed& bad : Cases()) {
        StartTask(SceneManager::LoadScene(bad.key));
        // Nobody awaits the task, so frames have to pass for the load to fail and its error to be
        // logged.
        harness.StepFrames(3);
        // The log is not cleared between files, so it can hold errors of earlier cases. They
        // cannot be mistaken for this one, because each expected message begins with its own file
        // key.
        const std::vector<std::string> lines = harness.log().Lines();
        const std::string prefix = "unhandled error in task: ";
        const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            // The prefix may stand anywhere in the line. The message is compared from the
            // character after it, so text that the log puts in front does not matter.
            const std::size_t at = line.find(prefix);
            return at != std::string::npos && Matches(line.substr(at + prefix.size()), bad);
        });
        EXPECT_TRUE(logged) << bad.key;
        ExpectLevelStillRunning(bad.key);
    }
}

}  // namespace
}  // namespace ec::test
