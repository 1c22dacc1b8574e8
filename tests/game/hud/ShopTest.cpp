/*
 * Unit checks of the shop's parts, mostly built alone without a level. They cover the record that
 * forwards a card's enter and leave, the notice bar's timing, and the description window's size
 * and drawing. They also cover the card's input, glow and lock line, the dialog's opening,
 * closing, scaling and sounds, hover under a tutorial tip, the notice taking the place of an
 * item's figure rows, and memory and reference counts. The fixture loads a font whose glyph is 10
 * wide and shop images of known sizes, so widths and positions can be worked out by hand; Boxes
 * returns what was drawn since it was last read.
 */
#include "game/app/ObjectsInfo.h"
#include "game/app/StartTables.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/ObjectShopInfo.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/ShopItemDescriptionWindow.h"
#include "game/hud/ShopProblemBar.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "engine/config/Ini.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"
#include "core/MemoryManager.h"
#include "game/presentation/TextInfo.h"
#include "testkit/GameFontWriter.h"
#include "testkit/DialogFixture.h"
#include "testkit/LevelFixture.h"

#include "HudTestSupport.h"
#include "game/gui/GuiTestSupport.h"
#include "testkit/ShopPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace Game;

using hudtest::kStep;

using hudtest::Narrow;

// Records the handles its handler is called with.
class Receiver : public GameObject
{
public:
    // Stores only the slot of the handle it is called with, so tests compare slots, not objects.
    void Take(Handle<> item) { seen.push_back(item.Slot()); }
    std::vector<int32_t> seen;
};

// A control that draws one white rectangle over itself.
class Patch : public Control
{
public:
    // One box of known place and size, so the shop's scale and fade can be read off a single drawn
    // rectangle.
    void Draw(RenderQueue& queue) override { FillRect(queue, FloatRect{x, y, width, height}, kWhite); }
};

class ShopTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Lets Plays count the opening and closing sounds.
        UseDialogueSounds();
        testkit::GameFontSymbol a{'a', 10, 32, 0, 0, 0.0f, 0.0f, 0.5f, 1.0f};
        folder.Put("data/fonts/condara18bold.font", testkit::GameFontXml(127, {a}));
        Put("data/fonts/condara18bold.png", prestest::SolidPng(256, 32));
        fileForgetListings();
        BuildStartCurves();
        testkit::PutDialogFrameAnimations();
        // These sizes make up a short description window's width: (16 + 14) × 2 + 20 = 80.
        AddImage("data\\images\\gui\\shop\\help_arrow", 0, 0, 20, 12);
        AddImage("data\\images\\gui\\shop\\help_background", 0, 0, 16, 16);
        AddImage("data\\images\\gui\\shop\\help_border", 0, 0, 16, 6);
        AddImage("data\\images\\gui\\shop\\help_corner", 0, 0, 14, 14);
        for (const char* look : {"inactive", "normal", "selected"})
        {
            AddImage(std::string("data\\images\\gui\\shop\\item_corner_") + look, 0, 0, 12, 12);
            AddImage(std::string("data\\images\\gui\\shop\\item_background_") + look, 0, 0, 8, 6);
        }
        AddImage("data\\images\\gui\\shop\\item_lock", 0, 0, 30, 40);
        // Not square: the strips must still meet the card's right and bottom edges.
        AddImage("data\\images\\gui\\shop\\item_frame_selected", 0, 0, 200, 240);
        // The druid card's panel, 180 by 60.
        AddImage("data\\images\\gui\\shop\\druid_text_back", 0, 0, 180, 60);
        screen = CreateObject<GameScreen>();
        game->currentScreen = screen;
        game->fade = -1.0f;
    }

    void TearDown() override
    {
        game->currentScreen = Handle<>();
        game->levelScreen = Handle<>();
        // One test gives the shop the focus, so it is cleared here as well.
        game->focusObject = Handle<>();
        screen = Handle<GameScreen>();
        GuiTest::TearDown();
    }

    // Whether the object in that slot is still in the screen's list; a bar that has ended is taken
    // out of it.
    bool Listed(int32_t slot) const
    {
        for (int32_t i = 0; i < screen->objects.Count(); ++i)
            if (screen->objects.ItemAt(i).Slot() == slot)
                return true;
        return false;
    }

    void MakeLevel(int32_t number)
    {
        testkit::PutLevelAnimations();
        game->levelScreen = CreateLevel(number);
    }

    // A record over the balance row with a text entry in every place of its rows.
    Handle<ObjectShopInfo> Item(ObjectInfo& row)
    {
        Handle<ObjectShopInfo> item = CreateObjectShopInfo();
        item->balanceRow = &row;
        // All four lists of the record are filled, whatever their lengths.
        for (int32_t list = 0; list < 4; ++list)
            for (int32_t i = 0; i < item->List(list).Count(); ++i)
            {
                Handle<TextInfo> entry = CreateTextInfoWithFont(PoolWString(u"0"), font, {0, 0}, kBlack);
                // Hidden until the details switch them on, as the refresh leaves zero figures.
                entry->shown = false;
                entry->alpha = AnimatedFloat{0.0f, 0.0f, 1.0f, 0.0625f, 2};
                item->List(list).At(i) = entry;
            }
        return item;
    }

    static TextInfo* EntryOf(ObjectShopInfo& item, int32_t list, int32_t index)
    {
        return static_cast<TextInfo*>(item.List(list).At(index).Get());
    }

    // Steps the entries of the item's rows as their card would.
    static void StepEntries(ObjectShopInfo& item)
    {
        for (int32_t list = 0; list < 4; ++list)
            for (int32_t i = 0; i < item.List(list).Count(); ++i)
                EntryOf(item, list, i)->Update(kStep);
    }

    Handle<GameScreen> screen;
};

