/*
 * Tests the queue of human figures that walks a level spline. Figures are placed one gap apart
 * ending one gap before the path's end, each with a random look. On each update a figure advances
 * at the queue's speed unless the figure ahead is standing too close. Without figures or without
 * the path, the queue has no figures and updates do nothing. The fixture writes the bonus settings
 * before each placement of kind 191.
 */
#include "game/units/QueueHumans.h"

#include "core/MemoryManager.h"
#include "game/level/ElementQueue.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/Spline.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "testkit/UnitLevelFixture.h"
#include "testkit/PanelCounters.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

class QueueHumansTest : public testkit::UnitLevelTest
{
protected:
    // The level with the panel's resource counters, which map objects with a balance row read.
    Level& LoadWithPanel(int32_t number)
    {
        Level& loaded = LoadLevel(number);
        testkit::AttachCounterPanel(level);
        return loaded;
    }

    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Registers a four-frame animation for each of looks 3 to 5, both modes and five
        // directions, before any test places a queue.
        for (int look = 3; look <= 5; ++look)
            for (const char* mode : {"stand", "run"})
                for (const char* d : {"n", "nw", "w", "sw", "s"})
                    PutFramedAnimation("Data\\Images\\aztek\\aztek" + std::to_string(look) + "\\" + mode + "\\" + d,
                                       {4, 20, 30, 0, 0});
    }

    QueueHumans& Queue(int32_t count, int32_t limmit, int32_t speed)
    {
        // These are shared metadata settings, so each call's count, gap and speed apply to the
        // queue that call places.
        auto& settings = MetadataNative::gMetadata.Level.Level_Bonus_Settings.Queue_Humans;
        settings.CountHumans = count;
        settings.limmit = limmit;
        settings.Speed = speed;
        ObjectEditor* kind = Kind(191);
        return Place(CreateQueueHumans(kind, objects.Placement(kind)), kind, {10, 10, 10, 10});
    }

    static bool Standing(const ElementQueue& figure) { return figure.CurrentSet.Get() == figure.StandSet.Get(); }

    static ElementQueue& Figure(QueueHumans& queue, int32_t i)
    {
        // The figure list holds plain handles, and the cast assumes each one is an ElementQueue.
        return *dynamic_cast<ElementQueue*>(queue.figures.ItemAt(i).Get());
    }
};

TEST_F(QueueHumansTest, FiguresStartSpacedBeforeThePathsEndWithRandomLooks)
{
    LoadWithPanel(27);
    AddSpline("way", {{0, 400}, {1000, 400}});
    const float length = dynamic_cast<LevelMap*>(level->levelMap.Get())->FindSpline(PoolString("way"))->length;
    gMemoryManager->randomSeed = 4242;
    // s replays the memory manager's generator from the same seed: each draw is s*214013+2531011,
    // and a look is (s ^ s>>15) % 3.
    uint32_t s = 4242;
    QueueHumans& queue = Queue(3, 40, 50);
    ASSERT_EQ(queue.figures.Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        s = s * 214013u + 2531011u;
        EXPECT_EQ(Figure(queue, i).Look, int32_t((s ^ (s >> 15)) % 3u)) << i;
        // With a gap of 40 and three figures, figure i sits at length - 120 + 40i; for a length of
        // 1000 that gives 880, 920 and 960.
        EXPECT_FLOAT_EQ(Figure(queue, i).Distance, length - 120.0f + 40.0f * float(i)) << i;
        EXPECT_GE(level->objects.IndexOf(queue.figures.ItemAt(i)), 0);
        // Each figure's making draws twice for each of its eight standing animations.
        for (int k = 0; k < 16; ++k)
            s = s * 214013u + 2531011u;
    }
    EXPECT_FLOAT_EQ(Figure(queue, 2).Distance, length - 40.0f);
    EXPECT_EQ(queue.speed, 50.0f);

    // Without figures, or without the path, the queue does nothing.
    QueueHumans& empty = Queue(0, 40, 50);
    EXPECT_EQ(empty.figures.Count(), 0);
    empty.Update(kStep);
}

TEST_F(QueueHumansTest, AFigureStopsBehindAStandingOneAndRunsAgainPastOneAndAHalfGaps)
{
    LoadWithPanel(27);
    AddSpline("way", {{0, 400}, {1000, 400}});
    QueueHumans& queue = Queue(2, 40, 100);
    ElementQueue& back = Figure(queue, 0);
    ElementQueue& front = Figure(queue, 1);
    front.Distance = 500.0f;
    back.Distance = 470.0f;
    front.CurrentSet = front.StandSet;
    // The figures are 30 apart, less than one gap of 40, and the front one stands, so the back one
    // stays standing.
    queue.Update(0.1f);
    EXPECT_TRUE(Standing(back));
    EXPECT_EQ(back.Distance, 470.0f);
    // The gap opens to exactly 1.5 g: still standing; past it the figure runs again.
    front.Distance = 530.0f;
    front.CurrentSet = front.RunSet;
    queue.Update(0.1f);
    EXPECT_TRUE(Standing(back));
    // The gap is now 531 - 470 = 61, past 1.5 * 40 = 60, so the back figure runs; the next update
    // moves it 100 * 0.1 = 10, to 480.
    front.Distance = 531.0f;
    queue.Update(0.1f);
    EXPECT_FALSE(Standing(back));
    queue.Update(0.1f);
    EXPECT_FLOAT_EQ(back.Distance, 480.0f);

    // The front figure measures its gap to the back figure; a single figure stands for good.
    QueueHumans& single = Queue(1, 40, 100);
    ElementQueue& alone = Figure(single, 0);
    const float start = alone.Distance;
    // With no figure to measure against, one update moves it speed * dt = 10; once set standing,
    // it never moves again.
    single.Update(0.1f);
    EXPECT_FLOAT_EQ(alone.Distance, start + 10.0f);
    alone.CurrentSet = alone.StandSet;
    for (int i = 0; i < 5; ++i)
        single.Update(0.1f);
    EXPECT_TRUE(Standing(alone));
    EXPECT_FLOAT_EQ(alone.Distance, start + 10.0f);
}

TEST_F(QueueHumansTest, WithoutTheWayTheQueueStaysInert)
{
    LoadWithPanel(27);
    // No "way" spline was added here, so no figures are created.
    QueueHumans& queue = Queue(3, 40, 100);
    EXPECT_EQ(queue.figures.Count(), 0);
    queue.Update(kStep);
}
} // namespace
