/*
 * Tests the bonus bar, whose clock fills toward the level's bar length and makes each bonus
 * available once the time reaches its cost. The fixture registers the bar images, a player and the
 * level metadata. Make sets the length, sizes the full image by the bonus count and builds the bar
 * from speed bonuses. The tests trace the fill in pixels, the slide back when a bonus starts or
 * the level time resets, pausing, and bars with no bonuses or no length.
 */
#include "game/hud/BonusBar.h"

#include "game/gui/LoadButton.h"
#include "game/metadata/views/LevelViews.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"

#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace Game;

class BonusBarTest : public hudtest::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        const std::string folder = "data\\images\\gui\\progress_bar\\bonus_bar\\";
        AddImage(folder + "progress_bar_side_empty", 0, 0, 6, 20);
        AddImage(folder + "progress_bar_side_full", 0, 0, 6, 20);
        AddImage(folder + "progress_bar_shine", 0, 0, 8, 20);
        AddImage(folder + "progress_bar_empty", 0, 0, 240, 20);
        player = CreatePlayer();
        game->currentPlayer = player;
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
    }
    void TearDown() override
    {
        bar = Handle<BonusBar>();
        bonuses.Clear();
        level->metadata = Handle<>();
        game->currentPlayer = Handle<Player>();
        player = Handle<Player>();
        HudTest::TearDown();
    }

    // A bar of length T (normal mode) with bonuses at the offsets, each button 50 wide, and a full
    // image as wide as the time part plus one 40-pixel slot per bonus.
    BonusBar& Make(int32_t length, std::vector<float> offsets, float timePart = 200.0f)
    {
        // The bar length comes from this global metadata field, so each Make overwrites it.
        MetadataNative::gMetadata.Level.BonusBarMaxTime = length;
        AddImage("data\\images\\gui\\progress_bar\\bonus_bar\\progress_bar_full", 0, 0,
                 timePart + 40.0f * float(offsets.size()), 20);
        for (float offset : offsets)
        {
            Handle<SpeedBonus> bonus = CreateSpeedBonus();
            bonus->barCost = offset;
            bonuses.Append(bonus);
        }
        bar = CreateBonusBar(bonuses);
        return *bar.Get();
    }

    // The stored handles are untyped, so the cast goes through GameObject to reach Bonus.
    Bonus& BonusAt(int32_t i) { return *static_cast<Bonus*>(static_cast<GameObject*>(bonuses.At(i).Get())); }

    Handle<Player> player;
    PoolArray<Handle<>> bonuses;
    Handle<BonusBar> bar;
};

TEST_F(BonusBarTest, ABonusBecomesAvailableWhenTheFillReachesIt)
{
    BonusBar& b = Make(120, {60.0f});
    EXPECT_EQ(b.SlotWidth(), 40.0f);
    EXPECT_EQ(b.InnerWidth(), 200.0f);
    EXPECT_EQ(b.layer, 100);
    EXPECT_EQ(b.x, 311.0f);
    EXPECT_EQ(b.y, 725.0f);
    // The icon overlaps its slot by 5 on the left: bar x + inset 6 + 100 - 5.
    EXPECT_EQ(BonusAt(0).button->x, 311.0f + 6.0f + 100.0f - 5.0f);
    for (int i = 0; i < 59; ++i)
        b.Update(1.0f);
    EXPECT_FALSE(BonusAt(0).available);
    // The progress value is a fraction of the 240-wide empty image: 59 of 120 seconds is about
    // 98.3 pixels of the 200-pixel time part.
    EXPECT_NEAR(b.progressBar->value * 240.0f, 59.0f / 120.0f * 200.0f, 1e-3);
    b.Update(1.0f);
    EXPECT_TRUE(BonusAt(0).available);
    // At 60 s the fill is 100 pixels of time plus the bonus's 40-pixel slot, 140 of 240.
    EXPECT_NEAR(b.progressBar->value * 240.0f, 140.0f, 1e-3);
    for (int i = 0; i < 100; ++i)
        b.Update(1.0f);
    EXPECT_EQ(b.time, 120.0f);
    EXPECT_EQ(b.progressBar->value, 1.0f);
}