TEST_F(ShopTest, TheRecordForwardsEnterAndLeaveWithItselfNotTheCard)
{
    Handle<Receiver> receiver = CreateObject<Receiver>();
    Handle<ObjectShopInfo> item = CreateObjectShopInfo();
    // Four lists; the cost row has 13 entries and the profit row 11.
    ASSERT_EQ(4, item->lists.Count());
    EXPECT_EQ(13, item->List(ObjectShopInfo::kCostRow).Count());
    EXPECT_EQ(11, item->List(ObjectShopInfo::kProfitRow).Count());
    Handle<ShopButton> card = CreateShopButton();
    // The card calls the record's forwarders, which pass the record's own handle on to the
    // record's targets.
    card->onEnter = item->enterForwarder;
    card->onLeave = item->leaveForwarder;

    // Without targets the pointer is ignored.
    card->OnMouseEnter();
    card->OnMouseLeave();
    EXPECT_TRUE(receiver->seen.empty());

    item->onEnter = MakeCallback<Receiver, &Receiver::Take>(receiver);
    item->onLeave = MakeCallback<Receiver, &Receiver::Take>(receiver);
    card->OnMouseEnter();
    card->OnMouseLeave();
    // Both calls carry the record's slot, not the card's.
    EXPECT_EQ((std::vector<int32_t>{item.Slot(), item.Slot()}), receiver->seen);
}

