// Every sample level's effects play on the object they belong to: the level opened from the chapter
// map, its set pieces left to run and the things it offers pressed where they are drawn, one after
// another; while the units work, every effect drawn lies over its object's picture. The buildings'
// own effects show once one is bought and built.
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Factory.h"
#include "game/gui/TabControl.h"
#include "game/hud/GUI.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "testkit/EffectsOverObjects.h"
#include "testkit/Orders.h"
#include "tools/sampledata/SampleCanyonLevel.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using gamerun::GameRunTest;

const int32_t kLevels[] = {2, 3, 4, 6, 18, 19, 23, 29, 30, 32, 34, 36, 39, 40, 42};

class EffectsRun : public GameRunTest
{
protected:
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override
    {
        ratings[sampledata::kSlidingStonesLevel] = 0;
    }

    // Each misplaced effect told of once, by its owner and its file: one owner may misplace several.
    void Look(Game::Level& level)
    {
        recorder.armed = true;
        for (const std::string& fault : testkit::MisplacedEffects(level, recorder, seen))
            if (told.insert(fault.substr(0, fault.find(": its"))).second)
                ADD_FAILURE() << fault;
        recorder.armed = false;
    }

    // Looks at the level every few frames while it plays on with no press.
    void WatchSetPieces(Game::Level& level, int looks, int framesBetween)
    {
        for (int i = 0; i < looks && Playing(level); ++i)
        {
            Look(level);
            for (int f = 0; f < framesBetween; ++f)
                Frame();
        }
    }

    // A press on everything a press would order now, then frames until the units are home a few
    // frames in a row, looked at every few frames; the number of presses.
    int OrderRound(Game::Level& level)
    {
        LetTheLevelGo(level);
        std::vector<Handle<>> offered;
        for (Game::MapObject* object : All<Game::MapObject>(level))
            if (testkit::Orderable(*object))
                offered.push_back(Handle<>::FromIndex(object->ownHandle));
        int presses = 0;
        for (const Handle<>& handle : offered)
            if (auto* object = dynamic_cast<Game::MapObject*>(handle.Get());
                object != nullptr && Playing(level) && testkit::Orderable(*object))
            {
                PressAt(ShownMiddle(*object));
                Frame();
                ++presses;
            }
        int home = 0, frames = 0;
        RunUntil(
            [&]
            {
                if (!Playing(level))
                    return true;
                if (++frames % 10 == 0)
                    Look(level);
                home = UnitsIdle(level) ? home + 1 : 0;
                return home >= 4;
            },
            1500);
        return presses;
    }

    std::set<std::string> told;
    std::set<std::string> seen;
};

class EffectsOnTheirObjectsRunTest : public EffectsRun, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(EffectsOnTheirObjectsRunTest, EachEffectPlaysOnItsObject)
{
    Game::Level* level = OpenFromTheMap(GetParam());
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    // The set pieces at work before any press.
    WatchSetPieces(*level, 6, 20);
    for (int round = 0; round < 3 && Playing(*level); ++round)
        if (OrderRound(*level) == 0)
            break;
    // And those the last presses started, which run on once the units are home (the troll that
    // wakes at its stone shows and breathes a while after the work).
    WatchSetPieces(*level, 30, 3);
    // Every level shows an effect at work.
    EXPECT_FALSE(seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, EffectsOnTheirObjectsRunTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<int32_t>& info)
                         { return "Level" + std::to_string(info.param); });

// A building bought in the shop: the level it is bought on, and its card's tab and slot.
struct Purchase
{
    int32_t level;
    int32_t tab, slot;
    const char* name;
};

