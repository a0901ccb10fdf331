#pragma once

#include <gtest/gtest.h>

#include "game/core/GameDataStruct.h"

namespace game::test {

// Every level has no death points and the zero respawn point.
inline void ExpectEmptyLevels(const GameDataStruct& data) {
    for (const LevelSaveData* level :
         {&data.level1Data, &data.level2Data, &data.level3Data, &data.level4Data}) {
        EXPECT_TRUE(level->deathPoints.empty());
        EXPECT_EQ(level->respawnPoint, Point2{});
    }
}

// The record of a first start: level 1, one egg, nothing else earned or saved.
inline void ExpectFirstStartRecord(const GameDataStruct& data) {
    EXPECT_EQ(data.levelID, 1);
    EXPECT_EQ(data.Eggs(), 1);
    EXPECT_EQ(data.jizhua, 0);
    EXPECT_EQ(data.chickenLevel, 0);
    EXPECT_EQ(data.lastestGameTime, 0);
    EXPECT_TRUE(data.isFirstGame);
    ExpectEmptyLevels(data);
}

}  // namespace game::test
