/*
 * Tests ExpirienceManager's points table and payouts on level 5 with a fresh current player.
 * ReadSheet builds a settings workbook in the fixture folder and has the manager read it.
 * AddPoints then pays named deeds from that table, and AddEventPoints pays diamonds from the bonus
 * settings in the level's global metadata. SetUp and TearDown reset those settings, so each test
 * starts without them. The player's experience, levelPoints and totalPoints are read back after
 * each step.
 */
#include "game/level/ExpirienceManager.h"

#include "engine/files/FileManager.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/screens/Player.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/SpreadsheetWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class ExpirienceManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        testkit::PutLevelAnimations();
        MetadataNative::gMetadata.Level.Reset();
        level = CreateLevel(5);
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        game->currentScreen = level;
        game->currentPlayer = CreatePlayer();
        // The game owns the manager; the fixture keeps only a raw pointer to it.
        manager = game->expirienceManager.Get();
    }
    void TearDown() override
    {
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        ClearAnimationTable();
        MetadataNative::gMetadata.Level.Reset();
        GameFixture::TearDown();
    }

    // The "expirience" sheet from rows of {name, value...}; an empty list of cells writes a row
    // without value cells.
    void ReadSheet(const std::vector<std::vector<std::string>>& rows, const char* sheet = "expirience")
    {
        // The header row comes first, and every following row is a name, then a value or nothing.
        std::vector<std::string> out{testkit::OdsTextRow({"table_start", "value"})};
        for (const auto& r : rows)
            out.push_back(testkit::OdsTextRow(r));
        folder.Put("data/settings/settings.ods",
                   testkit::OdsZip(testkit::OdsContent({testkit::OdsTable(sheet, out)})));
        fileForgetListings();
        OdsDocument document;
        document.Open(PoolString("data\\settings\\settings.ods"));
        manager->ReadTable(document);
    }

    int32_t Player() { return game->currentPlayer->GetCurrentStats()->Expirience; }

    int32_t Points(const char* name)
    {
        int32_t points = -1;
        // A missing name reads as −1, because 0 is a value the table can legitimately hold.
        return manager->pointsTable.TryGet(PoolString(name), points) ? points : -1;
    }

    MetadataNative::Level_Bonus_Settings& Bonus()
    {
        return MetadataNative::gMetadata.Level.Level_Bonus_Settings;
    }

    Handle<Level> level;
    ExpirienceManager* manager = nullptr;
};

TEST_F(ExpirienceManagerTest, TheTableSkipsEmptyNamesReadsEmptyCellsAsZeroAndKeepsTheFirstOfARepeat)
{
    // Of the seven rows, the empty name and the second action_build_house1 are dropped, leaving 5.
    // Empty, missing and non-numeric values all read as 0.
    ReadSheet({{"action_build_house1", "40"},
               {"", "99"},
               {"event_goal_completed", ""},
               {"action_gather_wood", "7"},
               {"action_build_house1", "55"},
               {"only_a_name"},
               {"not_a_number", "x1"}});
    EXPECT_EQ(manager->pointsTable.Count(), 5);
    EXPECT_EQ(Points("action_build_house1"), 40);
    EXPECT_EQ(Points("event_goal_completed"), 0);
    EXPECT_EQ(Points("action_gather_wood"), 7);
    EXPECT_EQ(Points("only_a_name"), 0);
    EXPECT_EQ(Points("not_a_number"), 0);
    // Sorted by name.
    EXPECT_EQ(std::string(manager->pointsTable.EntryAt(0).key.CStr()), "action_build_house1");

    // Read again from a workbook without the sheet: empty.
    ReadSheet({{"action_build_house1", "40"}}, "other");
    EXPECT_EQ(manager->pointsTable.Count(), 0);
}

TEST_F(ExpirienceManagerTest, DeedsPayThePlayerTheLevelAndTheRunExceptOnBonusLevels)
{
    ReadSheet({{"action_build_house1", "40"}, {"action_gather_wood", "7"}});
    manager->AddPoints(PoolString("action_build_house1"));
    manager->AddPoints(PoolString("action_gather_wood"));
    // action_build_house is not in the table and pays nothing, so each total stays 40 + 7 = 47.
    manager->AddPoints(PoolString("action_build_house"));
    EXPECT_EQ(Player(), 47);
    EXPECT_EQ(manager->levelPoints, 47);
    EXPECT_EQ(manager->totalPoints, 47);

    // On a bonus level the same deed adds nothing to the player, the level or the run.
    Bonus().Level_Bonus = true;
    manager->AddPoints(PoolString("action_build_house1"));
    EXPECT_EQ(Player(), 47);
    EXPECT_EQ(manager->levelPoints, 47);
    EXPECT_EQ(manager->totalPoints, 47);
}

TEST_F(ExpirienceManagerTest, DiamondsGrowWithTheirCountOnEveryLevel)
{
    Bonus().DiamonFactor1 = 4;
    Bonus().DiamonFactor2 = 10;
    Bonus().DiamonFactor3 = 25;
    Bonus().Level_Bonus = true; // diamonds still count
    // Three grade-1 diamonds at factor 10 put 30 on the level and the run, but 60 on the player.
    for (int i = 0; i < 3; ++i)
        manager->AddEventPoints(1);
    EXPECT_EQ(Player(), 60);
    EXPECT_EQ(manager->levelPoints, 30);
    EXPECT_EQ(manager->totalPoints, 30);
    EXPECT_EQ(manager->diamondCount1, 3);
    EXPECT_EQ(manager->lastDiamondFactor, 10);
    // Grades 3 and −1 pay nothing and leave lastDiamondFactor at 10.
    for (int32_t grade : {3, -1})
        manager->AddEventPoints(grade);
    EXPECT_EQ(Player(), 60);
    EXPECT_EQ(manager->totalPoints, 30);
    EXPECT_EQ(manager->lastDiamondFactor, 10);
    // Grades 0 and 2 pay 4 and 25, taking the run from 30 to 59 and the player from 60 to 89.
    manager->AddEventPoints(0);
    manager->AddEventPoints(2);
    EXPECT_EQ(manager->diamondCount0, 1);
    EXPECT_EQ(manager->diamondCount2, 1);
    EXPECT_EQ(manager->totalPoints, 59);
    EXPECT_EQ(Player(), 89);
    // GetEventPoints gives each grade's factor, and 0 for grade 3.
    EXPECT_EQ(std::vector<int32_t>({manager->GetEventPoints(0), manager->GetEventPoints(1),
                                    manager->GetEventPoints(2), manager->GetEventPoints(3)}),
              (std::vector<int32_t>{4, 10, 25, 0}));

    // Without bonus settings in the level's metadata every diamond is worth nothing.
    MetadataNative::gMetadata.Level.Reset();
    // After the reset, the diamond is still counted (4 of grade 1) but pays nothing.
    manager->AddEventPoints(1);
    EXPECT_EQ(manager->diamondCount1, 4);
    EXPECT_EQ(manager->totalPoints, 59);
    EXPECT_EQ(Player(), 89);
}
} // namespace
