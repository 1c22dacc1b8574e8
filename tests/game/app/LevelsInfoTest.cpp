/*
 * Tests how LevelsInfo reads the "levels" sheet of settings.ods. Each test writes a spreadsheet
 * into the engine folder, opens it as an OdsDocument and checks the level records read from it.
 * The cases cover how goal cells are parsed into target, order and prerequisites, how columns are
 * found by their header, what a reread keeps, and what happens on missing sheets and unreadable
 * cells.
 */
#include <gtest/gtest.h>

#include "core/ThrowsZero.h"
#include "game/app/LevelsInfo.h"
#include "game/app/StartTables.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/SpreadsheetWriter.h"

#include <string>
#include <vector>

using testkit::OdsContent;
using testkit::OdsTextRow;
using testkit::OdsZip;
using Game::GoalInfo;
using Game::LevelInfo;
using Game::LevelsInfo;

namespace
{
using Texts = std::vector<std::string>;

class LevelsSheet : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        // The goal text keys are built after the engine folder is set up and released before it is
        // torn down.
        BuildGoalTextKeys();
    }
    void TearDown() override
    {
        ReleaseGoalTextKeys();
        EngineFolderTest::TearDown();
    }

    // Writes settings.ods with the given tables and reads its levels into `info`.
    void Read(const std::vector<std::string>& tables)
    {
        Put("data/settings/settings.ods", OdsZip(OdsContent(tables)));
        OdsDocument document;
        document.Open(PoolString("data\\settings\\settings.ods"));
        // Every call reads into the same `info`, so a later Read replaces what an earlier one
        // left.
        info.ReadSheet(document);
    }

    // A "levels" sheet: the header (after the key column) and rows of {key, cells...}.
    static std::string Levels(const Texts& header, const std::vector<Texts>& rows)
    {
        std::vector<std::string> out;
        // "table_start" takes the key column's header cell, so the names passed in start at column
        // index 0.
        Texts head{"table_start"};
        head.insert(head.end(), header.begin(), header.end());
        out.push_back(OdsTextRow(head));
        for (const Texts& r : rows)
            out.push_back(OdsTextRow(r));
        return testkit::OdsTable("levels", out);
    }

    // Copied into a std::vector so that EXPECT_EQ can compare and print the whole list.
    static std::vector<int32_t> Prerequisites(const GoalInfo& g)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < g.prerequisites.Count(); ++i)
            out.push_back(g.prerequisites.At(i));
        return out;
    }

    LevelsInfo info;
};
} // namespace

TEST_F(LevelsSheet, GoalCells)
{
    struct Case
    {
        const char* cell;
        int32_t target;
        int32_t order;
        std::vector<int32_t> prerequisites;
    };
    // With no marker the order is 10000 plus the column index, so 10020 here. "#n", "N" or "n"
    // before a number sets the order. Each ">n" adds a prerequisite. Of two bare numbers the later
    // is the target ("5 7" gives 7). Negative, non-numeric or empty cells give target 0, and an
    // oversized number is clamped to the int32 maximum.
    const Case cases[] = {
        {"12", 12, 10020, {}},
        {"#2 15", 15, 2, {}},
        {"15 #2 >0 >3", 15, 2, {0, 3}},
        {"\xE2\x84\x96" "3 5", 5, 3, {}},
        {"N3 5", 5, 3, {}},
        {"n3", 0, 3, {}},
        {"> 4", 0, 10020, {4}},
        {"5 7", 7, 10020, {}},
        {"-5", 0, 10020, {}},
        {"ab7", 0, 10020, {}},
        {"", 0, 10020, {}},
        {"99999999999", 2147483647, 10020, {}},
    };
    // "wood goal" (type 0) at column index 20.
    Texts header;
    for (int i = 0; i < 20; ++i)
        header.push_back("pad" + std::to_string(i));
    header.push_back("wood goal");
    std::vector<Texts> rows;
    for (const Case& c : cases)
    {
        // Twenty-one blanks plus the key inserted in front make 22 cells, and index 21 lies under
        // the "wood goal" header.
        Texts row(21, "");
        row.insert(row.begin(), "L");
        row[21] = c.cell;
        rows.push_back(row);
    }
    Read({Levels(header, rows)});
    // One record per row in row order, so cases[i] matches levels.At(i).
    ASSERT_EQ(info.levels.Count(), int32_t(std::size(cases)));
    for (int32_t i = 0; i < info.levels.Count(); ++i)
    {
        const GoalInfo& g = info.levels.At(i).goals.At(0);
        EXPECT_EQ(g.target, cases[i].target) << cases[i].cell;
        EXPECT_EQ(g.order, cases[i].order) << cases[i].cell;
        EXPECT_EQ(Prerequisites(g), cases[i].prerequisites) << cases[i].cell;
    }
}

