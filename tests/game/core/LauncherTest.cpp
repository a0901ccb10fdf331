/*
 * Boots the game from its first scene and judges each step by the state it leaves in the services.
 * Small predicates ask for the selected channel, the ticker, the input, the analytics, the tables
 * and the progress. A test server answers the settings request and can hold its reply back, which
 * separates what happens before the reply from what follows it. The tests start the boot, let the
 * reply arrive by polling, then run frames until the level scene is in place. Parameterised suites
 * add starts with and without network or saved progress, and steps that fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/ComponentType.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameData.h"
#include "game/core/Launcher.h"
#include "game/core/Level_Data.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/input/GameInput.h"
#include "game/services/ADManager.h"
#include "game/services/AliAnalytic.h"
#include "game/services/PC_Channel.h"
#include "tests/game/support/GameTest.h"

namespace game {

namespace {

using Reply = game::test::GameServer::Reply;

// The boot through the game's real first scene, watched through the services it brings up.
class LauncherTest : public game::test::GameTest {
protected:
    // An exception from the module lookup counts as "not selected", so the check can be used
    // before the boot has reached that step.
    static bool ChannelSelected() {
        try {
            ADManager::Instance()._currentModule();
            return ADManager::Instance()._currentChannel == "pc";
        } catch (const std::exception&) {
            return false;
        }
    }
    static bool TickerMade() { return ec::GameObject::Find("TimeTicker") != nullptr; }
    static bool InputInstalled() { return GameInput::Instance()._input != nullptr; }
    static bool AnalyticsInited() { return AliAnalytic::Instance().logReportUrl.has_value(); }
    // The row of level 1 serves as the sign that the tables are in; the lookup gives null before
    // that.
    static bool TablesLoaded() { return DataManager::Get<Level_Data>(1) != nullptr; }
    // Null while there is no holder object, so tests check it before they read the progress. The
    // lookup is repeated at each call and so also shows whether the holder survived a scene
    // change.
    static GameData* Progress() {
        ec::GameObject* holder = ec::GameObject::Find("GameData");
        return holder == nullptr ? nullptr : holder->GetComponent<GameData>();
    }
    static std::string Scene() { return ec::SceneManager::activeSceneName(); }

    // Has to run before StartBoot, since the boot reads this file; the folder is made first
    // because the write goes into it.
    static void WriteProgress(const std::string& text) {
        ec::DataFolder::MakeFolder(GameData::kSaveFolder);
        ec::Files::WriteAtomic(GameData::FilePath(), text);
    }

    // Loads the first scene, whose Launcher starts the boot; it then waits for the settings.
    void StartBoot() {
        harness().LoadSceneByName("Launch");
        ASSERT_NE(ec::GameObject::Find("Launcher"), nullptr);
    }
};

TEST_F(LauncherTest, RegisteringTheTypesAgainIsHarmless) {
    RegisterGameTypes();
    for (const char* name : {"Launcher", "GameData", "TimeTicker"}) {
        const ec::ComponentType* type = ec::ComponentType::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->name(), name);
    }
    StartBoot();
}

TEST_F(LauncherTest, TheBootWaitsOnlyForTheSettingsThenRunsEveryStepInThatFrameAndLoadsTheLevel) {
    // The trailing true makes the server hold the reply until Release is called.
    server().SetSettingsReply({200, R"({"content":{"bannerConfig":{"max_egg":10}}})", true});
    StartBoot();
    ASSERT_TRUE(server().WaitForSettingsRequests(1));
    // Ten frames pass with the request still open, so a step that did not wait for the settings
    // would show in the checks below.
    RunFrames(10);
    EXPECT_FALSE(RemoteSettings<RemoteSettingData>::Instance()._configData);
    EXPECT_FALSE(ChannelSelected());
    EXPECT_FALSE(TickerMade());
    EXPECT_FALSE(AnalyticsInited());
    EXPECT_FALSE(InputInstalled());
    EXPECT_FALSE(TablesLoaded());
    EXPECT_EQ(Progress(), nullptr);

    server().Release();
    PollUntilIdle();  // delivers the reply; no frame runs
    EXPECT_EQ(RemoteSettings<RemoteSettingData>::Instance().ConfigData().max_egg, 10);
    EXPECT_TRUE(ChannelSelected());
    EXPECT_TRUE(TickerMade());
    EXPECT_TRUE(AnalyticsInited());
    EXPECT_EQ(AliAnalytic::Instance().appId, "tt5c2e91d07a34b6f182_stark");
    ASSERT_TRUE(InputInstalled());
    EventCenter::Broadcast(EventName::input_left);
    EXPECT_TRUE(GameInput::Instance()._input->isLeft()) << "the touch input listens to the bus";
    EXPECT_TRUE(TablesLoaded());
    ASSERT_NE(Progress(), nullptr);
    EXPECT_TRUE(Progress()->isInited);
    // The scene change needs frames to complete; until they run, the load is pending and the first
    // scene is still the active one.
    EXPECT_TRUE(harness().engine().scenes().isLoading()) << "the level load has started";
    EXPECT_EQ(Scene(), "Launch");
    // The whole list is compared, so a repeated request would fail here as well.
    EXPECT_EQ(server().SettingsTargets(),
              std::vector<std::string>{"/events/selectinfo?appid=tt5c2e91d07a34b6f182_stark"});

    RunFrames(2);
    EXPECT_EQ(Scene(), "Level1");
    EXPECT_NE(ec::GameObject::Find("Level 1 placeholder"), nullptr);
    // The launcher belongs to the first scene and goes with it, unlike the holders checked next.
    EXPECT_EQ(ec::GameObject::Find("Launcher"), nullptr);
    EXPECT_TRUE(TickerMade()) << "the services' holders survive the load";
    EXPECT_NE(Progress(), nullptr);
    EXPECT_FALSE(log().Contains("unhandled error"));
}

// One start of the game: whether the server can be reached, the save file if there is one, and the
// level and setting the boot must end with.
struct StartCase {
    const char* name;
    bool network;
    std::optional<std::string> progress;
    const char* scene;
    const char* placeholder;
    int maxEgg;
};

// gtest finds this by argument lookup and uses it to print the parameter; without it the struct
// would be shown as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class LauncherStartTest : public LauncherTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LauncherStartTest, TheBootReachesThePlayersLevelWithOrWithoutNetwork) {
    const StartCase& c = GetParam();
    // The request goes to an address that refuses it, so the boot must carry on with the default
    // of 25 eggs and not the 8 that the server below would send.
    if (!c.network) {
        UseSettings(
            {{"settings_base_url", game::test::GameServer::RefusedBaseUrl() + "/events/selectinfo?appid="}});
    }
    server().SetSettingsReply({200, R"({"content":{"bannerConfig":{"max_egg":8}}})", false});
    if (c.progress) WriteProgress(*c.progress);
    StartBoot();
    PollUntilIdle();
    RunFrames(2);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_NE(ec::GameObject::Find(c.placeholder), nullptr);
    EXPECT_EQ(RemoteSettings<RemoteSettingData>::Instance().ConfigData().max_egg, c.maxEgg);
    ASSERT_NE(Progress(), nullptr);
    // An empty optional means that no save file was written, so the game must count as a first
    // one; the save used here says false.
    EXPECT_EQ(Progress()->data->isFirstGame, !c.progress);
    EXPECT_FALSE(log().Contains("unhandled error"));
}

// The lambda turns the `name` field into the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Starts, LauncherStartTest,
    ::testing::Values(StartCase{"FirstStartWithoutNetwork", false, std::nullopt, "Level1",
                                "Level 1 placeholder", 25},
                      StartCase{"FirstStartOnline", true, std::nullopt, "Level1", "Level 1 placeholder", 8},
                      StartCase{"LaterStartAtLevelThree", true, R"({"levelID":3,"isFirstGame":false})",
                                "Level3", "Level 3 placeholder", 8}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, WithNoServerConfiguredTheBootRunsAtOnceAndSendsNothing) {
    UseSettings({{"settings_base_url", ""}, {"log_base_url", ""}});
    std::vector<std::string> complaints;
    // Collects each line above Info level. The sink refers to a local vector, so it has to be
    // removed before the test ends.
    const int sink = ec::Log::AddSink([&](ec::LogLevel level, const std::string& line) {
        if (level != ec::LogLevel::Info) complaints.push_back(line);
    });
    StartBoot();
    // Neither a poll nor a frame has run since the start, so finding the progress here means that
    // the settings step finished without waiting.
    ASSERT_NE(Progress(), nullptr) << "the boot did not wait";
    EXPECT_TRUE(Progress()->isInited);
    EXPECT_EQ(RemoteSettings<RemoteSettingData>::Instance().ConfigData().max_egg, 25);
    // With an empty log address the event is not sent; it is written to analytics.log, which is
    // read below.
    AliAnalytic::Instance().SendEvent("失败", 1);
    RunFrames(2);
    ec::Log::RemoveSink(sink);
    EXPECT_EQ(Scene(), "Level1");
    EXPECT_EQ(http().PendingCount(), 0);
    EXPECT_TRUE(server().SettingsTargets().empty());
    EXPECT_TRUE(server().Tracks().empty());
    EXPECT_EQ(complaints, std::vector<std::string>{});
    const std::optional<std::string> reports = ec::Files::ReadText(ec::DataFolder::Path("analytics.log"));
    ASSERT_TRUE(reports);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the line is left open.
    EXPECT_EQ(reports->rfind("event=失败 data=1 | ", 0), 0u);
}

TEST_F(LauncherTest, ASavedLevelWithoutATableRowStartsTheFirstLevelAndIsSavedSo) {
    // Level 9 has no row in the table, while the jizhua value is there to show that the fallback
    // changes the level alone.
    WriteProgress(R"({"levelID":9,"jizhua":6,"isFirstGame":false})");
    StartBoot();
    PollUntilIdle();
    RunFrames(2);
    EXPECT_EQ(Scene(), "Level1");
    EXPECT_TRUE(log().Contains("the level table has no row for the saved level 9; starting level 1 instead"));
    EXPECT_FALSE(log().Contains("unhandled error"));
    ASSERT_NE(Progress(), nullptr);
    EXPECT_EQ(Progress()->data->levelID, 1);
    EXPECT_EQ(Progress()->data->jizhua, 6) << "the rest of the progress is kept";
    Progress()->SaveData();
    // The comma in the searched text keeps level 1 from also matching 10 or 12.
    EXPECT_NE(ec::Files::ReadText(GameData::FilePath())->find(R"("levelID":1,)"), std::string::npos);
}

// One way to make a boot step fail, the message it must log and how far the boot got before it.
struct FailureCase {
    const char* name;
    // Run after the boot has started and before the settings arrive.
    void (*breakStep)(const std::string& emptyFolder);
    const char* logged;
    // The last step that completed (the level load comes after step 7).
    int lastStepDone;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The folder is a member, so it is made after the base fixture has set up the data folder it goes
// into.
class LauncherFailureTest : public LauncherTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // A content root with nothing in it (inside the harness's data folder, removed with it).
    std::string emptyFolder_ = ec::DataFolder::MakeFolder("empty-content");
};

TEST_P(LauncherFailureTest, AnErrorInAStepEndsTheBootThereAndIsLoggedAsUnhandled) {
    const FailureCase& c = GetParam();
    StartBoot();
    // The boot is suspended at this point, because the reply is delivered only by the polling
    // below.
    c.breakStep(emptyFolder_);
    PollUntilIdle();
    RunFrames(3);
    EXPECT_TRUE(log().Contains(std::string("unhandled error in task: ") + c.logged)) << c.logged;
    // The steps run in order, so each one's trace is compared with its number: with lastStepDone
    // 5, the traces of steps 2 to 5 must be there and those of 6 and 7 must not.
    EXPECT_EQ(ChannelSelected(), c.lastStepDone >= 2);
    EXPECT_EQ(TickerMade(), c.lastStepDone >= 3);
    EXPECT_EQ(AnalyticsInited(), c.lastStepDone >= 4);
    EXPECT_EQ(InputInstalled(), c.lastStepDone >= 5);
    EXPECT_EQ(TablesLoaded(), c.lastStepDone >= 6);
    EXPECT_EQ(Progress() != nullptr && Progress()->isInited, c.lastStepDone >= 7);
    EXPECT_EQ(Scene(), "Launch") << "the first scene stays";
}

// ChannelKeyTaken occupies the key that step 2 registers, so only step 1 completes. TablesMissing
// points the content root at an empty folder, which goes unnoticed until step 6 reads the first
// table.
INSTANTIATE_TEST_SUITE_P(
    Failures, LauncherFailureTest,
    ::testing::Values(
        FailureCase{"ChannelKeyTaken",
                    [](const std::string&) {
                        ADManager::Instance().RegisterModule("pc", std::make_unique<PC_Channel>());
                    },
                    "a channel module is already registered under \"pc\"", 1},
        FailureCase{"TablesMissing", [](const std::string& empty) { ec::ContentFiles::SetRoot(empty); },
                    "content file \"Assets/MyGame/Tables/Game_Settings.json\" is missing or unreadable", 5}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace game
