/*
 * Drives the game's loader inside a test harness and checks what comes back. A template load is a
 * task: the fixture wraps it, runs two frames so that the background read can finish, then hands
 * over the result or rethrows the error. Level loads are started and then observed through the
 * active scene's name and the placeholder objects. The template tests run against a small
 * temporary content folder; the level tests initialise the data tables first, because the loader
 * looks up a level's scene there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/GameLoader.h"
#include "game/core/ResManager.h"
#include "tests/game/support/GameTest.h"
#include "tests/game/support/TaskWatch.h"
#include "tests/support/TempFolder.h"

namespace game {

namespace {

// Content with just the templates the loader names, and the game's project file.
class TemplateContent {
public:
    TemplateContent() {
        // Both files hold the same JSON, so the tests tell them apart by source path; the root
        // name "loaded" shows that the file was parsed.
        for (const char* key : {"Assets/MyGame/Prefabs/UI/teaching_panel.template",
                                "Assets/MyGame/Prefabs/Game/jizhua_icon.template"}) {
            std::filesystem::create_directories(std::filesystem::path(folder / key).parent_path());
            ec::Files::WriteAtomic(folder / key, R"({"name": "loaded", "children": [{"name": "part"}]})");
        }
    }
    // The content root is the temporary folder, but the project file comes from the real content
    // directory.
    ec::test::HarnessContent Content() const { return {folder.Path(), EC_CONTENT_DIR "/project.json"}; }

    ec::test::TempFolder folder;
};

class GameLoaderTemplateTest : public game::test::GameTest {
protected:
    GameLoaderTemplateTest() : GameTest(MakeContent()) {}

    static ec::test::HarnessContent MakeContent() {
        // Static, because the base class needs the content before the members of this fixture
        // exist; the folder is made on the first call and shared by the later tests.
        static TemplateContent content;
        return content.Content();
    }

    // Runs the load to its end (the background read happens inside a frame).
    std::shared_ptr<const ec::Template> Await(ec::Task<std::shared_ptr<const ec::Template>> load) {
        // Cleared first, so that a load which fails or does not finish cannot hand back the
        // template of an earlier call.
        result.reset();
        const auto watch = game::test::StartWatched(Keep(std::move(load), &result));
        RunFrames(2);
        EXPECT_TRUE(watch->done);
        // Rethrown here so that a test can catch the loader's own exception as if the load were a
        // plain call.
        if (watch->error) std::rethrow_exception(watch->error);
        return result;
    }

    // The coroutine owns `load` by move but only points at the target, which must stay valid until
    // the task ends; hence a fixture member and not a local.
    static ec::Task<void> Keep(ec::Task<std::shared_ptr<const ec::Template>> load,
                               std::shared_ptr<const ec::Template>* into) {
        *into = co_await load;
    }

    std::shared_ptr<const ec::Template> result;
};

TEST_F(GameLoaderTemplateTest, PagesAndTheClawMarkerAreTheLoadedTemplatesThemselves) {
    const std::size_t objectsBefore = harness().world().objectCount();

    const auto page = Await(GameLoader::Instance().LoadUI("teaching_panel"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->source(), "Assets/MyGame/Prefabs/UI/teaching_panel.template");
    EXPECT_EQ(page->root().name.value_or(""), "loaded");
    // Compares pointers, not contents: the second load has to give the very same object.
    EXPECT_EQ(Await(GameLoader::Instance().LoadUI("teaching_panel")), page) << "loaded once for the run";

    const auto claw = Await(GameLoader::Instance().LoadJiZhua());
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->source(), "Assets/MyGame/Prefabs/Game/jizhua_icon.template");
    EXPECT_EQ(claw, Await(ResManager::Instance().LoadAssetAsync<ec::Template>(GameLoader::kJiZhuaKey)));

    EXPECT_EQ(harness().world().objectCount(), objectsBefore) << "nothing is placed in the scene";
}

TEST_F(GameLoaderTemplateTest, AMissingAssetFailsTheLoadWithAnErrorNamingItsKey) {
    try {
        Await(GameLoader::Instance().LoadUI("Main_Panel"));
        FAIL() << "the load should fail";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Assets/MyGame/Prefabs/UI/Main_Panel.template"),
                  std::string::npos)
            << error.what();
    }
}

class GameLoaderLevelTest : public game::test::GameTest {
protected:
    GameLoaderLevelTest() { DataManager::Instance().Init(); }
};

TEST_F(GameLoaderLevelTest, EachLevelLoadsTheSceneOfItsRowAndReplacesThePreviousOne) {
    ec::GameObject& survivor = ec::GameObject::Create("Survivor");
    // Kept across the scene changes as a control for the lookups by name below.
    ec::Object::DontDestroyOnLoad(&survivor);
    for (int level = 1; level <= 4; ++level) {
        const std::string name = "Level" + std::to_string(level);
        SCOPED_TRACE(name);
        EXPECT_EQ(GameLoader::LevelSceneKey(level), "Assets/MyGame/Scenes/" + name + ".scene");
        GameLoader::Instance().LoadLevelScene(level);
        EXPECT_NE(ec::SceneManager::activeSceneName(), name) << "the load returns before the scene exists";
        RunFrames(2);
        EXPECT_EQ(ec::SceneManager::activeSceneName(), name);
        EXPECT_NE(ec::GameObject::Find("Level " + std::to_string(level) + " placeholder"), nullptr);
        // At level 2, "Level 1 placeholder" must be gone: the load replaces the scene and does not
        // add to it.
        if (level > 1) {
            EXPECT_EQ(ec::GameObject::Find("Level " + std::to_string(level - 1) + " placeholder"), nullptr);
        }
        EXPECT_EQ(ec::GameObject::Find("Survivor"), &survivor);
    }
}

TEST_F(GameLoaderLevelTest, ALevelWithoutARowIsLoggedAsUnhandledAndTheSceneStays) {
    harness().LoadSceneByName("Level2");
    GameLoader::Instance().LoadLevelScene(9);
    RunFrames(2);
    // The call itself returns normally; the error appears later, from the task.
    EXPECT_TRUE(log().Contains("unhandled error in task: the level table has no row for level 9"));
    EXPECT_EQ(ec::SceneManager::activeSceneName(), "Level2");
}

}  // namespace

}  // namespace game
