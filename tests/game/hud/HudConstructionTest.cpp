/*
 * Builds HUD classes on GameFixture and checks how they are constructed and released. SetUp loads
 * every picture and the editor registry that the creators read: the star icon, goals panel,
 * tutorial tips, bonus bar, dialog frame, star slot, shop and map objects. TearDown destroys the
 * registry and empties the animation table before the base fixture tears down. One test gives
 * ExpectEachBuildsAndReleases a table of named creator lambdas that share a few handles. The other
 * two tests check the handle counts the problem bar holds on its rows, and the fixed start values
 * of several classes.
 */
#include "game/hud/ArrowIcon.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/LevelCompletedLabel.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedStar.h"
#include "game/hud/LevelCompletedStarSlot.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/ShopInfoWindow.h"
#include "game/hud/ShopItemDescriptionWindow.h"
#include "game/hud/ShopProblemBar.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/hud/TimePanelIce.h"
#include "game/hud/TimeStarIcon.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/TutorialZone.h"
#include "game/hud/ValueObject.h"
#include "game/hud/WorkersCounter.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "testkit/ClassTable.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/DialogFixture.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/ShopPictures.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class HudConstructionTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The star icon's image.
        AnimationTable.Insert(PoolString("star"), new AnimationResource(PoolString("star")));
        // The goals panel's and the arrow's images; a goal item needs a level row and has its own tests.
        testkit::PutGoalsPanelAnimations();
        for (const char* name : {"data\\images\\gui\\tutorial\\arrow", "data\\images\\gui\\tutorial\\time_bar",
                                 "data\\images\\gui\\load_button\\tutor",
                                 "data\\images\\gui\\tutorial\\light_circle_big",
                                 "data\\images\\gui\\tutorial\\light_circle_shadow_big",
                                 "data\\images\\gui\\tutorial\\shop_tab_shadow",
                                 "data\\images\\gui\\tutorial\\shop_item_tutorial_corner",
                                 "data\\images\\gui\\tutorial\\shop_item_tutorial_border"})
            testkit::PutAnimation(name); // the tips' pictures
        for (const char* name : {"progress_bar_side_empty", "progress_bar_side_full", "progress_bar_shine",
                                 "progress_bar_empty", "progress_bar_full"})
            testkit::PutAnimation(std::string("data\\images\\gui\\progress_bar\\bonus_bar\\") + name);
        // The time band's particle objects take their records from the registry.
        EditorRegistry::Create();
        testkit::PutDialogFrameAnimations();
        // The result dialog's star slot.
        testkit::PutAnimation("data\\images\\gui\\dialog_window\\star_slot");
        testkit::PutAnimation("data\\images\\gui\\dialog_window\\star");
        for (const char* name : {"help_arrow", "help_background", "help_border", "help_corner", "item_corner_inactive",
                                 "item_background_inactive", "item_lock", "item_corner_normal",
                                 "item_background_normal", "item_corner_selected", "item_background_selected",
                                 "item_frame_selected", "druid_text_back"})
            testkit::PutAnimation(std::string("data\\images\\gui\\shop\\") + name); // the shop's pictures
        testkit::PutMapObjectAnimations();
    }
    void TearDown() override
    {
        // The registry goes first, then the animations, then the base fixture, which reverses the
        // order of SetUp.
        EditorRegistry::Destroy();
        ClearAnimationTable();
        GameFixture::TearDown();
    }
};

