/*
 * Checks the defaults of a fresh Player and how its level records are indexed: three stats
 * objects, one per mode, each holding 44 level records, where GetLevelStats takes a level number
 * in the selected mode and GetCurrentStats returns the selected mode's stats.
 */
#include "game/screens/Player.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace Game;

class PlayerTest : public ::testing::Test
{
protected:
    // The memory manager is reset before and after each test, so slots left by one test do not
    // carry into the next.
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

TEST_F(PlayerTest, AFreshPlayerHasTheDefaultsAndOnlyLevelOneOpen)
{
    Handle<Player> p = CreatePlayer();
    EXPECT_TRUE(p->Name.IsEmpty());
    EXPECT_EQ(p->SelectedMode, 1);
    EXPECT_TRUE(p->FullScreen);
    EXPECT_TRUE(p->ShowTips);
    EXPECT_FALSE(p->DisableVoices);
    EXPECT_EQ(p->MusicVolume, 0.5f);
    EXPECT_EQ(p->EffectsVolume, 1.0f);
    ASSERT_EQ(p->Stats.Count(), 3);
    for (int mode = 0; mode < 3; ++mode)
    {
        const PlayerStats& s = *p->Stats.At(mode).Get();
        EXPECT_EQ(s.Expirience, 0);
        EXPECT_EQ(s.LastSelectedLevelIndex, 0);
        ASSERT_EQ(s.Levels.Count(), 44);
        for (int n = 0; n < 44; ++n)
        {
            // Level one starts with rating 0, and every other level with -1.
            EXPECT_EQ(s.Levels.At(n)->Rating, n == 0 ? 0 : -1);
            EXPECT_EQ(s.Levels.At(n)->Points, 0);
            EXPECT_EQ(s.Levels.At(n)->Time, 99999.0f);
        }
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(s.ComicsUnlocked.At(c) + s.ComicsFirstShown.At(c), 0);
    }
}

TEST_F(PlayerTest, LevelRecordsByNumberAndMode)
{
    Handle<Player> p = CreatePlayer();
    // Numbers 0 and 1 share a slot; with SelectedMode at 1, number 44 is record 43 of stats 1, so
    // the numbers count from one.
    EXPECT_EQ(p->GetLevelStats(0).Slot(), p->GetLevelStats(1).Slot());
    EXPECT_EQ(p->GetLevelStats(44).Slot(), p->Stats.At(1)->Levels.At(43).Slot());
    // Numbers above 44 or below 0 throw an int.
    EXPECT_THROW(p->GetLevelStats(45), int);
    EXPECT_THROW(p->GetLevelStats(-1), int);

    std::set<int32_t> slots;
    for (int mode = 0; mode < 3; ++mode)
    {
        p->SelectedMode = mode;
        EXPECT_EQ(p->GetCurrentStats().Slot(), p->Stats.At(mode).Slot());
        for (int n = 1; n <= 44; ++n)
            slots.insert(p->GetLevelStats(n).Slot());
    }
    // 3 modes times 44 numbers gives 132 distinct slots, so no record is shared across modes.
    EXPECT_EQ(slots.size(), 3u * 44u);
    p->SelectedMode = 3;
    // Mode 3 lies past the three stats and throws.
    EXPECT_THROW(p->GetCurrentStats(), int);
}
} // namespace