TEST_F(BonusBarTest, StartingABonusSlidesTheTimeBackByItsOffset)
{
    BonusBar& b = Make(120, {40.0f, 80.0f});
    for (int i = 0; i < 100; ++i)
        b.Update(1.0f);
    ASSERT_TRUE(BonusAt(0).available && BonusAt(1).available);
    BonusAt(0).active = true;
    BonusBar::OnBonusStarted(&b, bonuses.At(0));
    // After 100 s, starting the bonus that costs 40 aims the time at 100 - 40 = 60, with -40 still
    // to slide.
    EXPECT_EQ(b.slideTarget, 60.0f);
    EXPECT_EQ(b.slideRemaining, -40.0f);
    float lowest = b.time;
    bool offSeen = false;
    bool backOn = false;
    for (int i = 0; i < 3000; ++i)
    {
        b.Update(0.017f);
        lowest = std::min(lowest, b.time);
        // While the slide pulls the time under the second bonus's cost of 80, that bonus must be
        // unavailable, and it must come back once the clock passes 80 again.
        if (b.time < 80.0f)
        {
            EXPECT_FALSE(BonusAt(1).available);
            offSeen = true;
        }
        else if (offSeen && BonusAt(1).available)
            backOn = true;
    }
    EXPECT_TRUE(offSeen);
    EXPECT_TRUE(backOn);
    // The slide's steps add up to the offset; the clock ran on meanwhile.
    EXPECT_LT(lowest, 80.0f);
    EXPECT_GT(lowest, 60.0f);
}

TEST_F(BonusBarTest, ResetFillsTheBarAndPauseStopsOnlyTheClock)
{
    BonusBar& b = Make(100, {50.0f, 90.0f}, 300.0f);
    for (int i = 0; i < 10; ++i)
        b.Update(1.0f);
    b.ResetToLevelTime();
    // Reset aims at the full length of 100, and after 10 s there are 90 still to add.
    EXPECT_EQ(b.slideTarget, 100.0f);
    EXPECT_EQ(b.slideRemaining, 90.0f);
    level->timeStopped = true;
    const float before = b.time;
    b.Update(0.017f);
    // Even with the level time stopped, the slide still moves the time.
    EXPECT_GT(b.time, before);
    for (int i = 0; i < 2000; ++i)
        b.Update(0.017f);
    EXPECT_NEAR(b.time, 100.0f, 0.01f);
    EXPECT_TRUE(BonusAt(0).available && BonusAt(1).available);
    // Paused and still: the time stands.
    b.Update(1.0f);
    const float still = b.time;
    b.Update(1.0f);
    EXPECT_EQ(b.time, still);
    // Stopped, the bar changes nothing.
    level->timeStopped = false;
    // With active cleared, neither the clock nor the slide moves the time.
    b.active = 0;
    b.time = 5.0f;
    b.Update(1.0f);
    EXPECT_EQ(b.time, 5.0f);
}

TEST_F(BonusBarTest, WithoutBonusesTheBarIsHiddenAndRuns)
{
    BonusBar& b = Make(60, {});
    // With no bonuses the slot width is 10 instead of 40.
    EXPECT_EQ(b.SlotWidth(), 10.0f);
    EXPECT_FALSE(b.progressBar->shown);
    b.Update(2.0f);
    EXPECT_EQ(b.time, 2.0f);
}

TEST_F(BonusBarTest, ABarWithoutLengthStaysEmpty)
{
    BonusBar& b = Make(0, {0.0f, 10.0f});
    for (int i = 0; i < 20; ++i)
        b.Update(1.0f);
    EXPECT_EQ(b.time, 0.0f);
    EXPECT_EQ(b.progressBar->value, 0.0f);
    EXPECT_FALSE(BonusAt(0).available);
    EXPECT_FALSE(BonusAt(1).available);
    // The button position must stay finite even with a zero length.
    EXPECT_TRUE(std::isfinite(BonusAt(1).button->x));
    // A mode outside the three: no length either.
    player->SelectedMode = 7;
    EXPECT_EQ(b.BarLength(), 0.0f);
}
} // namespace
