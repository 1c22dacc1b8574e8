// The sample's level 2 played the player's way: presses and moves at screen points, the game's own
// frames, and what the level then holds or shows.
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/House.h"
#include "game/gui/TabControl.h"
#include "game/gui/TabItem.h"
#include "game/gui/Button.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimePanel.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/units/Worker.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using gamerun::GameRunTest;

class SampleLevelPlayTest : public GameRunTest
{
protected:
    // Level 2 open and faded in, from a first start.
    Game::Level& StartLevelTwo()
    {
        RunToTheFirstPlayerDialog();
        EXPECT_FALSE(HasFatalFailure());
        gGame->CreateScreen(102);
        auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
        EXPECT_NE(nullptr, level);
        EXPECT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        // The level's first tip holds every press but one on the bush it points at: that press,
        // then the worker back home and free.
        auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
        EXPECT_TRUE(tutorial != nullptr && RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
        if (tutorial == nullptr || !tutorial->IsTipOpen())
            return *level;
        PressAt(Centre(*dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get())));
        Frame();
        auto* worker = FirstOf<Game::Worker>(*level);
        EXPECT_TRUE(worker != nullptr && RunUntil([&] { return !worker->busy && !tutorial->IsTipOpen(); }, 600));
        return *level;
    }

    static FloatPoint Centre(const Game::GameObject& object)
    {
        return {object.x + object.width * 0.5f, object.y + object.height * 0.5f};
    }

    template <class T> static T* FirstOf(const Game::Level& level, bool (*fits)(const T&) = nullptr)
    {
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* found = dynamic_cast<T*>(level.objects.ItemAt(i).Get()); found && (!fits || fits(*found)))
                return found;
        return nullptr;
    }

    template <class T> static int Count(const Game::Level& level)
    {
        int n = 0;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            n += dynamic_cast<T*>(level.objects.ItemAt(i).Get()) != nullptr;
        return n;
    }

    // Whether the level's list holds the object of the slot; the test keeps no reference of its own.
    static bool Holds(const Game::Level& level, int32_t slot)
    {
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (level.objects.ItemAt(i).Slot() == slot)
                return true;
        return false;
    }

    static Game::ShopDialog& Shop(const Game::Level& level)
    {
        return *dynamic_cast<Game::ShopDialog*>(dynamic_cast<Game::GUI*>(level.panel.Get())->shopDialog.Get());
    }

    // Level 2 started and its shop opened in full by a press on its first free place; null when a
    // step fails.
    Game::ShopDialog* ShopOpenOnLevelTwo()
    {
        Game::Level& level = StartLevelTwo();
        if (HasFatalFailure())
            return nullptr;
        Game::BuildPlace* place = FirstOf<Game::BuildPlace>(
            level, [](const Game::BuildPlace& p) { return p.free && p.reachable && p.IsEnabled(); });
        EXPECT_NE(nullptr, place);
        if (place == nullptr)
            return nullptr;
        PressAt(Centre(*place));
        Game::ShopDialog& shop = Shop(level);
        EXPECT_TRUE(RunUntil([&] { return shop.openValue >= 1.0f; }, 10));
        return shop.openValue >= 1.0f ? &shop : nullptr;
    }
};

TEST_F(SampleLevelPlayTest, APressOnAFreePlaceOpensTheCentredCatalogueAndARightPressClosesIt)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level& level = StartLevelTwo();
    if (HasFatalFailure())
        return;
    Game::BuildPlace* place = FirstOf<Game::BuildPlace>(
        level, [](const Game::BuildPlace& p) { return p.free && p.reachable && p.IsEnabled(); });
    ASSERT_NE(nullptr, place);
    const int houses = Count<Game::House>(level);

    PressAt(Centre(*place));
    Game::ShopDialog& shop = Shop(level);
    EXPECT_TRUE(shop.isOpen);
    ASSERT_TRUE(RunUntil([&] { return shop.openValue >= 1.0f; }, 10));
    // The catalogue the player sees: three tabs, the houses page first, six cards on it.
    auto* tabs = dynamic_cast<Game::TabControl*>(shop.tabs.Get());
    ASSERT_NE(nullptr, tabs);
    EXPECT_EQ(3, tabs->children.Count());
    auto* houses1 = dynamic_cast<Game::TabItem*>(shop.housesTab.Get());
    ASSERT_NE(nullptr, houses1);
    EXPECT_EQ(6, houses1->children.Count());
    Game::ObjectShopInfo* hut = shop.ItemAt(0, 0);
    ASSERT_NE(nullptr, hut);
    auto* card = dynamic_cast<Game::ShopButton*>(hut->button.Get());
    ASSERT_NE(nullptr, card);
    EXPECT_TRUE(card->enabled);
    // A frame smaller than the screen, centred on it.
    EXPECT_LT(shop.width, 1024.0f);
    EXPECT_NEAR((1024.0f - shop.width) / 2, shop.x, 0.5f);

    EXPECT_EQ(houses, Count<Game::House>(level));
    // A right press closes it.
    const FloatPoint at = Centre(shop);
    HandleGameMessage(appMsgKeyDown, 2, gamerun::Point(int(at.x), int(at.y)));
    HandleGameMessage(appMsgKeyUp, 2, gamerun::Point(int(at.x), int(at.y)));
    EXPECT_FALSE(shop.isOpen);
    ASSERT_TRUE(RunUntil([&] { return shop.openValue <= 0.0f; }, 10));
    EndTheRun(liveAtStart);
}

