/*
 * Checks the object that holds the progress record against a real file: when it loads, when it
 * saves, and what happens to a file it cannot use. The holder has no record until it is
 * initialised or loaded, and without one it must not write. After that, a focus change, its
 * destruction or a direct call saves the record. Moving to the next level also loads that level's
 * scene, which the holder has to outlive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/objects/Ref.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "tests/game/support/FirstStartRecord.h"
#include "tests/game/support/GameTest.h"

namespace game {

namespace {

// Supplies default remote settings, because reading and writing the egg count needs a maximum.
class GameDataTest : public game::test::GameTest {
protected:
    GameDataTest() { RemoteSettings<RemoteSettingData>::Instance()._configData = RemoteSettingData(); }

    // Reads the file anew on each call, so it shows the latest save. A file cut short makes the
    // parser throw, which fails the test.
    static std::optional<nlohmann::json> SavedFile() {
        const std::optional<std::string> text = ec::Files::ReadText(GameData::FilePath());
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }

    static void WriteFile(const std::string& text) {
        // A test may write before any save has taken place, so the folder is made first.
        ec::DataFolder::MakeFolder(GameData::kSaveFolder);
        ec::Files::WriteAtomic(GameData::FilePath(), text);
    }
};

TEST_F(GameDataTest, AFirstStartHasTheDefaultsAndWritesNothingYet) {
    GameData& progress = GameData::Instance();
    EXPECT_FALSE(progress.data);
    progress.Init();
    ASSERT_TRUE(progress.isInited);
    game::test::ExpectFirstStartRecord(*progress.data);
    EXPECT_EQ(progress.gameObject().name(), "GameData");
    // Loading the defaults does not create a file; that waits for the first save.
    EXPECT_FALSE(SavedFile());
    EXPECT_EQ(GameData::FilePath(), ec::DataFolder::Path("MyGame/Progress/saved_data"));
}

TEST_F(GameDataTest, EveryFocusChangeSavesTheRecordOfThatMoment) {
    GameData& progress = GameData::Instance();
    harness().SendFocus(false);
    EXPECT_FALSE(SavedFile()) << "nothing is saved before Init";

    progress.Init();
    progress.data->jizhua = 4;
    progress.data->lastestGameTime = 638'000'000'000'000'000;
    harness().SendFocus(false);
    ASSERT_TRUE(SavedFile());
    EXPECT_EQ((*SavedFile())["jizhua"], 4);
    EXPECT_EQ((*SavedFile())["lastestGameTime"], 638'000'000'000'000'000);

    progress.data->jizhua = 5;
    // Gaining focus saves just as losing it does, so the file now holds 5 and not the earlier 4.
    harness().SendFocus(true);
    EXPECT_EQ((*SavedFile())["jizhua"], 5);
}

TEST_F(GameDataTest, DestructionClearsTheFirstGameFlagAndSaves) {
    GameData::Instance().Init();
    GameData::Instance().data->chickenLevel = 2;
    ec::Object::Destroy(&GameData::Instance().gameObject());
    // Destroy needs a frame to take effect, unlike DestroyNow, so the file is checked after
    // stepping one.
    harness().StepFrames(1);
    ASSERT_TRUE(SavedFile());
    EXPECT_EQ((*SavedFile())["isFirstGame"], false);

    // The old holder is gone, so this is a new one, and its values can have come only from the
    // file.
    GameData& next = GameData::Instance();
    next.Init();
    EXPECT_FALSE(next.data->isFirstGame);
    EXPECT_EQ(next.data->chickenLevel, 2);
}

TEST_F(GameDataTest, ARecordThatWasNeverLoadedIsNeverSaved) {
    WriteFile(R"({"levelID":3})");
    // The holder goes away without Init, so it has no record. Saving defaults here would overwrite
    // the player's level 3.
    ec::Object::DestroyNow(&GameData::Instance().gameObject());
    EXPECT_EQ((*SavedFile())["levelID"], 3);
    // A saved record has ten keys, so a single key proves that the file was left untouched.
    EXPECT_EQ(SavedFile()->size(), 1u);
}

TEST_F(GameDataTest, AnInterruptedSaveLeavesThePreviousFile) {
    GameData& progress = GameData::Instance();
    progress.Init();
    progress.data->jizhua = 7;
    progress.SaveData();
    // What a save cut short by a crash leaves: the new text only in the temporary file.
    ec::Files::WriteTemporary(GameData::FilePath(), R"({"jizhua": 9, "leve)");

    progress.LoadData();
    // The result is 7 and not 9, and the log has no parse error: loading does not look at the
    // temporary file.
    EXPECT_EQ(progress.data->jizhua, 7);
    EXPECT_FALSE(log().Contains("not JSON"));
}

TEST_F(GameDataTest, AFileThatCannotBeUsedIsSetAsideBeforeTheDefaultsAreSavedOverIt) {
    struct Case {
        const char* name;
        // When true, a folder takes the file's path, so the reading itself fails and text is
        // unused.
        bool folderInPlaceOfFile;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"cut short", false, R"({"levelID": 3, "jizhua": 5, "level1Data": {"deathPo)", "not JSON"},
        {"one value of the wrong type", false, R"({"levelID": 3, "jizhua": "five"})", "jizhua must be"},
        {"a value out of range", false, R"({"levelID": 3, "jizhua": 4294967296})", "jizhua must be"},
        {"nested too deep", false, std::string(5000, '[') + std::string(5000, ']'), "nested deeper"},
        {"unreadable", true, "", "cannot read the progress file saved_data"},
    };
    const std::string aside = GameData::FilePath() + ".bad";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(GameData::FilePath());
        // The earlier copy goes too, so that each case finds the plain .bad name free. remove_all
        // handles a file, a folder and a missing path alike.
        std::filesystem::remove_all(aside);
        if (c.folderInPlaceOfFile) {
            ec::DataFolder::MakeFolder(std::string(GameData::kSaveFolder) + "/" + GameData::fileName);
        } else {
            WriteFile(c.text);
        }
        log().Clear();
        GameData& progress = GameData::Instance();
        progress.LoadData();
        EXPECT_TRUE(log().Contains(c.logged));
        EXPECT_TRUE(log().Contains("the unusable progress file is kept as " + aside));
        // Some of these texts begin with a readable levelID of 3. Getting 1 shows that an unusable
        // file is refused as a whole and not used in part.
        EXPECT_EQ(progress.data->levelID, 1);
        EXPECT_TRUE(progress.data->isFirstGame);

        // Saving must work straight away, even where a folder occupied the path, because that
        // folder has been moved aside.
        progress.SaveData();
        EXPECT_EQ((*SavedFile())["levelID"], 1);
        if (c.folderInPlaceOfFile) {
            EXPECT_TRUE(std::filesystem::is_directory(aside));
        } else {
            EXPECT_EQ(ec::Files::ReadText(aside), c.text)
                << "the old bytes stay readable beside the new file";
        }
    }
}

TEST_F(GameDataTest, TheNewestUnusableFilesAreKept) {
    GameData& progress = GameData::Instance();
    // Each round leaves one more unusable file. The newest takes .bad and older ones move up a
    // number; with three kept, the fourth round pushes out "{first".
    for (const char* text : {"{first", "{second", "{third", "{fourth"}) {
        WriteFile(text);
        progress.LoadData();
        progress.SaveData();
    }
    const std::string path = GameData::FilePath();
    EXPECT_EQ(ec::Files::ReadText(path + ".bad"), "{fourth");
    EXPECT_EQ(ec::Files::ReadText(path + ".bad.1"), "{third");
    EXPECT_EQ(ec::Files::ReadText(path + ".bad.2"), "{second");
    EXPECT_FALSE(std::filesystem::exists(path + ".bad.3"));
    EXPECT_EQ((*SavedFile())["levelID"], 1);
}

TEST_F(GameDataTest, NextLevelLoadsTheSceneOfTheNextLevelAndWrapsAfterTheLast) {
    DataManager::Instance().Init();
    WriteFile(R"({"levelID":3})");
    GameData& progress = GameData::Instance();
    progress.Init();
    // Starting from level 3, the steps go to 4, wrap to 1 and then reach 2.
    const char* const expected[] = {"Level4", "Level1", "Level2"};
    for (const char* scene : expected) {
        progress.NextLevel();
        // Gives the scene load two frames to finish before the active scene is read.
        RunFrames(2);
        EXPECT_EQ(ec::SceneManager::activeSceneName(), scene);
    }
    EXPECT_TRUE(ec::Ref<GameData>(&progress)) << "the holder survives the loads";
    EXPECT_EQ(progress.data->levelID, 2);
}

}  // namespace

}  // namespace game
