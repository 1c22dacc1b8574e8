/*
 * Loading the settings tables is checked against spreadsheets written into a test folder: object
 * costs, level rows and translated strings are read, and the current screen is told once the
 * tables are filled. The fixture builds the goal text keys after the game fixture is set up and
 * releases them before it is torn down. With no spreadsheets, every value read is reset to zero.
 */
#include "game/app/SettingsTables.h"

#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/objects/GameScreen.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFixture.h"
#include "testkit/SpreadsheetWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// Builds one sheet whose first row is the header prefixed by "table_start", followed by each data
// row; for example, levels with header wood gives table_start, wood, then rows 1, 50 and 2, 60.
std::string Sheet(const std::string& name, const Texts& header, const std::vector<Texts>& rows)
{
    Texts head{"table_start"};
    head.insert(head.end(), header.begin(), header.end());
    std::vector<std::string> out{testkit::OdsTextRow(head)};
    for (const Texts& r : rows)
        out.push_back(testkit::OdsTextRow(r));
    return testkit::OdsTable(name, out);
}

class SettingsTablesTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        BuildGoalTextKeys();
    }
    void TearDown() override
    {
        ReleaseGoalTextKeys();
        GameFixture::TearDown();
    }

    // The sheet's bush row is expected to land in objects row 15.
    Game::ObjectInfo& Bush() { return game->objects.Row(0, 15); }
};

// Records what the tables held when it was told they were read.
class WatchingScreen : public Game::GameScreen
{
public:
    // Copies values at the moment of the call, so the test proves the tables were already filled
    // when the screen was told.
    void OnSettingsLoaded() override
    {
        ++calls;
        bushWood = gGame->objects.Row(0, 15).woodCost;
        levels = gGame->levels.levels.Count();
    }
    int calls = 0;
    int32_t bushWood = -1;
    int32_t levels = -1;
};
} // namespace

TEST_F(SettingsTablesTest, ReadsObjectsLevelsAndTexts)
{
    folder.Put("data/settings/settings.ods",
        testkit::OdsZip(
            testkit::OdsContent({Sheet("objects", {"wood_cost", "slots_number"}, {{"bush", "3", "2"}}),
                                 Sheet("levels", {"wood"}, {{"1", "50"}, {"2", "60"}})})));
    folder.Put("data/translation.ods",
        testkit::OdsZip(testkit::OdsContent({Sheet("strings", {"english"}, {{"hello", "Hi"}})})));
    fileForgetListings();
    // Plants a stale value and a stale column cache entry that the load's reset must clear.
    game->objects.Row(0, 0).woodCost = 9;
    game->objects.columnIndex[5] = 4;

    Game::LoadSettingsTables();
    EXPECT_EQ(Bush().woodCost, 3);
    EXPECT_EQ(Bush().slots, 2);
    // No column: read from the first, through a cache the reset emptied.
    EXPECT_EQ(Bush().peopleCost, 3);
    // The reset came first: a record without a row holds 0.
    EXPECT_EQ(game->objects.Row(0, 0).woodCost, 0);
    EXPECT_EQ(game->levels.levels.Count(), 2);
    EXPECT_EQ(std::u16string(game->strings.GetText(PoolString("hello")).CStr()), u"Hi");

    // A current screen hears of it once the tables are read.
    const Handle<WatchingScreen> screen = CreateObject<WatchingScreen>();
    game->currentScreen = screen;
    Game::LoadSettingsTables();
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(screen->bushWood, 3);
    EXPECT_EQ(screen->levels, 2);
    game->currentScreen = Handle<>();
}

TEST_F(SettingsTablesTest, MissingSpreadsheetsLeaveEverythingZero)
{
    // A nonzero value first, so a zero afterwards shows the reset ran even without spreadsheets.
    Bush().peopleCost = 4;
    Game::LoadSettingsTables();
    EXPECT_EQ(Bush().peopleCost, 0);
    EXPECT_EQ(Bush().availableFromLevel, 0);
    EXPECT_EQ(game->levels.levels.Count(), 0);
    EXPECT_EQ(game->strings.Count(), 0);
}
