/*
 * Tests for the level's time panel: stars earned by elapsed time and mode, warnings and lost-star
 * effects as limits pass, the ice overlay that stops and restarts the clock, the end-of-level
 * count-up that sends stars to the completion slots, the drawn band, the hover tip and the bonus
 * panel's band length. The fixture makes a current player, writes normal star limits 100, 150 and
 * 200 into level 0 and starts the level running. Panel() places a panel in the level, and Count
 * tallies the star-lost effects it spawns. TimeTipTest adds a font whose glyph widths encode their
 * characters, so tip texts can be read back from their layout.
 */
#include "game/hud/TimePanel.h"

#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedStarSlot.h"
#include "game/hud/TimePanelBonus.h"
#include "game/gui/PopUpWindow.h"
#include "testkit/GameFontWriter.h"
#include "game/screens/Player.h"
#include "game/screens/ScreenHelpers.h"

#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using hudtest::Narrow;

class TimePanelTest : public hudtest::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        player = CreatePlayer();
        game->currentPlayer = player;
        // Under 100 s keeps three stars, and 200 is the band length that the width and tip cases
        // work from.
        Limits(100, 150, 200);
        // loaded works as the running clock here: the ice case clears it to stop the time and
        // expects the panel to set it again.
        level->loaded = true;
    }
    void TearDown() override
    {
        // The panel handle, the current player and the fixture's player are dropped before the
        // base fixture tears the level down.
        panelHandle = Handle<TimePanel>();
        game->currentPlayer = Handle<Player>();
        player = Handle<Player>();
        HudTest::TearDown();
    }

    // Writes level 0's three star times into the hardcore array when hardcore is set, otherwise
    // into the normal one; the other array keeps its values.
    void Limits(float a, float b, float c, bool hardcore = false)
    {
        float* times = hardcore ? game->levels.levels.At(0).hardcoreStarTimes : game->levels.levels.At(0).normalStarTimes;
        times[0] = a;
        times[1] = b;
        times[2] = c;
    }

    // Each call makes a new panel, adds it to the level and keeps its handle until TearDown.
    TimePanel& Panel()
    {
        panelHandle = CreateTimePanel();
        level->AddObject(panelHandle);
        return *panelHandle.Get();
    }

    // Only the kind "lost" is counted, as StarLostEffect objects among the level's objects; any
    // other kind gives 0.
    size_t Count(const char* kind)
    {
        size_t n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += std::string(kind) == "lost" ? dynamic_cast<StarLostEffect*>(level->ObjectAt(i)) != nullptr : 0;
        return n;
    }

    Handle<Player> player;
    Handle<TimePanel> panelHandle;
};

TEST_F(TimePanelTest, StarsByTimeAndMode)
{
    // Hardcore limits 10, 20 and 30, so mode 2 reads other limits than mode 1, which uses the
    // normal 100, 150 and 200.
    Limits(10, 20, 30, true);
    const struct
    {
        int32_t mode;
        float time;
        int32_t stars;
    } cases[] = {{1, 99.9f, 3}, {1, 100.0f, 2}, {1, 149.9f, 2}, {1, 150.0f, 1}, {0, 500.0f, 3},
                 {2, 9.9f, 3},  {2, 10.0f, 2},  {2, 20.0f, 1}};
    // A limit itself costs a star: in mode 1, 99.9 s keeps 3 but 100.0 gives 2 and 150.0 gives 1.
    // Mode 0 gives 3 even at 500 s, and mode 2 drops at 10 and 20.
    for (const auto& c : cases)
    {
        player->SelectedMode = c.mode;
        Handle<TimePanel> panel = CreateTimePanel();
        level->levelTime = c.time;
        EXPECT_EQ(panel->GetStars(), c.stars) << c.mode << " " << c.time;
    }
    player->SelectedMode = 1;
    Handle<TimePanel> panel = CreateTimePanel();
    level->levelTime = 120.0f;
    // Freeze records the time, 120, and what is left of the 200 s band, 200 - 120 = 80.
    panel->Freeze();
    EXPECT_EQ(panel->frozenTime, 120.0f);
    EXPECT_EQ(panel->remainingAtFreeze, 80.0f);
    // Once frozen the stars follow the frozen time: 190 s alone would give 1 star, but the 2 from
    // 120 s are kept.
    level->levelTime = 190.0f;
    EXPECT_EQ(panel->GetStars(), 2);
    // 3725.9 s is 1 h, 2 min and 5.9 s; the fraction is dropped, not rounded up.
    EXPECT_EQ(Narrow(FormatTime(3725.9f)), "01:02:05");
}

