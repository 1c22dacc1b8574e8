#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"

#include <cstdint>

namespace Game
{
// One level goal: its target, its place in the goals panel and the goals it waits for.
class GoalInfo : public __BaseClass__
{
public:
    GoalInfo() = default;
    GoalInfo(const GoalInfo&) = default;
    GoalInfo& operator=(const GoalInfo&) = default;
    ~GoalInfo() override = default;

    int32_t target = 0;
    int32_t order = 0;
    PoolArray<int32_t> prerequisites;
};

// The balance row of one level.
class LevelInfo : public __BaseClass__
{
public:
    LevelInfo();
    LevelInfo(const LevelInfo&) = default;
    LevelInfo& operator=(const LevelInfo&) = default;
    ~LevelInfo() override = default;

    // The constructor body: start values and one goal per goal type.
    void Init();

    int32_t chapterNumber = 0;
    int32_t levelNumber = 0;
    PoolArray<GoalInfo> goals;
    int32_t woodStart = 0;
    int32_t stoneStart = 0;
    int32_t silverStart = 0;
    int32_t foodStart = 0;
    int32_t maxHouseLevel = 0;
    int32_t maxMainBuildingLevel = 0;
    float normalStarTimes[3] = {};
    float hardcoreStarTimes[3] = {};
    bool stale = false;
    int32_t waterStart = 0;
};

// The balance rows of every level, in sheet order.
class LevelsInfo : public __BaseClass__
{
public:
    static constexpr int32_t kColumnCount = 153;

    LevelsInfo() = default;
    LevelsInfo(const LevelsInfo&) = delete;
    LevelsInfo& operator=(const LevelsInfo&) = delete;
    ~LevelsInfo() override = default;

    PoolArray<LevelInfo> levels;
    int32_t columnIndex[kColumnCount] = {};
};
} // namespace Game
