/*
 * Checks the progress record: its JSON form, the reading of incomplete or unusable text, the limit
 * on eggs and the step to the next level. Reading has three outcomes: a record, no value for empty
 * or null text, and an exception for text that cannot be used. The egg limit comes from remote
 * settings held in a shared instance, which the fixture fills before a test and clears afterwards.
 * Tests that change the limit do so while a record already exists, to show when the clamp is
 * applied.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/GameDataStruct.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "tests/game/support/FirstStartRecord.h"

namespace game {

namespace {

using game::test::ExpectEmptyLevels;

// Gives each test a known maximum of 25 eggs. Clearing the settings afterwards keeps a limit set
// by one test from reaching another.
class GameDataStructTest : public ::testing::Test {
protected:
    void SetUp() override { SetMaxEgg(25); }
    void TearDown() override { RemoteSettings<RemoteSettingData>::Instance()._configData.reset(); }

    // Replaces the complete settings record, so every setting besides the maximum returns to its
    // default.
    static void SetMaxEgg(int maxEgg) {
        RemoteSettingData settings;
        settings.max_egg = maxEgg;
        RemoteSettings<RemoteSettingData>::Instance()._configData = settings;
    }

    // The record a usable text holds, or the defaults for an empty text or JSON null.
    static GameDataStruct Read(const std::string& text) {
        // Only a missing value becomes the defaults. The exception for unusable text passes
        // through, so a wrongly refused text fails the test.
        return GameDataStruct::FromJson(text).value_or(GameDataStruct());
    }
};

// Compares bits because == calls 0.0 and -0.0 equal and would hide a lost sign.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST_F(GameDataStructTest, NoFileGivesTheFirstStartRecord) { game::test::ExpectFirstStartRecord(Read("")); }

TEST_F(GameDataStructTest, WritesThePublicFieldsInOrderThenEggs) {
    const std::string level = R"({"deathPoints":[],"respawnPoint":{"x":0.0,"y":0.0}})";
    // The whole text is compared, so key order counts: level4Data stands before level3Data, and
    // Eggs comes last.
    EXPECT_EQ(
        GameDataStruct().ToJson(),
        R"({"levelID":1,"lastestGameTime":0,"jizhua":0,"chickenLevel":0,"isFirstGame":true,"level1Data":)" +
            level + R"(,"level2Data":)" + level + R"(,"level4Data":)" + level + R"(,"level3Data":)" + level +
            R"(,"Eggs":1})");
}

TEST_F(GameDataStructTest, EmptyOrNullTextGivesTheDefaultsSilently) {
    for (const char* text : {"", "  \n", "null", " null "}) {
        SCOPED_TRACE(text);
        // Captures the log to show that an empty or null text is an ordinary start and not
        // something to report.
        ec::LogCapture log;
        EXPECT_FALSE(GameDataStruct::FromJson(text).has_value());
        EXPECT_EQ(Read(text).ToJson(), GameDataStruct().ToJson());
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(GameDataStructTest, UnreadableTextIsRefusedWithAMessageSayingWhy) {
    struct Case {
        std::string text;
        const char* logged;
    };
    // The numbers sit just outside what fits: 4294967296 is 2^32, beyond a 32-bit integer, and
    // 1e39 exceeds the largest float, about 3.4e38. The 100000 brackets must be stopped by the
    // depth limit. Paths count array elements from zero, so deathPoints[1] is the second point.
    const std::vector<Case> cases = {
        {"garbage", "the progress text cannot be read: not JSON"},
        {R"({"levelID":1,)", "the progress text cannot be read: not JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
        {"[1,2]", "the progress text is not a JSON object"},
        {R"({"levelID":"two"})", "levelID must be a 32-bit integer"},
        {R"({"levelID":1.5})", "levelID must be a 32-bit integer"},
        {R"({"jizhua":4294967296})", "jizhua must be a 32-bit integer"},
        {R"({"isFirstGame":0})", "isFirstGame must be true or false"},
        {R"({"level3Data":{"deathPoints":{}}})", "level3Data.deathPoints must be an array"},
        {R"({"level1Data":{"deathPoints":[{"x":1},{"x":"a"}]}})",
         "level1Data.deathPoints[1].x must be a finite 32-bit number"},
        {R"({"level2Data":{"respawnPoint":{"y":1e39}}})",
         "level2Data.respawnPoint.y must be a finite 32-bit number"},
    };
    for (const Case& c : cases) {
        // Shortens the trace, since the bracket case is 200000 characters long.
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            GameDataStruct::FromJson(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.logged), std::string::npos) << error.what();
        }
    }
}

TEST_F(GameDataStructTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    // Keys are case-sensitive: "eggs" counts as unknown, so Eggs keeps its default of 1 and not 9.
    // The empty level2Data object likewise leaves that level at its defaults.
    const GameDataStruct data = Read(R"({"levelID":3,"jizhua":2,"eggs":9,"extra":{"a":1},"level2Data":{}})");
    EXPECT_EQ(data.levelID, 3);
    EXPECT_EQ(data.jizhua, 2);
    EXPECT_EQ(data.Eggs(), 1);
    EXPECT_TRUE(data.isFirstGame);
    EXPECT_EQ(data.chickenLevel, 0);
    ExpectEmptyLevels(data);
    EXPECT_FALSE(Read(R"({"isFirstGame":false})").isFirstGame);
}

TEST_F(GameDataStructTest, EggsAreClampedToTheRemoteMaximumWhenRead) {
    struct Case {
        int maxEgg;
        const char* text;
        int eggs;
    };
    // The range runs from 0 to the maximum: 100 becomes 25 and -3 becomes 0. A whole number
    // written as 10.0 is accepted, unlike the 1.5 refused for levelID.
    const std::vector<Case> cases = {
        {25, R"({"Eggs":7})", 7},   {25, R"({"Eggs":100})", 25},  {25, R"({"Eggs":-3})", 0},
        {10, R"({"Eggs":12})", 10}, {10, R"({"Eggs":10.0})", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetMaxEgg(c.maxEgg);
        const GameDataStruct data = Read(c.text);
        EXPECT_EQ(data.Eggs(), c.eggs);
        // The clamp happened while reading: a larger maximum later does not bring eggs back.
        SetMaxEgg(1000);
        EXPECT_EQ(data.Eggs(), c.eggs);
    }
}

TEST_F(GameDataStructTest, EggsAreWrittenFromTheClampedProperty) {
    GameDataStruct data;
    data.Eggs(30);
    EXPECT_EQ(data.Eggs(), 25);
    data.Eggs(20);
    // The 20 was within the limit when it was set. Lowering the maximum to 10 afterwards must
    // still show in the text, so writing uses the clamped value. The closing brace in the search
    // also pins Eggs as the last key.
    SetMaxEgg(10);
    EXPECT_NE(data.ToJson().find(R"("Eggs":10})"), std::string::npos) << data.ToJson();
}

TEST_F(GameDataStructTest, EggsNeedTheRemoteSettings) {
    RemoteSettings<RemoteSettingData>::Instance()._configData.reset();
    // A std::logic_error is not a std::runtime_error, so a handler for unusable text does not
    // catch this one.
    EXPECT_THROW(GameDataStruct().Eggs(), std::logic_error);
}

TEST_F(GameDataStructTest, ARecordReadsBackAsItWasWritten) {
    GameDataStruct data;
    data.levelID = 3;
    // Too large for a double to hold exactly: at this size doubles lie 128 apart, and the final
    // 123 would come back as 128. The time has to stay an integer on the way out and back.
    data.lastestGameTime = 638'400'000'000'000'123;
    data.jizhua = 4;
    data.chickenLevel = 2;
    data.isFirstGame = false;
    data.Eggs(17);
    // Finite values that a careless conversion to decimal would change: negative zero, the largest
    // float, the smallest denormal and fractions without an exact binary form. The literal
    // 16777217 is already rounded to 16777216 as a float.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1e-8f,
                                       123456.789f,
                                       -2.5f,
                                       1.1f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       16777217.0f,
                                       3.14159265f};
    // Pairs each value with its neighbour, so ten values make nine points, and all but the first
    // and last are tried as both x and y.
    for (std::size_t i = 0; i + 1 < floats.size(); ++i) {
        data.level4Data.deathPoints.push_back({floats[i], floats[i + 1]});
    }
    data.level2Data.respawnPoint = {0.3f, -7.77f};

    const GameDataStruct back = Read(data.ToJson());
    // Equal texts alone could hide a loss that both writings share, so the coordinates are
    // compared bit by bit further down.
    EXPECT_EQ(back.ToJson(), data.ToJson());
    EXPECT_EQ(back.lastestGameTime, data.lastestGameTime);
    EXPECT_EQ(back.Eggs(), 17);
    EXPECT_FALSE(back.isFirstGame);
    ASSERT_EQ(back.level4Data.deathPoints.size(), data.level4Data.deathPoints.size());
    for (std::size_t i = 0; i < data.level4Data.deathPoints.size(); ++i) {
        EXPECT_TRUE(SameBits(back.level4Data.deathPoints[i].x, data.level4Data.deathPoints[i].x)) << i;
        EXPECT_TRUE(SameBits(back.level4Data.deathPoints[i].y, data.level4Data.deathPoints[i].y)) << i;
    }
    EXPECT_TRUE(SameBits(back.level2Data.respawnPoint.y, -7.77f));
}

TEST_F(GameDataStructTest, ANonFiniteCoordinateIsWrittenAsZero) {
    GameDataStruct data;
    // JSON has no notation for NaN or infinity. Writing zero keeps the file readable, at the cost
    // of that coordinate.
    data.level1Data.deathPoints.push_back(
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()});
    const GameDataStruct back = Read(data.ToJson());
    ASSERT_EQ(back.level1Data.deathPoints.size(), 1u);
    EXPECT_EQ(back.level1Data.deathPoints[0], Point2{});
}

TEST_F(GameDataStructTest, GetCurrentLevelSaveDataFallsBackToLevelOne) {
    GameDataStruct data;
    // Ids 1 to 4 select their own level and any other listed id selects level one. Comparing
    // addresses shows that the record's own data is returned and not a copy.
    const std::vector<std::pair<int, const LevelSaveData*>> cases = {
        {1, &data.level1Data}, {2, &data.level2Data}, {3, &data.level3Data},  {4, &data.level4Data},
        {0, &data.level1Data}, {5, &data.level1Data}, {-1, &data.level1Data},
    };
    for (const auto& [levelID, expected] : cases) {
        data.levelID = levelID;
        EXPECT_EQ(&data.GetCurrentLevelSaveData(), expected) << levelID;
    }
}

TEST_F(GameDataStructTest, NextLevelKeepsTheMarksUntilItWrapsAfterLevelFour) {
    // The id grows by one until it passes 4, then becomes 1. The largest integer must wrap without
    // being incremented past its range, and -2 simply becomes -1.
    const std::vector<std::pair<int, int>> cases = {
        {1, 2}, {2, 3}, {3, 4}, {4, 1}, {7, 1}, {std::numeric_limits<std::int32_t>::max(), 1}, {-2, -1},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        GameDataStruct data;
        data.levelID = from;
        for (LevelSaveData* level :
             {&data.level1Data, &data.level2Data, &data.level3Data, &data.level4Data}) {
            level->deathPoints.push_back({1.0f, 2.0f});
            level->respawnPoint = {3.0f, 4.0f};
        }
        data.NextLevel();
        EXPECT_EQ(data.levelID, to);
        // No case starts from 0, so a result of 1 means a wrap here, and a wrap clears the marks
        // of all four levels.
        if (to == 1) {
            ExpectEmptyLevels(data);
        } else {
            EXPECT_EQ(data.level1Data.deathPoints.size(), 1u);
            EXPECT_EQ(data.level4Data.respawnPoint, (Point2{3.0f, 4.0f}));
        }
    }
}

}  // namespace

}  // namespace game