TEST_F(TimePanelTest, TwoWarningsThenALostStarThatReturnedTimeBringsBack)
{
    TimePanel& panel = Panel();
    level->levelTime = 79.0f;
    panel.Update(0.017f);
    EXPECT_EQ(panel.warningsPlayed, 0);
    level->levelTime = 80.0f;
    panel.Update(0.017f);
    // A second update at 80 s checks that the warning plays only once.
    panel.Update(0.017f);
    EXPECT_EQ(panel.warningsPlayed, 1);
    level->levelTime = 140.0f;
    panel.Update(0.017f);
    EXPECT_EQ(panel.warningsPlayed, 2);
    panel.Update(0.017f);
    EXPECT_EQ(panel.warningsPlayed, 2);

    // Reaching the first limit hides the third star icon at once, with fade 0, and spawns one
    // StarLostEffect. The next update at 100 s spawns no second one.
    level->levelTime = 100.0f;
    panel.Update(0.017f);
    EXPECT_FALSE(panel.starIcon3->shown);
    EXPECT_EQ(panel.starIcon3->fade, 0.0f);
    EXPECT_EQ(Count("lost"), 1u);
    panel.Update(0.017f);
    EXPECT_EQ(Count("lost"), 1u);

    // 5 % of 200 given back: the sweep lowers the level time below the limit again.
    panel.returnTime = 0.05f * panel.bandLength;
    // The sweep starts at x 0. The loop stops once returnTime is used up, bounded at 200 updates.
    // 100 - 10 leaves 90 s, under the first limit, so the third star shows again.
    panel.greenX = 0.0f;
    for (int i = 0; i < 200 && panel.returnTime > 0.0f; ++i)
        panel.Update(0.017f);
    EXPECT_NEAR(level->levelTime, 90.0f, 0.01f);
    EXPECT_TRUE(panel.starIcon3->shown);
    // Runs until greenGlow holds 99999, bounded at 2000 updates so that the test fails instead of
    // hanging.
    for (int i = 0; i < 2000 && panel.greenGlow != 99999.0f; ++i)
        panel.Update(0.017f);
    EXPECT_EQ(panel.greenGlow, 99999.0f);
    EXPECT_EQ(panel.greenX, 0.0f);
}

TEST_F(TimePanelTest, IceFillsBreaksAndLetsTheClockRun)
{
    TimePanel& panel = Panel();
    level->loaded = false;
    panel.iceActive = true;
    panel.Update(1.0f / 59.0f);
    // The freeze sound starts once for the whole filling.
    const SoundChannel* freeze = panel.freezeChannel.Get();
    ASSERT_NE(freeze, nullptr);
    // 59 updates of 1/59 s make one second and bring coverage to 0.5, so a full fill takes about
    // two seconds.
    for (int i = 1; i < 59; ++i)
    {
        panel.Update(1.0f / 59.0f);
        EXPECT_EQ(panel.freezeChannel.Get(), freeze);
    }
    EXPECT_NEAR(panel.iceOverlay->coverage, 0.5f, 0.01f);
    // 70 more updates, about 1.19 s, pass the two-second mark. Coverage stops at 1 and the freeze
    // channel is released, while the clock stays stopped.
    for (int i = 0; i < 70; ++i)
        panel.Update(1.0f / 59.0f);
    EXPECT_EQ(panel.iceOverlay->coverage, 1.0f);
    EXPECT_EQ(panel.freezeChannel.Get(), nullptr);
    EXPECT_FALSE(level->loaded);
    panel.iceActive = false;
    panel.Update(0.017f);
    EXPECT_EQ(panel.iceBreakTimer, 1.5f);
    // A new freeze during the break fills again from where the ice stands.
    panel.iceActive = true;
    // A zero-length update must not move the coverage, which stays at 1.
    panel.Update(0.0f);
    EXPECT_EQ(panel.iceOverlay->coverage, 1.0f);
    panel.iceActive = false;
    panel.Update(0.0f);
    float t = 0.0f;
    // Measures the time until the clock runs again, bounded at 3 s. It matches the 1.5 s break to
    // within about two updates and leaves no ice.
    while (!level->loaded && t < 3.0f)
    {
        panel.Update(0.017f);
        t += 0.017f;
    }
    EXPECT_NEAR(t, 1.5f, 0.04f);
    EXPECT_EQ(panel.iceOverlay->coverage, 0.0f);
    // Idle, the panel keeps the clock running.
    level->loaded = false;
    panel.Update(0.017f);
    EXPECT_TRUE(level->loaded);
}