// What the open shop draws stays inside its frame: the close button within the frame's edges, and
// each card's rows, the "Gives" row last, above the card's lower edge.
TEST_F(SampleLevelPlayTest, TheOpenShopDrawsItsCloseButtonAndEveryCardsRowsInsideTheirFrames)
{
    Game::ShopDialog* open = ShopOpenOnLevelTwo();
    ASSERT_NE(nullptr, open);
    Game::ShopDialog& shop = *open;
    auto& level = *dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
    Frame();
    recorder.armed = true;
    const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(level, shop, recorder);
    recorder.armed = false;
    ASSERT_FALSE(drawn.Empty());
    const FloatRect frame{shop.x, shop.y, shop.width, shop.height};

    // The close button: drawn where it takes its press, inside the frame.
    Game::Button* close = nullptr;
    for (int32_t i = 0; i < shop.children.Count(); ++i)
        if (auto* button = dynamic_cast<Game::Button*>(shop.children.items.ItemAt(i).Get()))
            close = button;
    ASSERT_NE(nullptr, close);
    const FloatPoint closeMiddle = OnScreen(*close);
    EXPECT_TRUE(drawn.Covers(closeMiddle));
    EXPECT_GE(closeMiddle.x - close->width * 0.5f, frame.x);
    EXPECT_LE(closeMiddle.x + close->width * 0.5f, frame.x + frame.width);

    // The cards of the houses page: no small piece (a letter, an icon, a figure) reaches over a
    // card's lower edge.
    auto* page = dynamic_cast<Game::TabItem*>(shop.housesTab.Get());
    ASSERT_NE(nullptr, page);
    int cards = 0;
    for (int32_t i = 0; i < page->children.Count(); ++i)
    {
        auto* card = dynamic_cast<Game::ShopButton*>(page->children.items.ItemAt(i).Get());
        if (card == nullptr)
            continue;
        ++cards;
        const FloatPoint middle = OnScreen(*card);
        const float left = middle.x - card->width * 0.5f, right = middle.x + card->width * 0.5f;
        const float bottom = middle.y + card->height * 0.5f;
        for (const testkit::DrawnPicture::Box& b : drawn.boxes)
        {
            const bool small = b.right - b.left <= 40.0f && b.bottom - b.top <= 40.0f;
            const float across = (b.left + b.right) * 0.5f;
            if (small && across > left && across < right && b.top < bottom + 17.0f)
            {
                EXPECT_LE(b.bottom, bottom) << "card " << i << ": a piece at " << b.left << ", " << b.top;
            }
        }
    }
    EXPECT_EQ(6, cards);
}

