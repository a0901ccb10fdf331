/*
 * Follows Init of the remote settings through a real HTTP exchange with the test server, down to
 * the preferences and the log. Init builds the address, sends one GET, waits while the client is
 * polled and then keeps the resolved record; a good reply is also written to the preferences under
 * RemoteSettingData, which carries it from one start to the next. RunInit drives that whole path,
 * while two tests start Init themselves to look at its state before any polling.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/scene/time/Time.h"
#include "game/core/Launcher.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "tests/game/support/GameTest.h"
#include "tests/game/support/TaskWatch.h"

namespace game {

namespace {

using Remote = RemoteSettings<RemoteSettingData>;
using Reply = game::test::GameServer::Reply;

const std::string kStoredReply =
    R"({"content":{"bannerConfig":{"jizhua_pread":5,"egg_create_time":60,"egg_pread":1,"chicken_prop_pread":2.5,"max_egg":40}}})";
const std::vector<float> kStoredValues = {5, 60, 1, 2.5f, 40};
const std::vector<float> kDefaults = {3, 30, 20, 1.1f, 25};

// Everything is widened to float so that one vector holds the record; the small integers are exact
// in float, which makes == a fair comparison.
std::vector<float> Values(const RemoteSettingData& d) {
    return {static_cast<float>(d.jizhua_pread), static_cast<float>(d.egg_create_time),
            static_cast<float>(d.egg_pread), d.chicken_prop_pread, static_cast<float>(d.max_egg)};
}

class RemoteSettingsTest : public game::test::GameTest {
protected:
    // Runs Init to its end the way the boot does, polling the client in between.
    void RunInit() {
        // The watch is a member so that a test can still inspect it afterwards. A failed ASSERT
        // leaves only RunInit, not the calling test.
        watch = game::test::StartWatched(Remote::Instance().Init(Launcher::kAppId));
        PollUntilIdle();
        ASSERT_TRUE(watch->done);
        ASSERT_FALSE(watch->error);
    }

    static std::vector<float> Used() { return Values(Remote::Instance().ConfigData()); }
    // An absent key and an empty text read the same here, so the tests use an empty text to
    // express that nothing is stored.
    static std::string Stored() { return ec::Preferences::GetString("RemoteSettingData", ""); }

    std::shared_ptr<game::test::TaskWatch> watch;
};

TEST_F(RemoteSettingsTest, OneGetOfTheBaseUrlAndAppIdWithTheConfiguredTimeOutAndLimit) {
    UseSettings({{"request_timeout_s", 12.5}});
    RunInit();
    EXPECT_EQ(Remote::Instance()._url, server().SettingsBaseUrl() + Launcher::kAppId);
    EXPECT_EQ(server().SettingsTargets(),
              std::vector<std::string>{std::string("/events/selectinfo?appid=") + Launcher::kAppId});
    ASSERT_TRUE(Remote::Instance()._ur);
    const RemoteSettingsRequest& request = *Remote::Instance()._ur;
    EXPECT_EQ(request.url, Remote::Instance()._url);
    EXPECT_EQ(request.options.timeoutSeconds, 12.5);
    // The body limit is 1 << 20 = 1048576 bytes, the same figure the resolver names when it
    // refuses a larger reply.
    EXPECT_EQ(request.options.maxBodyBytes, std::size_t{1} << 20);
    ASSERT_TRUE(request.response);
    EXPECT_EQ(request.response->status, 200);
}

TEST_F(RemoteSettingsTest, AGoodReplyIsUsedLoggedAndStoredOnDisk) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<float> expected;
    };
    const std::string settings =
        R"({"jizhua_pread":5,"egg_create_time":60,"egg_pread":1,"chicken_prop_pread":2.5,"max_egg":40})";
    const Case cases[] = {
        {"object form", R"({"content":{"bannerConfig":)" + settings + "}}", kStoredValues},
        {"string form", R"({"content":{"bannerConfig":)" + nlohmann::json(settings).dump() + "}}",
         kStoredValues},
        {"only max_egg", R"({"content":{"bannerConfig":{"max_egg":10}}})", {3, 30, 20, 1.1f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSettings(nlohmann::json::object());
        server().SetSettingsReply({200, c.body, false});
        // Cleared so that the search below sees only this run's lines.
        log().Clear();
        RunInit();
        EXPECT_EQ(Used(), c.expected);
        EXPECT_EQ(Stored(), c.body);
        EXPECT_TRUE(log().Contains(c.body)) << "the reply text is logged";
        const std::optional<std::string> onDisk =
            ec::Files::ReadText(ec::DataFolder::Path("preferences.json"));
        ASSERT_TRUE(onDisk);
        EXPECT_NE(onDisk->find("RemoteSettingData"), std::string::npos);
    }
}

TEST_F(RemoteSettingsTest, AFailedFetchUsesTheStoredReplyOrTheDefaultsAndStoresNothing) {
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // nothing: the settings address refuses connections
        nlohmann::json settings;
    };
    // The 500 case and the slow case carry a usable body. With nothing stored, using it by mistake
    // would give kStoredValues where kDefaults is expected.
    const Case cases[] = {
        {"HTTP 500", Reply{500, kStoredReply, false}, nlohmann::json::object()},
        {"body not JSON", Reply{200, "<html>maintenance</html>", false}, nlohmann::json::object()},
        {"no content", Reply{200, R"({"data":{"bannerConfig":{}}})", false}, nlohmann::json::object()},
        {"nested 100,000 deep",
         Reply{200,
               R"({"content":{"bannerConfig":)" + std::string(100000, '[') + std::string(100000, ']') + "}}",
               false},
         nlohmann::json::object()},
        {"slower than the time-out", Reply{200, kStoredReply, true}, {{"request_timeout_s", 0.1}}},
        {"connection refused",
         std::nullopt,
         {{"settings_base_url", game::test::GameServer::RefusedBaseUrl() + "/events/selectinfo?appid="}}},
        {"request cannot start",
         std::nullopt,
         {{"settings_base_url", "ftp://127.0.0.1/events/selectinfo?appid="}}},
    };
    // Each failure is run with and without a stored reply, since that decides which record
    // results: 7 cases by 2 give 14 runs.
    for (const bool somethingStored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (somethingStored ? ", reply stored" : ", nothing stored"));
            const std::string before = somethingStored ? kStoredReply : "";
            ec::Preferences::SetString("RemoteSettingData", before);
            UseSettings(c.settings);
            if (c.reply) server().SetSettingsReply(*c.reply);
            RunInit();
            // Lets go of a reply that is still held back, as in the time-out case, before the next
            // run begins.
            server().Release();
            EXPECT_EQ(Used(), somethingStored ? kStoredValues : kDefaults);
            // Unchanged covers both sides: a failed fetch neither stores its body nor wipes the
            // reply already kept.
            EXPECT_EQ(Stored(), before);
        }
    }
}

TEST_F(RemoteSettingsTest, WithNoServerConfiguredNothingIsRequestedAndInitCompletesAtOnce) {
    for (const bool somethingStored : {false, true}) {
        SCOPED_TRACE(somethingStored ? "reply stored" : "nothing stored");
        ec::Preferences::SetString("RemoteSettingData", somethingStored ? kStoredReply : "");
        UseSettings({{"settings_base_url", ""}});
        log().Clear();
        // No polling follows: with an empty base address the task must already be done when
        // StartWatched returns.
        watch = game::test::StartWatched(Remote::Instance().Init(Launcher::kAppId));
        ASSERT_TRUE(watch->done) << "no wait for a request that is never made";
        EXPECT_FALSE(watch->error);
        EXPECT_EQ(Used(), somethingStored ? kStoredValues : kDefaults);
        EXPECT_EQ(http().PendingCount(), 0);
        EXPECT_FALSE(Remote::Instance()._ur);
        EXPECT_EQ(Remote::Instance()._url, "");
        EXPECT_FALSE(log().Contains("not used"));
    }
    EXPECT_TRUE(server().SettingsTargets().empty());
}

TEST_F(RemoteSettingsTest, ALaterStartWithoutNetworkUsesTheLastGoodReply) {
    server().SetSettingsReply(
        {200, R"({"content":{"bannerConfig":{"max_egg":12,"egg_create_time":45}}})", false});
    RunInit();
    UseSettings(
        {{"settings_base_url", game::test::GameServer::RefusedBaseUrl() + "/events/selectinfo?appid="}});
    RunInit();
    // The stored reply held only two fields, and the record is built anew from the defaults: 45
    // and 12 come from the text, while 3, 20 and 1.1 do not.
    EXPECT_EQ(Used(), (std::vector<float>{3, 45, 20, 1.1f, 12}));
    EXPECT_TRUE(log().Contains("remote settings: using the stored reply"));
}

TEST_F(RemoteSettingsTest, ASlowServerNeverStallsTheFrameLoop) {
    server().SetSettingsReply({200, R"({"content":{"bannerConfig":{"max_egg":9}}})", true});
    watch = game::test::StartWatched(Remote::Instance().Init(Launcher::kAppId));
    // The request must have reached the server before the frames are counted; otherwise the 30
    // frames might pass with no reply being waited for.
    ASSERT_TRUE(server().WaitForSettingsRequests(1));
    const int before = ec::Time::frameCount();
    RunFrames(30);
    EXPECT_EQ(ec::Time::frameCount(), before + 30);
    EXPECT_FALSE(watch->done);
    EXPECT_FALSE(Remote::Instance()._configData);
    EXPECT_FALSE(Remote::Instance()._ur->response) << "still under way";

    // Only now may the held reply go out, and the polling lets the task finish.
    server().Release();
    PollUntilIdle();
    ASSERT_TRUE(watch->done);
    EXPECT_EQ(Remote::Instance().ConfigData().max_egg, 9);
}

}  // namespace

}  // namespace game