TEST_F(TimePanelTest, TheCountUpSendsTheEarnedStarsIntoTheSlots)
{
    for (const int32_t mode : {1, 0})
    {
        player->SelectedMode = mode;
        Handle<LevelCompletedManager> manager = CreateLevelCompletedManager();
        Handle<LevelCompletedDialog> dialog = CreateLevelCompletedDialog(0);
        manager->dialog = dialog;
        // The manager and its dialog are put on the level so that the panel has star slots to send
        // to.
        level->completedManager = manager;
        Handle<TimePanel> panel = CreateTimePanel();
        level->levelTime = mode == 1 ? 120.0f : 50.0f;
        panel->Update(0.017f);
        EXPECT_EQ(panel->GetStars(), mode == 1 ? 2 : 3);
        panel->Freeze();
        std::vector<float> sent;
        float t = 0.0f;
        // 400 updates of 0.017 s cover 6.8 s, past the 4 s count-up; each update that raises
        // starsSent records its time.
        for (int i = 0; i < 400; ++i)
        {
            const int32_t before = panel->starsSent;
            panel->Update(0.017f);
            t += 0.017f;
            if (panel->starsSent != before)
                sent.push_back(t);
        }
        if (mode == 1)
        {
            // Two earned: the two-star icon as the count passes 150, then the last at the end.
            ASSERT_EQ(sent.size(), 2u);
            // The count runs the 80 s left (200 - 120) in 4 s and passes 150 after 30 of them: 30
            // / 80 * 4 = 1.5 s. Each star icon is hidden once its star is sent.
            EXPECT_FALSE(panel->starIcon2->shown);
            EXPECT_FALSE(panel->starIcon1->shown);
            EXPECT_NEAR(sent[0], 30.0f / 80.0f * 4.0f, 0.04f);
            EXPECT_NEAR(sent[1], 4.0f, 0.04f);
        }
        else
        {
            // Three stars over 4 s go at even thirds: 1.33, 2.67 and 4 s.
            ASSERT_GE(sent.size(), 3u);
            EXPECT_NEAR(sent[0], 4.0f / 3.0f, 0.04f);
            EXPECT_NEAR(sent[1], 8.0f / 3.0f, 0.04f);
            EXPECT_NEAR(sent[2], 4.0f, 0.04f);
        }
        level->completedManager = Handle<>();
    }
}

TEST_F(TimePanelTest, TheBandShrinksWithItsSoftEndAndTheGreenSegment)
{
    TimePanel& panel = Panel();
    // Band 100 wide at (50, 20): 75 % left at 50 s of 200.
    const struct
    {
        float time;
        bool running;
        float w, edgeAlpha;
    } cases[] = {{50.0f, true, 75.0f, 0.0f}, {50.5f, false, 74.0f, 191.0f}, {0.0f, true, 100.0f, -1.0f}};
    // At 50 s the band is 100 * 150 / 200 = 75 wide, with an edge box of alpha 0. At 50.5 s, 74.75
    // is drawn as 74, with a 1-wide edge at 124 whose alpha of 191 is about 0.75 * 255. At 0 s the
    // band is full and has no edge box, which edgeAlpha -1 marks.
    for (const auto& c : cases)
    {
        level->levelTime = c.time;
        level->loaded = c.running;
        panel.Draw(*queue);
        // Boxes() takes the boxes drawn since its last call; the fill is at index 1.
        const auto boxes = Boxes();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].x, 50.0f);
        EXPECT_EQ(boxes[1].w, c.w);
        if (c.edgeAlpha >= 0.0f)
        {
            ASSERT_GE(boxes.size(), 3u);
            EXPECT_EQ(boxes[2].x, 50.0f + c.w);
            EXPECT_EQ(boxes[2].w, 1.0f);
            EXPECT_NEAR(float(boxes[2].colour >> 24), c.edgeAlpha, 1.0f);
        }
        else
            EXPECT_EQ(boxes.size(), 2u);
    }
    level->levelTime = 100.0f;
    // At 100 s the fill runs from 50 to 100. The green box starts greenStart past the band's x (50
    // + 20 = 70) and ends with the fill, 30 wide. Its alpha is 0.5 * 255, rounded down to 127.
    panel.greenStart = 20.0f;
    panel.greenX = 40.0f;
    panel.greenGlow = 0.5f;
    panel.Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[3].x, 70.0f);
    EXPECT_EQ(boxes[3].w, 30.0f);
    EXPECT_EQ(boxes[3].colour >> 24, 127u);
}