TEST_F(HudConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // owner and bonus are shared by several cases and are also given to
    // ExpectEachBuildsAndReleases along with the table.
    Handle<> owner = CreateObject<GameObject>();
    Handle<> bonus = CreateObject<GameObject>();
    // bonuses is a one-handle row, and rows wraps it as a single row. These feed the bonus bar,
    // the problem bar and the build-place tutorial.
    PoolArray<Handle<>> bonuses;
    bonuses.Append(bonus);
    PoolArray<PoolArray<Handle<>>> rows;
    rows.Append(bonuses);
    // One default tip is passed by address to every tutorial creator.
    const MetadataNative::TutorialTip tip;
    GameObjectEditor placement;
    const std::vector<ClassCase> cases = {
        {"GUI", [&] { return Handle<>(CreateGUI(owner)); }},
        {"GoalsPanel", [] { return Handle<>(CreateGoalsPanel()); }},
        {"BonusBar", [&] { return Handle<>(CreateBonusBar(bonuses)); }},
        {"TimePanel", [] { return Handle<>(CreateTimePanel()); }},
        {"TimePanelBonus", [] { return Handle<>(CreateTimePanelBonus()); }},
        {"TimePanelIce", [] { return Handle<>(CreateTimePanelIce()); }},
        {"TimeStarIcon", [] { return Handle<>(CreateTimeStarIcon("star")); }},
        {"WorkersCounter", [] { return Handle<>(CreateWorkersCounter()); }},
        {"ValueObject", [&] { return Handle<>(CreateValueObject(owner, 1, FontRef(), "Level\\GUI\\PeoplesValue", 2)); }},
        {"ValueObject with a total", [&] { return Handle<>(CreatePeoplesValue(owner, 1, 3, FontRef(), 2)); }},
        {"ArrowIcon", [] { return Handle<>(CreateArrowIcon()); }},
        {"LevelCompletedManager", [] { return Handle<>(CreateLevelCompletedManager()); }},
        {"LevelCompletedWorkerZone", [] { return Handle<>(CreateLevelCompletedWorkerZone()); }},
        {"LevelCompletedStarSlot", [] { return Handle<>(CreateLevelCompletedStarSlot()); }},
        {"ShopDialog", [] {
             // The shop's pictures are put only here, just before the dialog that loads them is
             // created.
             testkit::PutShopAnimations();
             return Handle<>(CreateShopDialog());
         }},
        {"ShopButton", [] { return Handle<>(CreateShopButton()); }},
        {"ShopInfoWindow", [] { return Handle<>(CreateShopInfoWindow()); }},
        {"ShopItemDescriptionWindow", [] { return Handle<>(CreateShopDescriptionWindow(u"A house")); }},
        {"ShopProblemBar", [&] { return Handle<>(CreateShopProblemBar(rows, FloatRect{1, 2, 3, 4}, 0.5f)); }},
        {"ObjectShopInfo", [] { return Handle<>(CreateObjectShopInfo()); }},
        {"TutorialItemGoals", [&] { return Handle<>(CreateTutorialItemGoals(&tip)); }},
        {"TutorialItemTime", [&] { return Handle<>(CreateTutorialItemTime(&tip)); }},
        {"TutorialItemDemolition", [&] { return Handle<>(CreateTutorialItemDemolition(&tip)); }},
        {"ShopTabTutorial", [&] { return Handle<>(CreateShopTabTutorial(&tip, 2)); }},
        {"ShopItemTutorial", [&] { return Handle<>(CreateShopItemTutorial(&tip, 1)); }},
        {"BonusTutorial", [&] { return Handle<>(CreateBonusTutorial(&tip, bonus)); }},
        {"MapObjectTutorial", [&] { return Handle<>(CreateMapObjectTutorial(&tip, owner, 3)); }},
        {"BuildPlaceObjectTutorial", [&] { return Handle<>(CreateBuildPlaceObjectTutorial(&tip, &bonuses, 1, 2)); }},
        {"TutorialManager", [] { return Handle<>(CreateTutorialManager()); }},
        {"TutorialZone", [&] { return Handle<>(CreateTutorialZone(&placement)); }},
    };
    // Each case is identified by its name in the table when the helper reports on it.
    ExpectEachBuildsAndReleases(cases, {&owner, &bonus});
}