TEST_F(ShopTest, ANoticeBarFadesInHoldsThreeSecondsAndLeavesTheScreen)
{
    Handle<ShopProblemBar> idle = CreateShopProblemBar({}, FloatRect{0, 0, 100, 20}, 3.0f);
    Handle<ShopProblemBar> bar = CreateShopProblemBar({}, FloatRect{0, 0, 100, 20}, 3.0f);
    idle->ShowAt({10, 10});
    bar->ShowAt({10, 10});
    // A second ShowAt moves the bar instead of listing it again, so the screen holds two objects.
    bar->ShowAt({20, 30}); // listed once, moved
    EXPECT_EQ(2, screen->objects.Count());
    EXPECT_EQ(20.0f, bar->x);
    bar->shown = true;
    bar->opacity = 0.0f;
    int steps = 0;
    float fullAt = -1, fadeAt = -1, goneAt = -1;
    // At most 400 steps, in case the bar never leaves.
    while (steps < 400 && goneAt < 0)
    {
        screen->Update(kStep);
        ++steps;
        const float t = steps * kStep;
        if (fullAt < 0 && bar->opacity == 1.0f)
            fullAt = t;
        if (fadeAt < 0 && !bar->shown)
            fadeAt = t;
        if (goneAt < 0 && !Listed(bar.Slot()))
            goneAt = t;
    }
    // It fades in within 0.125 s, shows until 3 s and fades out by about 3.125 s; opacity and time
    // left of −1 mark a bar that has finished.
    EXPECT_NEAR(0.125f, fullAt, kStep);
    EXPECT_NEAR(3.0f, fadeAt, kStep);
    EXPECT_NEAR(3.125f, goneAt, 2 * kStep);
    EXPECT_EQ(-1.0f, bar->opacity);
    EXPECT_EQ(-1.0f, bar->timeLeft);
    // Never shown: no countdown and still waiting on the screen.
    EXPECT_EQ(3.0f, idle->timeLeft);
    EXPECT_TRUE(Listed(idle.Slot()));

    // Told to go while fading in: it fades out from where it stands.
    bar->ShowAt({0, 0});
    bar->shown = true;
    bar->opacity = 0.0f;
    bar->timeLeft = 3.0f;
    bar->Update(kStep);
    bar->Update(kStep);
    const float reached = bar->opacity;
    bar->shown = false;
    bar->Update(kStep);
    // It fades out from the opacity it had reached, at the same 8 per second it faded in, one
    // kStep at a time.
    EXPECT_NEAR(reached - 8 * kStep, bar->opacity, 1e-5f);
}

TEST_F(ShopTest, TheDescriptionWindowWrapsItsTextAndKeepsAWholeFrame)
{
    // Every character of the test font is 10 wide: a long text wraps at 250.
    Handle<ShopItemDescriptionWindow> wide =
        CreateShopDescriptionWindow(u"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa");
    // The wrapped text stays within 250 wide and grows higher than 32; the window adds 20 to the
    // text's width and height.
    EXPECT_LE(wide->text->width, 250);
    EXPECT_GT(wide->text->height, 32);
    EXPECT_EQ(float(wide->text->width + 20), wide->width);
    EXPECT_EQ(float(wide->text->height + 20), wide->height);
    // Above the shop, whose layer is 510.
    EXPECT_EQ(513, wide->layer);
    // A short text: (border w + corner w) x 2 + arrow w wide, corner h x 2 + border w high.
    Handle<ShopItemDescriptionWindow> small = CreateShopDescriptionWindow(u"a");
    EXPECT_EQ((16.0f + 14.0f) * 2 + 20.0f, small->width);
    EXPECT_EQ(float(small->text->height + 20), small->height);

    // Drawn at half opacity, the queue's colour comes back as it was.
    small->x = 100;
    small->y = 50;
    small->opacity = 0.5f;
    const Color before = queue->tint;
    small->Draw(*queue);
    // Only the tint's alpha byte is compared; it must be back after a half-opacity draw.
    EXPECT_EQ(before.bytes[3], queue->tint.bytes[3]);
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    // The arrow hangs under the middle of the window, in the gap of the bottom edge.
    bool arrow = false;
    for (const auto& b : boxes)
        arrow = arrow || (b.x == 100 + (small->width - 20) / 2 && b.y == 50 + small->height && b.w == 20 && b.h == 12);
    EXPECT_TRUE(arrow);
    // Idle: nothing drawn.
    small->opacity = -1.0f;
    small->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ShopTest, ACardTakesInputOnlyWhileEnabledAndLightsUpInASixthOfASecond)
{
    Handle<Receiver> receiver = CreateObject<Receiver>();
    Handle<ShopButton> card = CreateShopButton();
    // A card takes the 200 by 240 size of the selected frame image.
    EXPECT_EQ(200.0f, card->width);
    EXPECT_EQ(240.0f, card->height);
    card->onClick = MakeCallback<Receiver, &Receiver::Take>(receiver);
    card->onEnter = MakeCallback<Receiver, &Receiver::Take>(receiver);
    card->onLeave = MakeCallback<Receiver, &Receiver::Take>(receiver);

    card->enabled = false;
    card->overBlend = 0.5f;
    card->OnMouseEnter();
    card->hovered = true;
    // Disabled, neither press, release, enter nor leave reaches the callbacks, and the glow falls
    // to 0.
    card->OnMouseDown({10, 10}, 0);
    card->OnMouseUp({10, 10}, 0);
    card->OnMouseLeave();
    for (int i = 0; i < 10; ++i)
        card->Update(kStep);
    EXPECT_TRUE(receiver->seen.empty());
    EXPECT_EQ(0.0f, card->overBlend);

    card->enabled = true;
    card->hovered = false;
    card->OnMouseEnter();
    ASSERT_TRUE(card->hovered);
    // Ten steps, the sixth of a second in the test's name, take the glow from 0 to exactly 1; only
    // the enter callback fired.
    for (int i = 0; i < 9; ++i)
        card->Update(kStep);
    EXPECT_LT(card->overBlend, 1.0f);
    card->Update(kStep);
    EXPECT_EQ(1.0f, card->overBlend);
    EXPECT_EQ(1u, receiver->seen.size());
}

