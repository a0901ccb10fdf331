/*
 * Runs the play-time counter through simulated frames and focus changes, then checks the seconds
 * that reach the log server. The fixture sets up analytics first and the ticker after it. Each
 * test steps game time, ends the stretch with a focus loss or a quit, and reads the outcome
 * through Reports(), which polls until idle before it parses the requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/time/Time.h"
#include "game/core/GameSettings.h"
#include "game/core/Launcher.h"
#include "game/core/TimeTicker.h"
#include "game/services/AliAnalytic.h"
#include "tests/game/support/GameTest.h"

namespace game {

namespace {

class TimeTickerTest : public game::test::GameTest {
protected:
    TimeTickerTest() {
        AliAnalytic::Instance().Init(Launcher::kAppId, GameSettings::Current().LogProject(), "engine",
                                     "platform", "cversion", "channel");
        TimeTicker::Instance().Init();
    }

    // The data of every play-time report the log service received, as numbers.
    std::vector<float> Reports() {
        PollUntilIdle();
        std::vector<float> seconds;
        for (const std::string& target : server().Tracks()) {
            EXPECT_EQ(game::test::QueryValue(target, "event"), "游戏时间秒");
            seconds.push_back(std::stof(game::test::QueryValue(target, "data")));
        }
        return seconds;
    }
};

TEST_F(TimeTickerTest, TenSecondsOfPlayThenFocusLossIsOneReportOfAboutTen) {
    EXPECT_EQ(TimeTicker::Instance().gameObject().name(), "TimeTicker");
    harness().StepSeconds(10.0);
    harness().SendFocus(false);
    const std::vector<float> reports = Reports();
    // ASSERT stops the test here, so reports[0] is not read from an empty vector.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 10.0f, 0.05f);
}

TEST_F(TimeTickerTest, PausedTimeDoesNotCount) {
    // At time scale 0 the five stepped seconds add nothing; only the two at scale 1 are reported.
    ec::Time::SetTimeScale(0.0f);
    harness().StepSeconds(5.0);
    ec::Time::SetTimeScale(1.0f);
    harness().StepSeconds(2.0);
    harness().SendFocus(false);
    const std::vector<float> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 2.0f, 0.05f);
}

TEST_F(TimeTickerTest, FocusGainStartsTheCountAgain) {
    harness().StepSeconds(4.0);
    harness().SendFocus(false);
    PollUntilIdle();
    // This second passes without focus. The gain after it restarts the count, so the second report
    // is 3 and not 4.
    harness().StepSeconds(1.0);
    harness().SendFocus(true);
    harness().StepSeconds(3.0);
    harness().SendFocus(false);
    const std::vector<float> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[0], 4.0f, 0.05f);
    EXPECT_NEAR(reports[1], 3.0f, 0.05f);
}

TEST_F(TimeTickerTest, ShutdownSendsOneMoreReport) {
    harness().StepSeconds(1.5);
    // No focus loss comes before the quit, so the single report stems from the shutdown.
    harness().Quit();
    const std::vector<float> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 1.5f, 0.05f);
}

}  // namespace

}  // namespace game
