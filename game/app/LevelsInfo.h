#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "engine/data/OdsDocument.h"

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

    // Fills the goal from the cell at the column: digit runs are numbers, the other characters
    // between them say what the next number sets (nothing: the target; "n", "N", "#" or "№": the
    // order; ">": one more prerequisite). Never fails on the cell's text.
    static void ParseCell(const OdsTable::Row& row, int32_t column, GoalInfo& goal);

    int32_t target = 0;
    // Ascending place in the goals panel; the column index + 10000 without a number of its own.
    int32_t order = 0;
    // Goal types that must have reached their targets first.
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

    // The first values of a new record: starts 0, star times 5.0, one empty goal per goal type.
    void Reset();

    int32_t chapterNumber = 0;
    int32_t levelNumber = 0;
    // Indexed by goal type; as many as there are goal text keys.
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

// The balance rows of every level, in the order of the rows of the sheet "levels".
class LevelsInfo : public __BaseClass__
{
public:
    // The level columns, then the goal columns.
    static constexpr int32_t kLevelColumnCount = 15;
    static constexpr int32_t kGoalColumnCount = 138;
    static constexpr int32_t kColumnCount = kLevelColumnCount + kGoalColumnCount;

    LevelsInfo() = default;
    LevelsInfo(const LevelsInfo&) = delete;
    LevelsInfo& operator=(const LevelsInfo&) = delete;
    ~LevelsInfo() override = default;

    // Refreshes the table from the document's sheet "levels": one record per data row, in row order;
    // empty without the sheet.
    void ReadSheet(const OdsDocument& document);
    // Fills the record from data row `row` of the sheet through the column cache.
    void ReadRecord(const OdsTable& sheet, int32_t row, LevelInfo& record) const;
    // The sheet's name of a cached column (the level columns, then the goal columns); none outside.
    static const char* ColumnName(int32_t cacheIndex);

    PoolArray<LevelInfo> levels;
    // Column index of each recognised name; a name the header lacks keeps its last value (0 at first).
    int32_t columnIndex[kColumnCount] = {};
};
} // namespace Game