TEST_F(ShopTest, TheLockLineNamesTheLevelOfTheItemOrSaysNotNow)
{
    Handle<ShopButton> card = CreateShopButton();
    // Before the item's level the line names that level; at the level itself the item is not
    // available now.
    const struct
    {
        int32_t level, available;
        const char* line;
    } cases[] = {
        {5, 12, "shop available info 12 shop available level"},
        {12, 12, "shop not available now info"},
        {43, 35, "shop available info 35 shop available level"}, // counts as level 30
        {45, 35, "shop not available now info"},                  // counts as level 50
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        MakeLevel(c.level);
        // The same card is reused; only its level changes between cases.
        card->availableLevel = c.available;
        EXPECT_EQ(c.line, Narrow(card->AvailabilityLine()));
    }
}

TEST_F(ShopTest, TheDruidCardStandsHigherWhileEnabledItsPanelStays)
{
    Handle<ShopButton> card = CreateShopButton();
    card->isDruidItem = true;
    card->x = 100;
    card->baseY = card->y = 300;
    card->enabled = false;
    card->Update(kStep);
    EXPECT_EQ(300.0f, card->y);
    card->enabled = true;
    card->Update(kStep);
    // Enabled, the druid card rises 75 above its base y in a single update; disabled, it stays at
    // the base.
    EXPECT_EQ(225.0f, card->y);
    card->Draw(*queue);
    bool panel = false;
    for (const auto& b : Boxes())
        panel = panel || (b.y == 410.0f && b.w == 180.0f && b.h == 60.0f && b.x == 100 + (200 - 180) / 2);
    EXPECT_TRUE(panel);
}

TEST_F(ShopTest, ANonSquareFrameStillCloses)
{
    Handle<ShopButton> card = CreateShopButton();
    card->x = 10;
    card->y = 20;
    card->enabled = false;
    card->Draw(*queue);
    float right = 0, bottom = 0;
    for (const auto& b : Boxes())
    {
        if (b.colour != 0xFFFFFFFFu) // the frame's pieces, not the lock line
            continue;
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
    }
    // The frame reaches x + 200 and y + 240 although its corner and strip images are not square.
    EXPECT_EQ(210.0f, right);
    EXPECT_EQ(260.0f, bottom);
}