TEST_F(LevelsSheet, RecordsByRowPositionAndDefaults)
{
    const Texts header{"wood_start", "time2_hardcore", "chapter_numeration", "max house level", "level_numeration",
                       "stone goal", "stone goal", "time1"};
    std::vector<Texts> rows;
    // All forty rows share one key, yet forty records result, each with woodStart equal to its row
    // index.
    for (int i = 0; i < 40; ++i)
        rows.push_back({"same key", std::to_string(i), "", "", "", "7", "1", "2", "2,5"});
    Read({Levels(header, rows)});
    ASSERT_EQ(info.levels.Count(), 40);
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(info.levels.At(i).woodStart, i);

    const LevelInfo& level = info.levels.At(3);
    EXPECT_EQ(level.hardcoreStarTimes[1], 5.0f);
    // "2,5" is read with a decimal comma, giving 2.5.
    EXPECT_EQ(level.normalStarTimes[0], 2.5f);
    // The empty chapter and house level cells keep their defaults of -1 and 1.
    EXPECT_EQ(level.chapterNumber, -1);
    EXPECT_EQ(level.maxHouseLevel, 1);
    EXPECT_EQ(level.levelNumber, 7);
    // Of two "stone goal" columns the later is read.
    EXPECT_EQ(level.goals.At(2).target, 2);
    // The later column is at index 6, giving order 10006.
    EXPECT_EQ(level.goals.At(2).order, 10006);
    // Missing columns are read from column 0 ("wood_start"): a goal's target, a count.
    EXPECT_EQ(level.goals.At(4).target, 3);
    EXPECT_EQ(level.goals.At(4).order, 10000);
    EXPECT_EQ(level.stoneStart, 3);
    EXPECT_EQ(level.maxMainBuildingLevel, 3);
    // Goal types without a column keep their reset values.
    ASSERT_EQ(level.goals.Count(), 142);
    EXPECT_EQ(level.goals.Capacity(), 142);
    for (int32_t type : {73, 74, 91, 104})
    {
        EXPECT_EQ(level.goals.At(type).target, 0);
        EXPECT_EQ(level.goals.At(type).order, 0);
        EXPECT_EQ(level.goals.At(type).prerequisites.Count(), 0);
    }
}

TEST_F(LevelsSheet, RereadDropsStaleRecordsAndMissingSheetEmpties)
{
    const Texts header{"wood_start"};
    Read({Levels(header, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}})});
    ASSERT_EQ(info.levels.Count(), 4);
    // Reading two rows after four leaves two records, not four.
    Read({Levels(header, {{"x", "8"}, {"y", "9"}})});
    ASSERT_EQ(info.levels.Count(), 2);
    EXPECT_EQ(info.levels.At(0).woodStart, 8);
    EXPECT_EQ(info.levels.At(1).woodStart, 9);

    // A file that has no "levels" sheet leaves the list empty.
    Read({testkit::OdsTable("objects", {OdsTextRow({"table_start", "x"}), OdsTextRow({"k", "1"})})});
    EXPECT_EQ(info.levels.Count(), 0);

    // Without the file at all.
    Read({Levels(header, {{"a", "1"}})});
    OdsDocument none;
    none.Open(PoolString("data\\settings\\absent.ods"));
    info.ReadSheet(none);
    EXPECT_EQ(info.levels.Count(), 0);
}

TEST_F(LevelsSheet, UnreadableCellsKeepDefaults)
{
    // A number with blanks around it, a word: logged, the default kept; the rest of the row is read.
    Read({Levels({"wood_start", "max house level", "food_start"}, {{"a", "&nbsp;12&nbsp;", "two", "4"}})});
    ASSERT_EQ(info.levels.Count(), 1);
    // The blanks around 12 make the cell unreadable, so woodStart stays 0.
    EXPECT_EQ(info.levels.At(0).woodStart, 0);
    EXPECT_EQ(info.levels.At(0).maxHouseLevel, 1);
    EXPECT_EQ(info.levels.At(0).foodStart, 4);

    // A header naming no column: no cell can be read, the sheet counts as missing.
    Read({testkit::OdsTable("levels", {OdsTextRow({"table_start"}), OdsTextRow({"a"}), OdsTextRow({"b"})})});
    EXPECT_EQ(info.levels.Count(), 0);
}
