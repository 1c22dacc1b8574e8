/*
 * Checks that each screen, dialog and map class can be built through its Create function and fully
 * released, that creators which fail throw 0 and leak nothing, and the fixed values some classes
 * start with. SetUp supplies the animations, fonts, images and editor registry that the
 * constructors look up. TearDown clears them again, so each test starts with empty tables.
 */
#include "game/screens/BriefingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/MapAttraction.h"
#include "game/screens/MapChapter.h"
#include "game/screens/MapPoint.h"
#include "game/screens/Player.h"
#include "game/screens/PlayerDialog.h"
#include "game/screens/PlayerStats.h"
#include "game/screens/QuitScreen.h"
#include "game/screens/ScoresDialog.h"
#include "game/screens/ScoresItem.h"
#include "game/screens/ScoresScreen.h"
#include "game/screens/SplashScreen.h"
#include "game/screens/StartScreen.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "testkit/ClassTable.h"
#include "testkit/DialogFixture.h"
#include "testkit/GameFixture.h"

#include "testkit/ScreenFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class ScreensConstructionTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        testkit::PutTitleScreenAnimations();
        testkit::PutScreenFonts(folder);
        // The map's points and placed objects come from the editor registry.
        EditorRegistry::Create();
        testkit::PutDialogFrameAnimations();
        // The player and scores dialogs' buttons, list and field.
        testkit::PutDialogWidgetAnimations();
        for (const char* name : {"data\\images\\gui\\side_button\\normal", "data\\images\\gui\\dialog_window\\text_field_corner",
                                 "data\\images\\gui\\dialog_window\\text_field_border",
                                 "data\\images\\gui\\dialog_window\\text_field_background"})
            testkit::PutAnimation(name);
    }
    void TearDown() override
    {
        // The registry and the tables are cleared before the fixture's own teardown, in the
        // reverse of SetUp's order.
        EditorRegistry::Destroy();
        ClearAnimationTable();
        ClearFontTable();
        GameFixture::TearDown();
    }
};

TEST_F(ScreensConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    ObjectEditor kind;
    // A variant inside the range, unlike the out-of-range variants checked below. The lambda takes
    // kind by reference, so kind must outlive the cases.
    kind.variant = 3;
    const std::vector<ClassCase> cases = {
        {"SplashScreen", [] { return Handle<>(CreateSplashScreen()); }},
        {"StartScreen", [] { return Handle<>(CreateStartScreen()); }},
        // The game keeps a second reference to the menu until play is chosen.
        {"MainMenu",
         []
         {
             Handle<> menu = CreateMainMenu();
             // Dropping the game's reference leaves the returned handle as the only one, so its
             // release can be observed.
             gGame->mainMenu = Handle<>();
             return menu;
         }},
        {"BriefingScreen", [] { return Handle<>(CreateBriefingScreen(7)); }},
        {"ScoresScreen", [] { return Handle<>(CreateScoresScreen()); }},
        {"QuitScreen", [] { return Handle<>(CreateQuitScreen()); }},
        {"Map", [] { return Handle<>(CreateMap()); }},
        {"MapChapter", [] { return Handle<>(CreateMapChapter(2)); }},
        {"MapPoint", [] { return Handle<>(CreateMapPoint(14)); }},
        {"MapAttraction", [&] { return Handle<>(CreateMapAttraction(&kind)); }},
        {"PlayerDialog", [] { return Handle<>(CreatePlayerDialog()); }},
        {"ScoresDialog", [] { return Handle<>(CreateScoresDialog()); }},
        {"ScoresItem", [] { return Handle<>(CreateScoresItem()); }},
        {"Player", [] { return Handle<>(CreatePlayer()); }},
        {"PlayerStats", [] { return Handle<>(CreatePlayerStats()); }},
    };
    ExpectEachBuildsAndReleases(cases, {});
}

TEST_F(ScreensConstructionTest, AScreenWithoutRoomForItsCameraThrowsAndLeaksNothing)
{
    // Every object made inside the block, including the filler's, must be gone once the block
    // ends.
    const int32_t live = gMemoryManager->liveCount;
    {
        SlotFiller filler(1);
        // Each creator must throw the plain 0 when there is no free slot.
        ExpectThrowsZero([] { CreateMainMenu(); }, "MainMenu");
        ExpectThrowsZero([] { CreateBriefingScreen(3); }, "BriefingScreen");
    }
    // Compared after the block, so the filler's own allocation has been released too.
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(ScreensConstructionTest, FixedStartValues)
{
    Handle<ScoresItem> row = CreateScoresItem();
    EXPECT_EQ(row->Score, 0);
    EXPECT_TRUE(row->Name.IsEmpty());

    Handle<PlayerStats> stats = CreatePlayerStats();
    // These are the counts of the fixed-size lists a new stats record starts with.
    EXPECT_EQ(stats->Levels.Count(), 44);
    EXPECT_EQ(stats->ComicsUnlocked.Count(), 6);
    EXPECT_EQ(stats->ComicsFirstShown.Count(), 6);

    // Attractions beyond the ten variants skip their body and sit in layer 2.
    for (const int32_t variant : {10, -1})
    {
        ObjectEditor kind;
        kind.variant = variant;
        Handle<MapAttraction> attraction = CreateMapAttraction(&kind);
        EXPECT_EQ(attraction->layer, 2) << variant;
        EXPECT_FALSE(attraction->completed) << variant;
        // No image is set up for these variants, so both image handles stay at slot 0.
        EXPECT_EQ(attraction->colourImage.Slot(), 0) << variant;
        EXPECT_EQ(attraction->grayImage.Slot(), 0) << variant;
    }
}
} // namespace