TEST_F(TimePanelTest, RelaxOnAnEarlyLevelShowsNothingOnEitherPanel)
{
    player->SelectedMode = 0;
    // The tip cases below show that level 41 already opens a tip in relax.
    level->levelNumber = 40;
    const int32_t before = level->objects.Count();
    TimePanel& panel = Panel();
    // The panel is still added as a level object, though it draws nothing.
    EXPECT_EQ(level->objects.Count(), before + 1);
    panel.Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
    Handle<TimePanelBonus> bonus = CreateTimePanelBonus();
    level->AddObject(bonus);
    EXPECT_EQ(level->objects.Count(), before + 2);
    bonus->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
    // Its band is the relax column "time3".
    EXPECT_EQ(bonus->bandLength, 200.0f);
}

TEST_F(TimePanelTest, BonusPanelLengthByMode)
{
    Limits(7, 8, 9, true);
    // Mode 0 takes the third normal limit, mode 1 the first normal one, and mode 2 the first
    // hardcore one (7).
    const std::pair<int32_t, float> cases[] = {{0, 200.0f}, {1, 100.0f}, {2, 7.0f}};
    for (const auto& [mode, length] : cases)
    {
        player->SelectedMode = mode;
        EXPECT_EQ(CreateTimePanelBonus()->bandLength, length) << mode;
    }
}

