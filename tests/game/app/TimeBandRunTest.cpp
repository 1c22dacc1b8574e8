// The time band a player watches and the stars the level's result gives, on level 23, whose rock
// shakes the level before it is won: chosen on the chapter map and won by presses, the marks the
// band still covers as the last goal is met are the stars the result dialog gives and the stars
// that fly into its slots.
#include "GameRunFixture.h"

#include "game/app/VideoMode.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/LevelCompletedStarSlot.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimeStarIcon.h"
#include "game/level/Level.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/Rock.h"
#include "tools/sampledata/SampleLandmarkLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using gamerun::GameRunTest;

constexpr int32_t kRoadWoodsGoal = 9;

class TimeBandRunTest : public GameRunTest
{
protected:
    // The star marks on the band that its drawn part still reaches over: an icon that is on and
    // whose middle lies left of the band's end.
    static int32_t MarksCovered(Game::TimePanel& time)
    {
        const FloatRect band = time.BandRect();
        const float fraction = std::fmax(0.0f, 1.0f - time.ShownTime() / time.bandLength);
        const float end = band.x + float(WideScreenOffset) + std::floor(band.width * fraction);
        int32_t covered = 0;
        for (const Handle<Game::TimeStarIcon>* icon : {&time.starIcon3, &time.starIcon2, &time.starIcon1})
            if ((*icon)->shown && (*icon)->x + (*icon)->width * 0.5f < end)
                ++covered;
        return covered;
    }

    static int32_t FilledSlots(const Game::LevelCompletedDialog& dialog)
    {
        int32_t filled = 0;
        for (int32_t i = 0; i < dialog.starSlots.Count(); ++i)
            if (auto* slot = dynamic_cast<Game::LevelCompletedStarSlot*>(dialog.starSlots.ItemAt(i).Get());
                slot != nullptr && slot->filled != 0)
                ++filled;
        return filled;
    }
};

TEST_F(TimeBandRunTest, OnLevel23TheMarksTheBandCoversAtTheWinAreTheStarsTheResultGives)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kRockLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    auto* time = dynamic_cast<Game::TimePanel*>(Game::CurrentGoalsPanel()->timePanel.Get());
    ASSERT_NE(nullptr, time);
    Game::Rock& rock = *All<Game::Rock>(*level).at(0);
    Game::Bridge* mended = nullptr;
    for (Game::Bridge* b : All<Game::Bridge>(*level))
        if (b->placementRecord != nullptr && std::string(b->placementRecord->tag.CStr()) == "destroy_all")
            mended = b;
    ASSERT_NE(nullptr, mended);
    Game::RoadWoods& heap = *All<Game::RoadWoods>(*level).at(0);

    // The bridge mended brings the rock down in its quake; the heap it uncovers is cleared.
    ClickCentre(*mended);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return rock.triggered; }, 600));
    bool shook = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            shook = shook || level->quakeActive;
            return heap.enabled && !level->inputRestricted;
        },
        1000));
    EXPECT_TRUE(shook);
    EXPECT_EQ(3, MarksCovered(*time));
    ClickCentre(heap);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Goal(kRoadWoodsGoal).GetProgress() == 2; }, 800));
    const int32_t marks = MarksCovered(*time);
    EXPECT_GE(marks, 1);

    // The result gives as many stars as the band showed, and as many fly into its slots.
    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 400));
    Game::LevelCompletedDialog& dialog = *ResultDialog(*level);
    EXPECT_EQ(marks, dialog.stars);
    ASSERT_TRUE(RunUntil([&] { return FilledSlots(dialog) == marks && time->starsSent == marks; }, 300));
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(marks, FilledSlots(dialog));
    EXPECT_EQ(marks, time->starsSent);
    EndTheRun(liveAtStart);
}
} // namespace
