/*
 * Checks AliAnalytic against a fake AnalyticServices: what Init stores and derives, which URL or
 * local record a SendEvent yields, and how failures end in the log. Start() runs Init with fixed
 * texts; SendEvent then makes one request, which the fake keeps together with its completion, so a
 * test can decode the URL or finish the request by hand. Clock, day and random draw are plain
 * fields, which makes the identifiers predictable.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "game/services/AliAnalytic.h"
#include "tests/game/support/QueryText.h"

namespace game {

namespace {

// Preferences in a map, a settable clock and random draw, and GETs that are only recorded.
class FakeServices : public AnalyticServices {
public:
    // A missing key reads as empty text. The count check comes first because operator[] would
    // insert an entry on a mere read.
    std::string GetString(const std::string& key) override { return texts.count(key) ? texts[key] : ""; }
    void SetString(const std::string& key, const std::string& value) override { texts[key] = value; }
    // A missing key reads as 0, which the login day count treats as not stored yet.
    std::int32_t GetInt(const std::string& key) override { return integers.count(key) ? integers[key] : 0; }
    void SetInt(const std::string& key, std::int32_t value) override { integers[key] = value; }
    std::int64_t UtcFileTime() override { return fileTime; }
    std::int32_t LocalDayOfYear() override { return dayOfYear; }
    std::int32_t RandomInt() override { return random; }
    // Throws before anything is kept, so a failed start leaves neither a URL nor a completion.
    // Otherwise the completion is held and runs when a test calls it.
    void Get(const std::string& url, Completion done) override {
        if (failToStart) throw std::runtime_error("not a valid URL");
        urls.push_back(url);
        completions.push_back(std::move(done));
    }
    void Record(const std::string& line) override {
        if (failToRecord) throw std::runtime_error("cannot append to analytics.log");
        records.push_back(line);
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, std::int32_t> integers;
    std::int64_t fileTime = 133'000'000'000'000'000;
    std::int32_t dayOfYear = 45;
    std::int32_t random = 123;
    bool failToStart = false;
    bool failToRecord = false;
    std::vector<std::string> urls;
    std::vector<std::string> records;
    std::vector<Completion> completions;
};

const char* const kAppId = "tt5c2e91d07a34b6f182_stark";

// The URL's text before "?" and its decoded parameters in order.
std::pair<std::string, std::vector<std::pair<std::string, std::string>>> Split(const std::string& url) {
    // Without a "?" the find gives npos and substr returns the whole URL.
    return {url.substr(0, url.find('?')), game::test::QueryOf(url)};
}

class AliAnalyticTest : public ::testing::Test {
protected:
    // The last four texts equal their parameter names, so two swapped arguments would show up in
    // the decoded URL.
    void Start(AliAnalytic& analytic) {
        analytic.Init(kAppId, "eggcourier", "engine", "platform", "cversion", "channel");
    }

    FakeServices services;
    AliAnalytic analytic{services, ".cn-shanghai.log.example.invalid", ""};
};

TEST_F(AliAnalyticTest, AnEventIsOneGetWithTheThirteenParametersInOrder) {
    Start(analytic);
    analytic.SendEvent("失败", 2);
    ASSERT_EQ(services.urls.size(), 1u);
    const auto [prefix, params] = Split(services.urls[0]);
    EXPECT_EQ(prefix, "https://eggcourier.cn-shanghai.log.example.invalid/logstores/log/track");
    // The clock plus the random draw times 1,000,000: 133000000000000000 + 123 * 1000000 =
    // 133000000123000000.
    const std::string sid = "133000000123000000";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"version", "1.4.0"},
        {"APIVersion", "0.6.0"},
        {"fingerprintId", sid},
        {"createdAt", "45"},
        {"loginDays", "1"},
        {"channel", "channel"},
        {"appid", kAppId},
        {"engine", "engine"},
        {"platform", "platform"},
        {"cversion", "cversion"},
        {"playerId", kAppId + sid},
        {"event", "失败"},
        {"data", "2"},
    };
    // Comparing vectors of pairs checks the order of the parameters along with their names and
    // values.
    EXPECT_EQ(params, expected);
    // Every byte is encoded: the name as its six UTF-8 bytes, the digit as %32.
    EXPECT_NE(services.urls[0].find("&%65%76%65%6e%74=%e5%a4%b1%e8%b4%a5&%64%61%74%61=%32"),
              std::string::npos);
}

TEST_F(AliAnalyticTest, TheFirstStartStoresTheIdentifiers) {
    Start(analytic);
    EXPECT_EQ(analytic.sid, "133000000123000000");
    // The player id is the app id followed by the run id of the first start; it is stored, so it
    // stays the same when the run id changes.
    EXPECT_EQ(services.texts[AliAnalytic::PID_KEY], std::string(kAppId) + analytic.sid);
    EXPECT_EQ(services.texts[AliAnalytic::FIRST_LOGIN_DATE_KEY], "45");
    EXPECT_EQ(services.integers[AliAnalytic::DAYS_FROM_FIRST_LOGIN_KEY], 1);
}

TEST_F(AliAnalyticTest, ALaterStartKeepsTheStoredIdentifiersAndMakesANewRunId) {
    Start(analytic);
    // Clock, random draw and day all move on, so a value that stays equal below was read from the
    // preferences and not computed again.
    services.fileTime += 864'000'000'000;
    services.random = 7;
    services.dayOfYear = 52;
    AliAnalytic second(services, ".cn-shanghai.log.example.invalid", "");
    Start(second);
    EXPECT_EQ(second.pid, analytic.pid);
    EXPECT_EQ(second.firstLoginDate, "45");
    // The stored count is kept as it is; computed from day 45 to day 52 it would be 8.
    EXPECT_EQ(second.daysFromFirstLogin, 1);
    EXPECT_NE(second.sid, analytic.sid);
    EXPECT_EQ(second.sid, std::to_string(services.fileTime + 7'000'000));
}

TEST_F(AliAnalyticTest, TheLoginDayCountIsComputedWhenItIsNotStoredYet) {
    services.texts[AliAnalytic::FIRST_LOGIN_DATE_KEY] = "40";
    Start(analytic);
    // The first day counts as day one: 45 - 40 + 1 = 6. The result is also stored for later
    // starts.
    EXPECT_EQ(analytic.daysFromFirstLogin, 6);
    EXPECT_EQ(services.integers[AliAnalytic::DAYS_FROM_FIRST_LOGIN_KEY], 6);
}

// The rows are a text that is no number and numbers outside the days of a year, on both sides: 0
// and -3 below, 367 and 4000 above.
TEST_F(AliAnalyticTest, AStoredFirstStartDayThatIsNoDayIsReplacedByToday) {
    for (const char* stored : {"abc", "0", "367", "-3", "4000"}) {
        services.texts[AliAnalytic::FIRST_LOGIN_DATE_KEY] = stored;
        // Without this the count stored by the previous row would be read back, and the
        // computation would go untested from the second row on.
        services.integers.clear();
        Start(analytic);
        EXPECT_EQ(analytic.firstLoginDate, "45") << stored;
        EXPECT_EQ(analytic.daysFromFirstLogin, 1) << stored;
    }
}

TEST_F(AliAnalyticTest, ALogBaseUrlReplacesTheHost) {
    AliAnalytic local(services, ".cn-shanghai.log.example.invalid", "http://127.0.0.1:8080");
    Start(local);
    local.SendEvent("胜利");
    ASSERT_EQ(services.urls.size(), 1u);
    // The base URL takes the place of scheme, project name and host together; the path after it
    // stays the same.
    EXPECT_EQ(Split(services.urls[0]).first, "http://127.0.0.1:8080/logstores/log/track");
}

TEST_F(AliAnalyticTest, WithNoLogServiceEachEventIsOneLineOfTheLocalFileAndNoRequest) {
    AliAnalytic offline(services, "", "");
    Start(offline);
    EXPECT_EQ(offline.BASE_URL, "");
    offline.SendEvent("失败", 2);
    offline.SendEvent("打开商店页面");
    EXPECT_TRUE(services.urls.empty());
    const std::string ids =
        " | version=1.4.0 APIVersion=0.6.0 fingerprintId=133000000123000000 createdAt=45 "
        "loginDays=1 channel=channel appid=tt5c2e91d07a34b6f182_stark engine=engine "
        "platform=platform cversion=cversion playerId=tt5c2e91d07a34b6f182_stark"
        "133000000123000000";
    // Event and data appear twice in a line, ahead of the shared parameters and again as the last
    // two of them. An event sent without data leaves the value blank in both places.
    EXPECT_EQ(services.records,
              (std::vector<std::string>{"event=失败 data=2" + ids + " event=失败 data=2",
                                        "event=打开商店页面 data=" + ids + " event=打开商店页面 data="}));

    // From here on Record throws; SendEvent has to turn the exception into a log line so that a
    // failed write does not stop its caller.
    services.failToRecord = true;
    ec::LogCapture log;
    EXPECT_NO_THROW(offline.SendEvent("胜利", 1));
    EXPECT_TRUE(log.Contains("cannot append to analytics.log"));
}

TEST_F(AliAnalyticTest, EachEventCarriesItsOwnNameAndData) {
    Start(analytic);
    analytic.SendEvent("打开商店页面");
    analytic.SendEvent("点击下一关", -3);
    analytic.SendEvent("游戏时间秒", 10.016667f);
    analytic.SendEvent("游戏时间秒", 12345678.0f);
    analytic.SendEvent("x", std::string("some text"));
    // Floats keep seven significant digits: 10.016667 becomes 10.01667, and 12345678, with eight
    // digits before the point, changes to the exponent form 1.234568E+07. Integers and texts pass
    // through unchanged.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"打开商店页面", ""},           {"点击下一关", "-3"}, {"游戏时间秒", "10.01667"},
        {"游戏时间秒", "1.234568E+07"}, {"x", "some text"},
    };
    ASSERT_EQ(services.urls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto params = Split(services.urls[i]).second;
        ASSERT_EQ(params.size(), 13u);
        // Event and data are the last two of the thirteen parameters, hence indices 11 and 12.
        EXPECT_EQ(params[11], (std::pair<std::string, std::string>{"event", expected[i].first}));
        EXPECT_EQ(params[12], (std::pair<std::string, std::string>{"data", expected[i].second}));
    }
}

// Start() is left out on purpose: the call must end in a log line, with no request made from unset
// identifiers.
TEST_F(AliAnalyticTest, SendingBeforeInitLogsAnErrorAndSendsNothing) {
    ec::LogCapture log;
    analytic.SendEvent("失败", 2);
    EXPECT_TRUE(services.urls.empty());
    EXPECT_TRUE(log.Contains("AliAnalytic.SendEvent is called before Init"));
}

TEST_F(AliAnalyticTest, AGetThatCannotStartIsLoggedAndGoesNoFurther) {
    Start(analytic);
    // Set after Start() so that the failure hits the event's own request; the exception from Get
    // must be caught inside SendEvent.
    services.failToStart = true;
    ec::LogCapture log;
    EXPECT_NO_THROW(analytic.SendEvent("失败", 1));
    EXPECT_TRUE(log.Contains("not a valid URL"));
}

TEST_F(AliAnalyticTest, TheCompletionLogsTheReplyOrTheFailure) {
    Start(analytic);
    analytic.SendEvent("胜利", 1);
    analytic.SendEvent("胜利", 2);
    ASSERT_EQ(services.completions.size(), 2u);
    // Created after both sends, so the count of two lines covers the completions alone, one line
    // for each.
    ec::LogCapture log;
    // The first argument tells success from failure: true logs the reply text, false logs the
    // fixed error message.
    services.completions[0](true, "ok");
    services.completions[1](false, "");
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("GET:ok"));
    EXPECT_TRUE(log.Contains("WebClient异步GET发生错误！"));
}

TEST(AliAnalyticFloatText, UsesTheGeneralFormatWithSevenDigits) {
    // Trailing zeros are dropped, so 10.0 gives "10"; a third is cut to seven digits; 1e-5 is
    // small enough for the exponent form, written with a sign and two digits.
    const std::vector<std::pair<float, std::string>> cases = {
        {10.0f, "10"}, {0.5f, "0.5"}, {1.0f / 3.0f, "0.3333333"}, {1e-5f, "1E-05"}, {0.0f, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(AliAnalytic::FloatText(value), text) << value;
    }
}

}  // namespace

}  // namespace game
