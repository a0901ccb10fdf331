/*
 * Parses command-line arguments into a RunOptions value and checks the values read, the defaults
 * and the errors. Flags may be given in any mix, and bad input throws std::invalid_argument with
 * the flag in its message.
 */
#include "engine/runtime/RunOptions.h"

#include <gtest/gtest.h>

namespace ec {
namespace {

TEST(RunOptions, ReadsEveryFlag) {
    const RunOptions o =
        RunOptions::Parse({"--headless", "--frames", "120", "--dt", "0.02", "--script", "s.json",
                           "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--data-dir", "d",
                           "--config", "c.json", "--seed", "7", "--draw-every-frame"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_DOUBLE_EQ(o.frameSeconds, 0.02);
    EXPECT_EQ(o.scriptFile, "s.json");
    // ASSERT rather than EXPECT, because the next lines index into the list.
    ASSERT_EQ(o.screenshots.size(), 2u);
    // A repeated --screenshot adds to the list in order, and its value is split at the colon:
    // "20:b.png" gives frame 20 and file b.png.
    EXPECT_EQ(o.screenshots[1].frame, 20);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_EQ(*o.seed, 7u);
}

TEST(RunOptions, DefaultsAreAWindowRunAtSixtyFrames) {
    const RunOptions o = RunOptions::Parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.drawEveryFrame);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_DOUBLE_EQ(o.frameSeconds, 1.0 / 60.0);
}

TEST(RunOptions, RejectsBadInputWithTheFlagInTheMessage) {
    // A number must fill its whole value, so "12x" is refused, and a screenshot needs both a frame
    // number and a file, so "10" and "x:a.png" are refused too.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "--frames: missing value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--dt", "-1"}, "--dt"},
        {{"--screenshot", "10"}, "--screenshot"},
        {{"--screenshot", "x:a.png"}, "--screenshot"},
        {{"--seed", "-3"}, "--seed"},
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const auto& [args, expected] : cases) {
        try {
            RunOptions::Parse(args);
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ec