TEST_F(ShopTest, EscapeAndTheRightButtonCloseCloseAlwaysPlaysAndClearsTheFocus)
{
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    // Layer 510, below the description window's 513.
    EXPECT_EQ(510, shop->layer);
    shop->OnKeyDown(27, 0);
    EXPECT_FALSE(shop->isOpen); // Escape never opens
    // Escape on a closed shop plays the closing sound once.
    const int plays = Plays();
    EXPECT_EQ(1, plays); // a closed shop still plays its closing sound
    game->focusObject = shop;
    shop->Close();
    EXPECT_EQ(nullptr, game->focusObject.Get());
    EXPECT_EQ(plays + 1, Plays());
    shop->Open();
    EXPECT_TRUE(shop->isOpen);
    shop->Open(); // plays again
    // Close adds one play and each Open one more, the repeated Open included: three more than
    // plays.
    EXPECT_EQ(plays + 3, Plays());
    // A press with button −1 closes the open shop.
    shop->OnMouseDown({5, 5}, -1);
    EXPECT_FALSE(shop->isOpen);
    shop->Open();
    shop->OnKeyDown(27, 0);
    EXPECT_FALSE(shop->isOpen);
}

TEST_F(ShopTest, WhileATipIsOpenHoverReachesOnlyItsTarget)
{
    MakeLevel(5);
    auto* level = dynamic_cast<Level*>(game->levelScreen.Get());
    Handle<TutorialManager> tutorial = CreateTutorialManager();
    level->tutorialManager = tutorial;
    const MetadataNative::TutorialTip tip;
    testkit::PutAnimation("data\\images\\gui\\tutorial\\arrow"); // the goals tip's arrow
    Handle<TutorialItemGoals> item = CreateTutorialItemGoals(&tip);
    tutorial->current = item;
    tutorial->queue.Append(CreateObject<GameObject>());
    tutorial->shown = true;

    // A card inside a panel inside the shop: the target is the deepest control under the point.
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    shop->x = 100.0f;
    shop->y = 50.0f;
    Handle<Control> panel = shop->AddChild(CreateObject<Control>());
    panel->x = 10.0f;
    panel->y = 20.0f;
    panel->width = panel->height = 500.0f;
    Handle<ShopButton> card = panel->AddChild(CreateShopButton());
    card->x = 30.0f;
    card->y = 40.0f;
    // Five pixels inside the card: shop 100 + panel 10 + card 30 + 5 across, and 50 + 20 + 40 + 5
    // down.
    const FloatPoint onCard{100.0f + 10.0f + 30.0f + 5.0f, 50.0f + 20.0f + 40.0f + 5.0f};

    struct Case
    {
        const char* what;
        Handle<GameObject> target;
        bool open;
        bool reaches;
    };
    // Hover reaches the card only when the open tip targets that very card, or when the tip is not
    // active; a tip on the panel or on anything else blocks it.
    const Case cases[] = {
        {"tip at the card", card, true, true},
        {"tip at the panel above it", panel, true, false},
        {"tip elsewhere", CreateObject<GameObject>(), true, false},
        {"tip closing", Handle<GameObject>(), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        item->target = c.target;
        item->active = c.open;
        panel->hoveredChild = Handle<GameObject>(); // the pointer comes in fresh
        card->hovered = false;
        shop->OnMouseHover(onCard);
        EXPECT_EQ(card->hovered, c.reaches);
    }
}

TEST_F(ShopTest, TheShopGrowsOutOfItsBuildPlaceAndFadesWithIt)
{
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    Handle<Patch> patch = CreateObject<Patch>();
    patch->x = 100;
    patch->y = 100;
    patch->width = 40;
    patch->height = 20;
    shop->AddChild(patch);
    Handle<GameObject> place = CreateObject<GameObject>();
    place->x = 200;
    place->y = 300;
    place->width = 100;
    place->height = 50;
    shop->buildPlace = place;

    shop->Draw(*queue); // closed: nothing
    EXPECT_TRUE(Boxes().empty());

    shop->Open();
    shop->openValue = 0.5f;
    const Transform2D before = queue->transform2D;
    shop->Draw(*queue);
    auto boxes = Boxes();
    ASSERT_EQ(1u, boxes.size());
    // At openValue 0.5 the shop is drawn scaled by sin(π/4), about 0.707.
    const float s = std::sin(kPi / 4);
    // The patch stands at (100, 100) in the shop's frame.
    const float px = shop->x + 100, py = shop->y + 100;
    // Scaled about the build place's centre, (200 + 100 / 2, 300 + 50 / 2) = (250, 325).
    EXPECT_NEAR(250 + s * (px - 250), boxes[0].x, 0.01f);
    EXPECT_NEAR(325 + s * (py - 325), boxes[0].y, 0.01f);
    EXPECT_NEAR(40 * s, boxes[0].w, 0.01f);
    // One byte of the white comes out as 0x7F in place of 0xFF: the patch fades along with the
    // opening.
    EXPECT_EQ(0x7FFFFFFFu, boxes[0].colour);
    // Draw puts the queue's transform and tint back afterwards.
    EXPECT_EQ(0, std::memcmp(&before, &queue->transform2D, sizeof before));
    EXPECT_EQ(255, queue->tint.bytes[3]);

    // Without a build place the screen's centre is the pivot.
    shop->buildPlace = Handle<>();
    shop->Draw(*queue);
    boxes = Boxes();
    ASSERT_EQ(1u, boxes.size());
    // Without a place, the pivot is (512, 384).
    EXPECT_NEAR(512 + s * (px - 512), boxes[0].x, 0.01f);
    EXPECT_NEAR(384 + s * (py - 384), boxes[0].y, 0.01f);

    // A third of a second opens it whole, and closes it.
    shop->openValue = 0.0f;
    // Twenty steps, a third of a second, open it fully; twenty more after Close bring it back to
    // 0.
    for (int i = 0; i < 20; ++i)
        shop->Update(kStep);
    EXPECT_EQ(1.0f, shop->openValue);
    shop->Close();
    for (int i = 0; i < 20; ++i)
        shop->Update(kStep);
    EXPECT_EQ(0.0f, shop->openValue);
}

TEST_F(ShopTest, TheNoticeTakesTheItemsPlaceAndGivesItBack)
{
    // A row with wood cost 30 and wood profit 2 and nothing else, so only those figures and their
    // labels show.
    ObjectInfo row;
    row.woodCost = 30;
    row.woodProfit = 2;
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    Handle<ObjectShopInfo> item = Item(row);
    shop->ShowItemDetails(item, true);
    for (int i = 0; i < 10; ++i)
        StepEntries(*item.Get());
    TextInfo* label = EntryOf(*item.Get(), ObjectShopInfo::kCostRow, 0);
    TextInfo* wood = EntryOf(*item.Get(), ObjectShopInfo::kCostRow, 6);
    EXPECT_TRUE(label->shown && wood->shown);
    EXPECT_FALSE(EntryOf(*item.Get(), ObjectShopInfo::kCostRow, 8)->shown); // no stone cost
    EXPECT_TRUE(EntryOf(*item.Get(), ObjectShopInfo::kProfitRow, 0)->shown);
    shop->Open();

    enum State
    {
        Rows,
        RowsFadingOut,
        Notice,
        NoticeFadingOut
    };
    // Sets up what a refusal leaves behind: a shown bar, the item's rows fading out, the item
    // selected and its notice pending.
    const auto refuse = [&]
    {
        Handle<ShopProblemBar> bar = CreateShopProblemBar({}, FloatRect{0, 0, 190, 60}, 3.0f);
        bar->ShowAt({10, 10});
        shop->problemBar = bar;
        shop->ShowItemDetails(item, false);
        shop->selectedItem = item;
        shop->problemBarDone = false;
        shop->problemBarPending = true;
    };
    // Reads the phase from the bar and the flags: no bar means the rows, and pending means the
    // rows are still fading out.
    const auto state = [&]
    {
        auto* bar = dynamic_cast<ShopProblemBar*>(shop->problemBar.Get());
        if (!bar)
            return Rows;
        if (shop->problemBarPending)
            return RowsFadingOut;
        return bar->shown ? Notice : NoticeFadingOut;
    };
    // Steps the entries, then the screen holding the bar, then the shop.
    const auto step = [&]
    {
        StepEntries(*item.Get());
        screen->Update(kStep);
        shop->Update(kStep);
    };

    refuse();
    std::vector<State> seen{state()};
    for (int i = 0; i < 260; ++i)
    {
        step();
        if (state() != seen.back())
            seen.push_back(state());
    }
    // Within 260 steps the phases come in this order, and the bar ends up off the screen with the
    // rows back.
    EXPECT_EQ((std::vector<State>{RowsFadingOut, Notice, NoticeFadingOut, Rows}), seen);
    EXPECT_TRUE(label->shown);
    EXPECT_EQ(0, screen->objects.Count()); // the bar left the screen

    // Leaving before the notice shows goes straight back to the rows; the bar is never shown.
    refuse();
    step();
    auto* bar = static_cast<ShopProblemBar*>(shop->problemBar.Get());
    // Marks the notice done before it was ever shown.
    shop->problemBarDone = true;
    shop->problemBarPending = false;
    step();
    EXPECT_EQ(Rows, state());
    EXPECT_FALSE(bar->shown);
    EXPECT_TRUE(label->shown);

    // Closing drops the bar; the next opening fades the rows back in.
    refuse();
    for (int i = 0; i < 10; ++i)
        step();
    ASSERT_EQ(Notice, state());
    shop->Close();
    // Close drops the bar and hides the rows; Open fades them back in and clears both flags.
    EXPECT_EQ(nullptr, shop->problemBar.Get());
    EXPECT_FALSE(label->shown);
    shop->Open();
    EXPECT_TRUE(label->shown);
    EXPECT_FALSE(shop->problemBarDone || shop->problemBarPending);
}

TEST_F(ShopTest, AScreenWithAShopLeavesNothingBehind)
{
    const int32_t live = gMemoryManager->liveCount;
    ObjectInfo row;
    row.woodCost = 3;
    {
        Handle<GameScreen> level = CreateObject<GameScreen>();
        testkit::PutShopAnimations();
        Handle<ShopDialog> shop = CreateShopDialog();
        shop->items.Resize(1);
        shop->items.At(0).Resize(1);
        Handle<ObjectShopInfo> item = Item(row);
        Handle<ShopButton> card = CreateShopButton();
        shop->AddChild(card);
        item->button = card;
        item->onEnter.target = shop;
        item->onEnter.function = [](__BaseClass__*, Handle<>) -> int32_t { return 0; };
        card->onEnter = item->enterForwarder;
        shop->items.At(0).At(0) = item;
        shop->selectedItem = item;
        level->AddObject(shop);
    }
    // Once the block's handles go, every object made in it is freed, with no ReleaseLinks call.
    EXPECT_EQ(live, gMemoryManager->liveCount);
}

TEST_F(ShopTest, OnlyTheShopCastsToTheShop)
{
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    Handle<ShopButton> card = CreateShopButton();
    // The shop's counted references before the cast.
    const int32_t references = BlockCount(MemoryManager::Entry(shop.Slot()).countWord);
    {
        Handle<ShopDialog> cast = CastToShopDialog(shop);
        EXPECT_EQ(cast.Get(), shop.Get());
        // A counted handle of its own.
        EXPECT_EQ(BlockCount(MemoryManager::Entry(shop.Slot()).countWord), references + 1);
    }
    EXPECT_EQ(BlockCount(MemoryManager::Entry(shop.Slot()).countWord), references);
    // A card, or an empty handle, casts to slot 0.
    EXPECT_EQ(CastToShopDialog(card).Slot(), 0);
    EXPECT_EQ(CastToShopDialog(Handle<>()).Slot(), 0);
}
} // namespace