TEST_F(TimePanelTest, AnEmptyBandStaysFiniteAndEmpty)
{
    // Zero limits make a band of length 0, so any share of it would divide by zero.
    Limits(0, 0, 0);
    TimePanel& panel = Panel();
    level->levelTime = 5.0f;
    panel.returnTime = 3.0f;
    for (int i = 0; i < 5; ++i)
        panel.Update(0.017f);
    EXPECT_TRUE(std::isfinite(panel.starIcon3->x));
    // With no length, the third icon sits half its width left of the first icon's x.
    EXPECT_EQ(panel.starIcon3->x, panel.starIcon1->x - panel.starIcon3->width / 2.0f);
    EXPECT_TRUE(std::isfinite(panel.greenX));
    EXPECT_TRUE(std::isfinite(level->levelTime));
    panel.Draw(*queue);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST(ScreenHelpers, SnapAndEase)
{
    // Halves snap downward (87.5 to 87, -2.5 to -3); other values snap to the nearest whole
    // number.
    const std::pair<float, float> snaps[] = {{87.5f, 87.0f}, {87.75f, 88.0f}, {-2.5f, -3.0f}, {511.51f, 512.0f}};
    for (const auto& [v, s] : snaps)
        EXPECT_EQ(Snap(v), s) << v;
    EXPECT_EQ(EaseInOutSine(0.0f), 0.0f);
    EXPECT_EQ(EaseInOutSine(1.0f), 1.0f);
    // 0.25 gives (1 - cos(pi / 4)) / 2, about 0.1464.
    EXPECT_NEAR(EaseInOutSine(0.25f), 0.1464f, 1e-4);
}
class TimeTipTest : public TimePanelTest
{
protected:
    void SetUp() override
    {
        TimePanelTest::SetUp();
        PutPopUpImages();
        AddImage("data\\images\\gui\\menu_achieve\\star", 0, 0, 14, 14);
        level->levelNumber = 12;
        // A default font whose every character is as wide as its code less 20, to read texts back.
        std::vector<testkit::GameFontSymbol> symbols;
        // Codes 32 to 126 give widths 12 to 106. Since no glyph is 6 wide, TextOf can read 6 as a
        // laid-out space.
        for (int code = 32; code < 127; ++code)
            symbols.push_back({code, code - 20, 20, 0, 0, 0.0f, 0.0f, 0.01f, 1.0f});
        folder.Put("fonts/codes.font", testkit::GameFontXml(127, symbols));
        Put("fonts/codes.png", prestest::SolidPng(256, 32));
        game->defaultFont = FontRef(new FontResource(PoolString("fonts\\codes.font")));
    }

    static std::string TextOf(const TextInfo& item)
    {
        // Icon items, the stars in the rows, read as "*".
        if (item.icon.Get() != nullptr)
            return "*";
        std::string out;
        // The space is laid out 6 wide whatever its record says.
        for (int32_t i = 0; i < item.text->GlyphCount(); ++i)
        {
            const int32_t width = item.text->glyphs.ItemAt(i).symbol.width;
            out += width == 6 ? ' ' : char(width + 20);
        }
        return out;
    }
    // Adds code - 20 for each character. This is the laid-out width only for text without spaces,
    // like the times checked here.
    static float Width(const std::string& text)
    {
        float w = 0.0f;
        for (char c : text)
            w += float(c - 20);
        return w;
    }
    // The row's shown items: their text ("*" for a star) and place.
    struct Item
    {
        std::string text;
        float x, y;
        bool operator==(const Item&) const = default;
    };
    // Only shown items are listed, each with the target of its offsets.
    static std::vector<Item> Row(const PopUpWindow& tip, int32_t r)
    {
        std::vector<Item> out;
        const PopUpRow& row = tip.rows.ItemAt(r);
        for (int32_t i = 0; i < row.Count(); ++i)
            if (const TextInfo& item = *row.ItemAt(i).Get(); item.shown)
                out.push_back({TextOf(item), item.offsetX.target, item.offsetY.target});
        return out;
    }
};

TEST_F(TimeTipTest, TheTipShowsTheTimeLeftToEachStarAndGoesWhenThePointerLeaves)
{
    TimePanel& panel = Panel();
    panel.Update(0.017f);
    EXPECT_EQ(panel.tip.Get(), nullptr);
    panel.OnMouseEnter();
    panel.Update(0.017f);
    auto* tip = dynamic_cast<PopUpWindow*>(panel.tip.Get());
    ASSERT_NE(tip, nullptr);
    // The tip is added to the level as its own object.
    EXPECT_GE(level->objects.IndexOf(panel.tip), 0);
    ASSERT_EQ(tip->rows.Count(), 3);
    // Row 0: the tip text and the mode's name, the pair centred in 200; the first text's left
    // margin centres the two on 100.
    const PopUpRow& mode = tip->rows.ItemAt(0);
    ASSERT_EQ(mode.Count(), 2);
    EXPECT_EQ(TextOf(*mode.ItemAt(0).Get()), "time bar mode tip ");
    EXPECT_EQ(TextOf(*mode.ItemAt(1).Get()), "mode normal");
    // The laid-out widths of the two texts, from which the expected margin and x0 are recomputed.
    const float lead = float(mode.ItemAt(0)->text->width);
    const float name = float(mode.ItemAt(1)->text->width);
    const int32_t margin = mode.ItemAt(0)->margins.left;
    EXPECT_EQ(margin, int32_t(RoundHalfDown(100.0f - (lead + name) / 2.0f)));
    const float x0 = RoundHalfDown((200.0f - (lead + float(margin) + name)) / 2.0f);
    EXPECT_EQ(mode.ItemAt(0)->offsetX.target, x0);
    EXPECT_EQ(mode.ItemAt(1)->offsetX.target, x0 + lead + float(margin));
    EXPECT_EQ(mode.ItemAt(1)->colour.target, (Color{{74, 141, 61, 255}}));
    // Rows 1 and 2 on the middles base + 1.5 and base + 2.5 lines: the stars side by side from 0,
    // the time at the right end.
    const float h = float(mode.ItemAt(0)->text->height);
    // A line is the text height plus 1. A row r lines down has its middle at base + r * line; the
    // 14-high star sits 7 above that middle, and the text half its height above it.
    const float line = h + 1.0f;
    const float base = RoundHalfDown(h / 2.0f);
    auto starTop = [&](float rows) { return RoundHalfDown(base + rows * line - 7.0f); };
    auto textTop = [&](float rows) { return RoundHalfDown(base + rows * line - h / 2.0f); };
    // At 0 s, row 1 counts down to the first limit (100 s, three stars) and row 2 to the second
    // (150 s, two stars). Each time is right-aligned at 200.
    EXPECT_EQ(Row(*tip, 1), (std::vector<Item>{{"*", 0, starTop(1.5f)},
                                               {"*", 14, starTop(1.5f)},
                                               {"*", 28, starTop(1.5f)},
                                               {"00:01:40", 200.0f - Width("00:01:40"), textTop(1.5f)}}));
    EXPECT_EQ(Row(*tip, 2), (std::vector<Item>{{"*", 0, starTop(2.5f)},
                                               {"*", 14, starTop(2.5f)},
                                               {"00:02:30", 200.0f - Width("00:02:30"), textTop(2.5f)}}));
    EXPECT_TRUE(tip->shown);
    // The first placement is immediate.
    EXPECT_EQ(tip->frameX.t, 1.0f);

    // The time runs on in the rows; once limit3 has passed row 1 hides and row 2 moves up.
    level->levelTime = 40.0f;
    panel.Update(0.017f);
    EXPECT_EQ(Row(*tip, 1).back().text, "00:01:00");
    level->levelTime = 100.0f;
    // At 100 s, row 2 takes row 1's place and shows 150 - 100 = 50 s.
    panel.Update(0.017f);
    EXPECT_TRUE(Row(*tip, 1).empty());
    EXPECT_EQ(Row(*tip, 2), (std::vector<Item>{{"*", 0, starTop(1.5f)},
                                               {"*", 14, starTop(1.5f)},
                                               {"00:00:50", 200.0f - Width("00:00:50"), textTop(1.5f)}}));

    // The pointer leaves: the tip fades out and is removed once its opening value is 0.
    panel.OnMouseLeave();
    // kept holds the tip so that its removal from the level can be checked after the panel drops
    // its own handle.
    Handle<> kept = panel.tip;
    int steps = 0;
    while (panel.tip.Get() != nullptr && steps < 100)
    {
        tip->Update(0.017f);
        panel.Update(0.017f);
        ++steps;
    }
    EXPECT_EQ(panel.tip.Get(), nullptr);
    EXPECT_LT(steps, 100);
    EXPECT_EQ(tip->fade, 0.0f);
    EXPECT_LT(level->objects.IndexOf(kept), 0);

    // Frozen: no tip opens.
    panel.Freeze();
    panel.OnMouseEnter();
    panel.Update(0.017f);
    EXPECT_EQ(panel.tip.Get(), nullptr);
}

TEST_F(TimeTipTest, WhichPanelsOpenATipAndWhatTheBonusTipSays)
{
    const struct
    {
        bool bonus;
        int32_t mode;
        int32_t levelNumber;
        bool opens;
        const char* modeName;
    } cases[] = {{false, 0, 40, false, nullptr},       {false, 0, 41, true, nullptr},
                 {false, 2, 12, true, "mode hardcore"}, {true, 0, 40, false, nullptr},
                 {true, 0, 41, true, "mode relax"},     {true, 1, 12, true, "mode normal"}};
    // In relax, level 40 opens no tip on either panel and level 41 does. The main panel names no
    // mode in relax, while the bonus panel names relax and normal. The hardcore limits matter only
    // for mode 2.
    Limits(7, 8, 9, true);
    for (const auto& c : cases)
    {
        player->SelectedMode = c.mode;
        level->levelNumber = c.levelNumber;
        // Time 0, so the bonus row shows the whole band length.
        level->levelTime = 0.0f;
        Handle<TimeBand> band;
        if (c.bonus)
            band = CreateTimePanelBonus();
        else
            band = CreateTimePanel();
        level->AddObject(band);
        band->OnMouseEnter();
        band->Update(0.017f);
        auto* tip = dynamic_cast<PopUpWindow*>(band->tip.Get());
        ASSERT_EQ(tip != nullptr, c.opens) << c.bonus << c.mode << c.levelNumber;
        if (tip == nullptr)
            continue;
        const PopUpRow& mode = tip->rows.ItemAt(0);
        ASSERT_EQ(mode.Count(), c.modeName != nullptr ? 2 : 1);
        if (c.modeName != nullptr)
        {
            EXPECT_EQ(TextOf(*mode.ItemAt(1).Get()), c.modeName);
        }
        else
        {
            // A lone first item is right-aligned at 200.
            EXPECT_EQ(mode.ItemAt(0)->offsetX.target, 200.0f - float(mode.ItemAt(0)->text->width));
        }
        ASSERT_EQ(tip->rows.Count(), c.bonus ? 2 : 3);
        if (!c.bonus)
            continue;
        // The bonus tip: the time left of the band, hidden once it has run out.
        const float length = band->bandLength;
        ASSERT_GT(length, 0.0f);
        EXPECT_EQ(Row(*tip, 1).size(), 2u);
        EXPECT_EQ(Row(*tip, 1)[0].text, "time bar level bonus execute");
        EXPECT_EQ(Narrow(FormatTime(length)), Row(*tip, 1)[1].text);
        // At a time equal to the band length nothing is left, and the row hides.
        level->levelTime = length;
        band->Update(0.017f);
        EXPECT_TRUE(Row(*tip, 1).empty());
    }
}

} // namespace
