/*
 * Follows an analytics event from AliAnalytic::Init and SendEvent to where it ends up: a GET
 * recorded by the loopback server, a line in analytics.log, or just a log message. The fixture
 * resets the services for each test, and UseSettings resets them again, so a test that needs other
 * settings applies them before Start. A request is delivered through polling, so PollUntilIdle
 * comes before the checks on the server's records and on the logged reply.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/DataFolder.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "game/core/GameSettings.h"
#include "game/core/Launcher.h"
#include "game/services/AliAnalytic.h"
#include "tests/game/support/GameTest.h"

namespace game {

namespace {

using game::test::QueryOf;

class AnalyticsEndToEndTest : public game::test::GameTest {
protected:
    static void Start() {
        AliAnalytic::Instance().Init(Launcher::kAppId, GameSettings::Current().LogProject(), "engine",
                                     "platform", "cversion", "channel");
    }
};

TEST_F(AnalyticsEndToEndTest, AnEventReachesTheLogServiceWithTheThirteenParametersInOrder) {
    Start();
    AliAnalytic::Instance().SendEvent("失败", 2);
    PollUntilIdle();

    ASSERT_EQ(server().Tracks().size(), 1u);
    const std::string target = server().Tracks()[0];
    EXPECT_EQ(target.substr(0, target.find('?')), "/logstores/log/track");
    const AliAnalytic& analytic = AliAnalytic::Instance();
    // A vector of pairs, not a map, so the comparison covers the order of the parameters as well
    // as their values.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"version", "1.4.0"},
        {"APIVersion", "0.6.0"},
        {"fingerprintId", analytic.sid},
        {"createdAt", analytic.firstLoginDate},
        {"loginDays", "1"},
        {"channel", "channel"},
        {"appid", Launcher::kAppId},
        {"engine", "engine"},
        {"platform", "platform"},
        {"cversion", "cversion"},
        {"playerId", Launcher::kAppId + analytic.sid},
        {"event", "失败"},
        {"data", "2"},
    };
    EXPECT_EQ(QueryOf(target), expected);
    // The expected pairs above are plain text, so the raw target is checked for its escaping:
    // every byte of a name or value is escaped, "2" becoming %32, while the separators & and =
    // stay bare.
    EXPECT_NE(target.find("&%65%76%65%6e%74=%e5%a4%b1%e8%b4%a5&%64%61%74%61=%32"), std::string::npos);
    // "ok" is the body the tracking handler answers with, so this shows that the reply came back,
    // not just that the request left.
    EXPECT_TRUE(log().Contains("GET:ok"));
    // The identifiers are kept in the engine's preferences for later starts.
    EXPECT_EQ(ec::Preferences::GetString("PID_KEY"), Launcher::kAppId + analytic.sid);
    EXPECT_EQ(ec::Preferences::GetString("FIRST_LOGIN_DATE"), analytic.firstLoginDate);
    // The harness gives each test its own temporary data folder, so this counts as the first day,
    // in line with loginDays above.
    EXPECT_EQ(ec::Preferences::GetInt("DAYS_FROM_FIRST_LOGIN"), 1);
}

TEST_F(AnalyticsEndToEndTest, TheReportHostComesFromTheSettings) {
    struct Case {
        nlohmann::json settings;
        std::string baseUrl;
    };
    const Case cases[] = {
        {{{"log_base_url", ""}}, ""},
        {{{"log_base_url", ""}, {"log_domain", ".log.example.invalid"}},
         "https://eggcourier.log.example.invalid"},
        {{{"log_base_url", ""}, {"log_project", "hen"}, {"log_domain", ".example.invalid"}},
         "https://hen.example.invalid"},
        {{{"log_base_url", "http://127.0.0.1:9"}}, "http://127.0.0.1:9"},
    };
    for (const Case& c : cases) {
        // This also resets the services, so each pass runs Init on a fresh AliAnalytic and not on
        // the one left by the case before.
        UseSettings(c.settings);
        Start();
        EXPECT_EQ(AliAnalytic::Instance().BASE_URL, c.baseUrl);
    }
}

TEST_F(AnalyticsEndToEndTest, WithNoLogServiceTheReportsGoToAFileInTheDataFolder) {
    UseSettings({{"log_base_url", ""}});
    Start();
    AliAnalytic::Instance().SendEvent("失败", 2);
    AliAnalytic::Instance().SendEvent("胜利", 3);
    // Checked before polling, because a request that had been queued could be gone from the count
    // afterwards.
    EXPECT_EQ(http().PendingCount(), 0);
    PollUntilIdle();
    EXPECT_TRUE(server().Tracks().empty());
    const std::optional<std::string> text = ec::Files::ReadText(ec::DataFolder::Path("analytics.log"));
    ASSERT_TRUE(text);
    const AliAnalytic& analytic = AliAnalytic::Instance();
    // Event and data appear twice in a line: once in front as a summary and again as the last two
    // of the thirteen parameters.
    const auto line = [&](const std::string& event, const std::string& data) {
        return "event=" + event + " data=" + data +
               " | version=1.4.0 APIVersion=0.6.0 fingerprintId=" + analytic.sid +
               " createdAt=" + analytic.firstLoginDate +
               " loginDays=1 channel=channel appid=tt5c2e91d07a34b6f182_stark engine=engine "
               "platform=platform "
               "cversion=cversion playerId=" +
               Launcher::kAppId + analytic.sid + " event=" + event + " data=" + data + "\n";
    };
    // Comparing the whole text shows that the second event is appended after the first and that
    // nothing else is written.
    EXPECT_EQ(*text, line("失败", "2") + line("胜利", "3"));
    EXPECT_FALSE(log().Contains("WebClient"));
}

TEST_F(AnalyticsEndToEndTest, AnEventBeforeInitIsLoggedAndNotSent) {
    // Start is left out on purpose; the fixture's reset makes sure that no Init from an earlier
    // test still counts.
    AliAnalytic::Instance().SendEvent("失败", 2);
    EXPECT_TRUE(log().Contains("AliAnalytic.SendEvent is called before Init"));
    EXPECT_EQ(http().PendingCount(), 0);
    PollUntilIdle();
    EXPECT_TRUE(server().Tracks().empty());
}

TEST_F(AnalyticsEndToEndTest, AFailedReportIsLoggedAndLost) {
    UseSettings({{"log_base_url", game::test::GameServer::RefusedBaseUrl()}});
    Start();
    AliAnalytic::Instance().SendEvent("胜利", 1);
    PollUntilIdle();
    EXPECT_TRUE(log().Contains("WebClient异步GET发生错误！"));
    // "GET:" begins the line logged for a successful reply, so its absence shows that the failure
    // was not also reported as a success.
    EXPECT_FALSE(log().Contains("GET:"));
}

}  // namespace

}  // namespace game