// The selected look of a card follows the pointer: it lights up while the pointer rests on the card
// and goes when the pointer leaves the shop for the level, to come back with the pointer.
TEST_F(SampleLevelPlayTest, AShopCardsSelectedLookFollowsThePointerOffTheShopAndBack)
{
    Game::ShopDialog* open = ShopOpenOnLevelTwo();
    ASSERT_NE(nullptr, open);
    Game::ShopDialog& shop = *open;
    auto& level = *dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
    Game::ObjectShopInfo* hut = shop.ItemAt(0, 0);
    ASSERT_NE(nullptr, hut);
    auto* card = dynamic_cast<Game::ShopButton*>(hut->button.Get());
    ASSERT_TRUE(card != nullptr && card->enabled);
    const FloatPoint middle = OnScreen(*card);
    // Left of the shop's frame, on the level.
    ASSERT_GT(shop.x, 40.0f);
    const FloatPoint off{shop.x * 0.5f, shop.y + shop.height * 0.5f};

    // The selected look is the one piece drawn over the card's whole rectangle.
    const auto selectedLookDrawn = [&]
    {
        recorder.armed = true;
        const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(level, shop, recorder);
        recorder.armed = false;
        EXPECT_FALSE(drawn.Empty());
        const float left = middle.x - card->width * 0.5f, top = middle.y - card->height * 0.5f;
        for (const testkit::DrawnPicture::Box& b : drawn.boxes)
            if (std::fabs(b.left - left) <= 1.0f && std::fabs(b.top - top) <= 1.0f &&
                std::fabs(b.right - (left + card->width)) <= 1.0f && std::fabs(b.bottom - (top + card->height)) <= 1.0f)
                return true;
        return false;
    };
    const auto restAt = [&](FloatPoint at)
    {
        HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(int(at.x), int(at.y)));
        // Well past the sixth of a second the look takes to fade.
        for (int i = 0; i < 4; ++i)
            Frame();
    };

    restAt(middle);
    EXPECT_TRUE(selectedLookDrawn());
    restAt(off);
    EXPECT_FALSE(selectedLookDrawn());
    EXPECT_EQ(0, shop.descriptionWindow.Slot());
    restAt(middle);
    EXPECT_TRUE(selectedLookDrawn());
}

TEST_F(SampleLevelPlayTest, InDemolitionModeABuiltHouseTakesPressesAndBlinks)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level& level = StartLevelTwo();
    if (HasFatalFailure())
        return;
    Game::House* house = FirstOf<Game::House>(
        level, [](const Game::House& h) { return h.buildProgress == 1.0f && !h.broken && h.reachable; });
    ASSERT_NE(nullptr, house);
    auto* gui = dynamic_cast<Game::GUI*>(level.panel.Get());
    auto* toggle = dynamic_cast<Game::Button*>(gui->demolitionButton.Get());
    ASSERT_NE(nullptr, toggle);

    PressAt(Centre(*toggle));
    Frame();
    EXPECT_EQ(1, gui->demolitionMode);
    // Demolishable now: it takes presses and blinks.
    EXPECT_TRUE(house->hittable);
    EXPECT_TRUE(house->glowOnHover);
    EXPECT_GT(house->BlinkA, 0.0f);
    // A second press on the button ends the mode; the house still stands.
    PressAt(Centre(*toggle));
    Frame();
    EXPECT_EQ(0, gui->demolitionMode);
    EXPECT_TRUE(Holds(level, house->ownHandle));
    EXPECT_FALSE(house->demolishing);
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelPlayTest, TheDemolitionButtonThenAPressOnABuiltHouseHasItTornDownAndItsPayoutCarriedHome)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level& level = StartLevelTwo();
    if (HasFatalFailure())
        return;
    Game::House* house = FirstOf<Game::House>(
        level, [](const Game::House& h) { return h.buildProgress == 1.0f && !h.broken && h.reachable; });
    ASSERT_NE(nullptr, house);
    ASSERT_NE(nullptr, house->Info);
    auto* place = dynamic_cast<Game::BuildPlace*>(house->place.Get());
    ASSERT_NE(nullptr, place);
    EXPECT_FALSE(place->free);
    const int32_t houseSlot = house->ownHandle;
    const Game::ObjectInfo& row = *house->Info;
    // The payout: the row's demolition profit and whatever the house still holds.
    const int32_t woodGain = row.demolitionWoodProfit + house->OwnInfo.woodProfit;
    const int32_t stoneGain = row.demolitionStoneProfit + house->OwnInfo.stoneProfit;
    ASSERT_GT(woodGain + stoneGain, 0);
    auto* gui = dynamic_cast<Game::GUI*>(level.panel.Get());
    auto* toggle = dynamic_cast<Game::Button*>(gui->demolitionButton.Get());
    ASSERT_NE(nullptr, toggle);

    PressAt(Centre(*toggle));
    Frame();
    ASSERT_EQ(1, gui->demolitionMode);
    const int32_t wood = level.AvailableAmount(Game::Level::WoodCounter);
    const int32_t stone = level.AvailableAmount(Game::Level::StoneCounter);
    PressAt(Centre(*house));
    // The order ends the mode, pays the demolition cost and sends the worker.
    EXPECT_EQ(0, gui->demolitionMode);
    EXPECT_TRUE(house->demolishing);
    EXPECT_EQ(0.0f, house->WorkTimer);
    EXPECT_EQ(wood - row.demolitionWoodCost, level.AvailableAmount(Game::Level::WoodCounter));
    EXPECT_EQ(stone - row.demolitionStoneCost, level.AvailableAmount(Game::Level::StoneCounter));
    auto* worker = FirstOf<Game::Worker>(level);
    ASSERT_NE(nullptr, worker);
    Frame();
    EXPECT_TRUE(worker->busy);

    // The house sinks while the worker works, then leaves the level and frees its place.
    ASSERT_TRUE(RunUntil([&] { return house->WorkTimer > 0.0f; }, 600));
    ASSERT_TRUE(RunUntil([&] { return house->buildProgress < 1.0f; }, 100));
    ASSERT_TRUE(RunUntil([&] { return !Holds(level, houseSlot); }, 600));
    EXPECT_TRUE(place->free);
    // The worker carries the payout home; there it is counted.
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 600));
    EXPECT_GE(level.AvailableAmount(Game::Level::WoodCounter), wood - row.demolitionWoodCost + woodGain);
    EXPECT_GE(level.AvailableAmount(Game::Level::StoneCounter), stone - row.demolitionStoneCost + stoneGain);
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelPlayTest, TheEndCountUpTakesFourSecondsOfTheLevelsOwnSteps)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level& level = StartLevelTwo();
    if (HasFatalFailure())
        return;
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    auto* time = dynamic_cast<Game::TimePanel*>(goals->timePanel.Get());
    ASSERT_NE(nullptr, time);
    ASSERT_GT(time->bandLength, 0.0f);
    // As the completion dialog does once it has landed: the time left is counted up.
    time->Freeze();
    const float start = level.screenTime;
    ASSERT_TRUE(RunUntil([&] { return time->frozenTime >= time->bandLength; }, 100));
    EXPECT_NEAR(level.screenTime - start, 4.0f, 0.2f);
    EndTheRun(liveAtStart);
}