TEST_F(HudConstructionTest, ProblemBarCountsEveryHandleOfItsRowsOnce)
{
    Handle<> a = CreateObject<GameObject>();
    Handle<> b = CreateObject<GameObject>();
    // The rows hold a twice (once in each row) and b once. The temporary row is destroyed at the
    // closing brace, so a counts 3 (itself plus two row entries) and b counts 2.
    PoolArray<PoolArray<Handle<>>> rows;
    {
        PoolArray<Handle<>> row;
        row.Append(a);
        row.Append(b);
        rows.Append(row);
        row.Clear();
        row.Append(a);
        rows.Append(row);
    }
    EXPECT_EQ(SlotCount(a.Slot()), 3u);
    {
        Handle<ShopProblemBar> bar = CreateShopProblemBar(rows, FloatRect{10, 20, 30, 40}, 2.5f);
        // The bar takes one count for each handle occurrence in its rows: a goes from 3 to 5 and b
        // from 2 to 3.
        EXPECT_EQ(SlotCount(a.Slot()), 5u);
        EXPECT_EQ(SlotCount(b.Slot()), 3u);
        EXPECT_EQ(bar->rows.Count(), 2);
        // x comes from the rect's first field and height from its fourth. timeLeft and displayTime
        // both start at the last argument.
        EXPECT_EQ(bar->x, 10.0f);
        EXPECT_EQ(bar->height, 40.0f);
        EXPECT_EQ(bar->timeLeft, 2.5f);
        EXPECT_EQ(bar->displayTime, 2.5f);
    }
    // Dropping the bar at the end of the scope returns the counts to 3 and 2.
    EXPECT_EQ(SlotCount(a.Slot()), 3u);
    EXPECT_EQ(SlotCount(b.Slot()), 2u);
}

TEST_F(HudConstructionTest, FixedStartValues)
{
    GameObjectEditor placement;
    // The placement's x and y become the zone's position and its order becomes zoneId, while the
    // size is fixed at 20 × 20.
    placement.x = -4;
    placement.y = 300;
    placement.order = 2;
    Handle<TutorialZone> zone = CreateTutorialZone(&placement);
    EXPECT_EQ(zone->x, -4.0f);
    EXPECT_EQ(zone->y, 300.0f);
    EXPECT_EQ(zone->width, 20.0f);
    EXPECT_EQ(zone->height, 20.0f);
    EXPECT_EQ(zone->layer, 1000);
    EXPECT_EQ(zone->zoneId, 2);
    EXPECT_FALSE(zone->hittable);

    Handle<LevelCompletedWorkerZone> workers = CreateLevelCompletedWorkerZone();
    EXPECT_EQ(workers->width, 20.0f);
    EXPECT_EQ(workers->height, 20.0f);
    EXPECT_FALSE(workers->hittable);
    EXPECT_FALSE(workers->glowOnHover);
    EXPECT_FALSE(workers->NeedsDefreezeDruid);

    Handle<TimeStarIcon> star = CreateTimeStarIcon("star");
    EXPECT_EQ(star->layer, 102);
    EXPECT_TRUE(star->shown);
    EXPECT_EQ(star->fade, 1.0f);
    EXPECT_EQ(star->popValue, 1.0f);

    Handle<ShopInfoWindow> info = CreateShopInfoWindow();
    EXPECT_EQ(info->layer, 511);
    EXPECT_FALSE(info->shown);
    // The info window starts hidden with opacity -1.
    EXPECT_EQ(info->opacity, -1.0f);
    EXPECT_FALSE(info->updateWhenPaused);
    // Empty rows and a zero rect still build a bar. Its layer, 512, is one above the info window's
    // 511.
    EXPECT_EQ(CreateShopProblemBar(PoolArray<PoolArray<Handle<>>>(), FloatRect{}, 0.0f)->layer, 512);

    Handle<TutorialManager> tutorials = CreateTutorialManager();
    EXPECT_EQ(tutorials->layer, 4);
    EXPECT_TRUE(tutorials->waiting);
    EXPECT_FALSE(tutorials->shown);
    EXPECT_FALSE(tutorials->advance);
    EXPECT_TRUE(tutorials->enabled);

    Handle<LevelCompletedManager> completion = CreateLevelCompletedManager();
    // The completion manager starts at stage -1 and updates even while paused.
    EXPECT_EQ(completion->stage, -1);
    EXPECT_TRUE(completion->updateWhenPaused);

    const MetadataNative::TutorialTip tip;
    Handle<TutorialItemGoals> goals = CreateTutorialItemGoals(&tip);
    EXPECT_EQ(goals->layer, 515);
    EXPECT_TRUE(goals->active);
    EXPECT_FALSE(goals->soundPlayed);
}
} // namespace