class BoughtBuildingEffectsRunTest : public EffectsRun, public ::testing::WithParamInterface<Purchase>
{
protected:
    // A press on the shop's header of the tab: the header lies in the tab control's frame.
    void PressTheTab(Game::ShopDialog& shop, int32_t tab)
    {
        auto* tabs = dynamic_cast<Game::TabControl*>(shop.tabs.Get());
        const Handle<> pages[3] = {shop.housesTab, shop.resourcesTab, shop.upgradesTab};
        auto* page = dynamic_cast<Game::TabItem*>(pages[tab].Get());
        ASSERT_TRUE(tabs != nullptr && page != nullptr);
        const FloatPoint middle = OnScreen(*tabs);
        const FloatRect& header = page->headerRect;
        PressAt({middle.x - tabs->width / 2 + header.x + header.width / 2,
                 middle.y - tabs->height / 2 + header.y + header.height / 2});
        Frame();
        ASSERT_EQ(pages[tab].Slot(), tabs->selectedTab.Slot());
    }
};

// The build dust while the workers raise it, the burst as it stands, the smoke of a house's chimney
// or a sawmill: each plays on the building.
TEST_P(BoughtBuildingEffectsRunTest, ItsEffectsPlayOnIt)
{
    const Purchase& bought = GetParam();
    Game::Level* level = OpenFromTheMap(bought.level);
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    LetTheLevelGo(*level);
    Game::BuildPlace* place = nullptr;
    for (Game::BuildPlace* p : All<Game::BuildPlace>(*level))
        if (p->free && p->reachable && p->IsEnabled())
            place = p;
    ASSERT_NE(nullptr, place);
    PressAt(ShownMiddle(*place));
    auto& shop = *dynamic_cast<Game::ShopDialog*>(dynamic_cast<Game::GUI*>(level->panel.Get())->shopDialog.Get());
    ASSERT_TRUE(RunUntil([&] { return shop.isOpen && shop.openValue >= 1.0f; }, 20));
    if (bought.tab != 0)
        PressTheTab(shop, bought.tab);
    ASSERT_FALSE(HasFatalFailure());
    auto* card = dynamic_cast<Game::ShopButton*>(shop.ItemAt(bought.tab, bought.slot)->button.Get());
    ASSERT_NE(nullptr, card);
    ASSERT_TRUE(card->enabled);
    PressAt(OnScreen(*card));
    Frame();
    Game::BuildingObject* building = nullptr;
    for (Game::BuildingObject* b : All<Game::BuildingObject>(*level))
        if (b->place.Slot() == place->ownHandle)
            building = b;
    ASSERT_NE(nullptr, building);
    // Looked at every few frames while it is raised, then a while once it stands.
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (++frames % 10 == 0)
                Look(*level);
            return building->buildProgress >= 1.0f || !Playing(*level);
        },
        1500));
    WatchSetPieces(*level, 20, 5);
    // A production building smokes while a worker works it.
    if (dynamic_cast<Game::Factory*>(building) != nullptr)
    {
        ASSERT_TRUE(RunUntil([&] { return testkit::Ready(*building) && UnitsIdle(*level); }, 600));
        PressAt(ShownMiddle(*building));
        Frame();
        EXPECT_GE(building->WorkTimer, 0.0f);
    }
    frames = 0;
    RunUntil(
        [&]
        {
            if (++frames % 10 == 0)
                Look(*level);
            return building->WorkTimer < 0.0f || !Playing(*level);
        },
        1500);
    WatchSetPieces(*level, 20, 5);
    for (const char* file : {"data\\particles\\build_dust.pyro", "data\\particles\\upgrade_completed.pyro",
                             "data\\particles\\house_smoke.pyro"})
        EXPECT_EQ(1u, seen.count(file)) << file << " not seen";
}

INSTANTIATE_TEST_SUITE_P(Buildings, BoughtBuildingEffectsRunTest,
                         ::testing::Values(Purchase{sampledata::kObstacleLevel, 0, 0, "House"},
                                           Purchase{sampledata::kCanyonLevel, 1, 1, "Sawmill"}),
                         [](const ::testing::TestParamInfo<Purchase>& info) { return std::string(info.param.name); });
} // namespace