TEST_F(SampleLevelPlayTest, APressOnTheFirstHouseCardBuysItOnThePlaceAndClosesTheShop)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level& level = StartLevelTwo();
    if (HasFatalFailure())
        return;
    Game::BuildPlace* place = FirstOf<Game::BuildPlace>(
        level, [](const Game::BuildPlace& p) { return p.free && p.reachable && p.IsEnabled(); });
    ASSERT_NE(nullptr, place);
    const int houses = Count<Game::House>(level);
    const int32_t wood = level.AvailableAmount(Game::Level::WoodCounter);
    PressAt(Centre(*place));
    Game::ShopDialog& shop = Shop(level);
    ASSERT_TRUE(RunUntil([&] { return shop.openValue >= 1.0f; }, 10));
    auto* card = dynamic_cast<Game::ShopButton*>(shop.ItemAt(0, 0)->button.Get());
    ASSERT_NE(nullptr, card);
    ASSERT_NE(nullptr, shop.ItemAt(0, 0)->balanceRow);
    const int32_t price = shop.ItemAt(0, 0)->balanceRow->woodCost;
    ASSERT_GT(price, 0);
    // The card's place on the screen: its own plus its parents'.
    FloatPoint at{card->x + card->width / 2, card->y + card->height / 2};
    for (auto* c = dynamic_cast<Game::Control*>(card->parent.Get()); c != nullptr;
         c = dynamic_cast<Game::Control*>(c->parent.Get()))
    {
        at.x += c->x;
        at.y += c->y;
    }
    PressAt(at);
    Frame();
    // The house stands on the place, its price paid, and the shop closes.
    EXPECT_EQ(houses + 1, Count<Game::House>(level));
    EXPECT_FALSE(place->free);
    EXPECT_EQ(wood - price, level.AvailableAmount(Game::Level::WoodCounter));
    EXPECT_FALSE(shop.isOpen);
    ASSERT_TRUE(RunUntil([&] { return shop.openValue <= 0.0f; }, 10));
    EndTheRun(liveAtStart);
}
} // namespace
