// The sample's skull levels played in the whole game on the sample tree: level 6, where the druid's
// cast at the altar stops the skull's waterfalls, drops its jaw and wets the ground, and level 18,
// where the fragments mend the west and south statues and the cast at the altar starts the sand
// skull, whose full heaps open the ground before the gate and let the workers open it. Each is
// chosen on the chapter map, opened through its briefing and won by presses at screen points: its
// set pieces, then its berry bushes while food is short.
#include "GameRunFixture.h"

#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Altar.h"
#include "game/quests/Fragment.h"
#include "game/quests/Gate.h"
#include "game/quests/Head_Falls.h"
#include "game/quests/Head_Falls2.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SampleSkullLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using gamerun::GameRunTest;

// The goal types the levels' goals panels hold.
constexpr int32_t kGateGoal = 57;
constexpr int32_t kSkullGoal = 82;
constexpr int32_t kFragmentsGoal = 83;
constexpr int32_t kStatuesGoal = 84;

class SkullLevelsRunTest : public GameRunTest
{
protected:
    static bool Started(const Handle<>& effect)
    {
        auto* particles = dynamic_cast<Game::ParticlesObject*>(effect.Get());
        return particles != nullptr && particles->started;
    }

    // The level's opening speech comes a little after it opens and holds the level while it plays.
    void WaitOutTheSpeech(Game::Level& level)
    {
        ASSERT_TRUE(RunUntil([&] { return !All<Game::NPCDialogVarnoke>(level).empty(); }, 40));
        ASSERT_TRUE(RunUntil([&] { return All<Game::NPCDialogVarnoke>(level).empty(); }, 200));
        EXPECT_FALSE(level.paused);
    }

    // A press on the altar sends the druid, whose cast wakes it.
    void CastAtTheAltar(Game::Level& level, Game::Altar& altar)
    {
        ASSERT_EQ(1u, All<Game::Druid>(level).size());
        EXPECT_EQ(0.0f, altar.activation);
        EXPECT_TRUE(altar.NormalSelectable);
        ClickCentre(altar);
        Frame();
        ASSERT_TRUE(RunUntil([&] { return altar.activation > 0.0f; }, 600));
        ASSERT_TRUE(RunUntil([&] { return altar.activation == 1.0f; }, 600));
        EXPECT_TRUE(altar.firstEffect->started);
        EXPECT_EQ(1, Goal(kSkullGoal).GetProgress());
    }

    // A press on the object sends the worker; true once the worker is back home.
    bool SendTheWorker(Game::Level& level, const Game::GameObject& object)
    {
        Game::Worker& worker = *All<Game::Worker>(level).front();
        EXPECT_FALSE(worker.busy);
        ClickCentre(object);
        Frame();
        EXPECT_TRUE(worker.busy);
        return RunUntil([&] { return !worker.busy; }, 800);
    }
};

TEST_F(SkullLevelsRunTest, OnLevel6TheCastAtTheAltarStopsTheSkullsWaterfallsAndDropsItsJaw)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kWaterfallLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    WaitOutTheSpeech(*level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::Head_Falls>(*level).size());
    ASSERT_EQ(1u, All<Game::Altar>(*level).size());
    Game::Head_Falls& skull = *All<Game::Head_Falls>(*level).front();
    Game::Altar& altar = *All<Game::Altar>(*level).front();
    // Both found their pictures, the skull its settings; the water runs and nothing has moved.
    EXPECT_GT(skull.width, 0.0f);
    EXPECT_GT(altar.width, 0.0f);
    EXPECT_NE(nullptr, altar.Info);
    for (Game::Animation* image : {skull.skullImage.Get(), skull.jawImage.Get(), skull.patchImage.Get()})
        EXPECT_NE(nullptr, image->resource.Get());
    EXPECT_GT(skull.jawMoveTime, 0.0f);
    EXPECT_GT(skull.jawOffset.y, 0.0f);
    ASSERT_EQ(3, skull.streams.Count());
    ASSERT_EQ(6, skull.waterfalls.Count());
    for (int32_t k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(Started(skull.streams.ItemAt(k)));
        EXPECT_TRUE(Started(skull.waterfalls.ItemAt(2 * k)));
        EXPECT_FALSE(Started(skull.waterfalls.ItemAt(2 * k + 1)));
    }
    // The skull takes no press: the press on it finds nothing to order.
    EXPECT_FALSE(skull.NormalSelectable);
    EXPECT_TRUE(Blocked(*level, int(skull.x + skull.width / 2), int(skull.y) + 90));
    EXPECT_EQ(1, Goal(kSkullGoal).GetTarget());
    EXPECT_EQ(0, Goal(kSkullGoal).GetProgress());

    CastAtTheAltar(*level, altar);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(skull.altarStarted);

    // The streams stop and each waterfall turns to its ending; the jaw shakes and slides down to
    // rest, and the wet ground fades in whole.
    ASSERT_TRUE(RunUntil([&] { return !Started(skull.streams.ItemAt(0)); }, 100));
    for (int32_t k = 0; k < 3; ++k)
    {
        EXPECT_FALSE(Started(skull.streams.ItemAt(k)));
        EXPECT_FALSE(Started(skull.waterfalls.ItemAt(2 * k)));
        EXPECT_TRUE(Started(skull.waterfalls.ItemAt(2 * k + 1)));
    }
    ASSERT_TRUE(RunUntil([&] { return skull.jawMoveTimer >= skull.jawMoveTime; }, 200));
    ASSERT_TRUE(RunUntil([&] { return skull.patchFadeTimer >= skull.patchFadeTime; }, 200));
    EXPECT_GT(skull.jawDelayTimer, 0.0f);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(Started(skull.waterfalls.ItemAt(1)));

    WinOnTheBushesFood(*level);
    ASSERT_FALSE(HasFatalFailure());
    EndTheRun(liveAtStart);
}

TEST_F(SkullLevelsRunTest, OnLevel18TheStatuesAreMendedAndTheSandSkullsHeapsOpenTheWayToTheGate)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSandSkullLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    WaitOutTheSpeech(*level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::Head_Falls2>(*level).size());
    ASSERT_EQ(1u, All<Game::Altar>(*level).size());
    ASSERT_EQ(1u, All<Game::Gate>(*level).size());
    ASSERT_EQ(4u, All<Game::Statue_18lvl>(*level).size());
    ASSERT_EQ(3u, All<Game::Fragment>(*level).size());
    Game::Head_Falls2& skull = *All<Game::Head_Falls2>(*level).front();
    Game::Altar& altar = *All<Game::Altar>(*level).front();
    Game::Gate& gate = *All<Game::Gate>(*level).front();
    Game::Statue_18lvl* statues[5] = {};
    for (Game::Statue_18lvl* statue : All<Game::Statue_18lvl>(*level))
    {
        ASSERT_TRUE(statue->variant >= 1 && statue->variant <= 4);
        statues[statue->variant] = statue;
        EXPECT_GT(statue->width, 0.0f);
    }
    // Each statue found the picture of each of its stages: west two, south three, north and east one.
    const int32_t stageCounts[5] = {0, 2, 3, 1, 1};
    for (int32_t variant = 1; variant <= 4; ++variant)
    {
        ASSERT_NE(nullptr, statues[variant]);
        ASSERT_EQ(stageCounts[variant], statues[variant]->stages.Count());
        for (int32_t k = 0; k < stageCounts[variant]; ++k)
            EXPECT_NE(nullptr, statues[variant]->StageImage(k)->resource.Get()) << variant << " " << k;
    }
    Game::Statue_18lvl& west = *statues[1];
    Game::Statue_18lvl& south = *statues[2];

    // The north and east statues stand whole; the west and south ones wait for their fragments.
    EXPECT_EQ(1, statues[3]->stage);
    EXPECT_EQ(1, statues[4]->stage);
    EXPECT_FALSE(statues[3]->NormalSelectable);
    EXPECT_FALSE(west.NormalSelectable);
    EXPECT_FALSE(south.NormalSelectable);
    EXPECT_EQ(3, Goal(kFragmentsGoal).GetTarget());
    EXPECT_EQ(2, Goal(kStatuesGoal).GetTarget());
    EXPECT_EQ(1, Goal(kGateGoal).GetTarget());

    // The sand skull: its pictures found, its heaps unseen, the gap before the gate and the closed
    // gate's bar blocked; the gate takes no order.
    for (int32_t i = 0; i < skull.sandImages.Count(); ++i)
    {
        EXPECT_NE(nullptr, dynamic_cast<Game::Animation*>(skull.sandImages.ItemAt(i).Get())->resource.Get());
        EXPECT_EQ(0.0f, skull.sandFill.ItemAt(i));
    }
    const int bandX = sampledata::kSandBandX + 45, bandY = sampledata::kSandBandY + 15;
    const int gateBarX = sampledata::kGateX + 45, gateBarY = sampledata::kGateCellY + 2;
    EXPECT_TRUE(Blocked(*level, bandX, bandY));
    EXPECT_TRUE(Blocked(*level, gateBarX, gateBarY));
    EXPECT_GT(gate.width, 0.0f);
    EXPECT_FALSE(gate.NormalSelectable);

    // The worker brings the three fragments in; then the west statue takes one repair and the south
    // one two, each counting for the statues' goal.
    for (Game::Fragment* fragment : All<Game::Fragment>(*level))
    {
        ASSERT_TRUE(SendTheWorker(*level, *fragment));
        Frame();
    }
    ASSERT_TRUE(RunUntil([&] { return Goal(kFragmentsGoal).IsComplete(); }, 200));
    ASSERT_TRUE(RunUntil([&] { return west.NormalSelectable && south.NormalSelectable; }, 10));
    ASSERT_TRUE(SendTheWorker(*level, west));
    ASSERT_TRUE(RunUntil([&] { return west.stage == 1; }, 100));
    EXPECT_FALSE(west.NormalSelectable);
    EXPECT_EQ(1, Goal(kStatuesGoal).GetProgress());
    ASSERT_TRUE(SendTheWorker(*level, south));
    ASSERT_TRUE(RunUntil([&] { return south.stage == 1 && south.NormalSelectable; }, 100));
    ASSERT_TRUE(SendTheWorker(*level, south));
    ASSERT_TRUE(RunUntil([&] { return south.stage == 2; }, 100));
    EXPECT_EQ(2, Goal(kStatuesGoal).GetProgress());

    // The cast at the altar starts the skull: its jaws slide to rest, its sand pours, the heaps
    // fill one after another and the gap before the gate is open ground.
    CastAtTheAltar(*level, altar);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(skull.altarStarted);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            auto* stream = dynamic_cast<Game::ParticlesObject*>(skull.firstStreams.ItemAt(0).Get());
            return stream->started;
        },
        100));
    ASSERT_TRUE(RunUntil([&] { return skull.sandFill.ItemAt(0) > 0.0f; }, 200));
    EXPECT_EQ(0.0f, skull.sandFill.ItemAt(2));
    EXPECT_TRUE(Blocked(*level, bandX, bandY));
    ASSERT_TRUE(RunUntil([&] { return skull.footprintState == 1; }, 400));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(1.0f, skull.sandFill.ItemAt(i));
    for (int32_t j = 0; j < 3; ++j)
        EXPECT_GE(skull.jawMoveTimes.ItemAt(j).elapsed, skull.jawMoveTimes.ItemAt(j).length);
    EXPECT_FALSE(Blocked(*level, bandX, bandY));
    EXPECT_TRUE(Blocked(*level, gateBarX, gateBarY));

    // The gate now takes the worker's order; opened, its bar is gone and its goal counts.
    ASSERT_TRUE(RunUntil([&] { return gate.NormalSelectable; }, 10));
    ASSERT_TRUE(SendTheWorker(*level, gate));
    ASSERT_TRUE(RunUntil([&] { return gate.openFraction == 1.0f; }, 100));
    EXPECT_EQ(1, gate.footprintState);
    EXPECT_FALSE(Blocked(*level, gateBarX, gateBarY));
    EXPECT_FALSE(gate.NormalSelectable);
    ASSERT_TRUE(RunUntil([&] { return Goal(kGateGoal).GetProgress() == 1; }, 100));
    // Its opening plays once and rests on its last frame.
    const Game::Animation& opening = *gate.middleAnimation.Get();
    ASSERT_GT(opening.resource->FrameCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return opening.frame == opening.resource->FrameCount() - 1; }, 100));
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(opening.resource->FrameCount() - 1, opening.frame);
    // The pours end with both streams stopped.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (const PoolArray<Handle<>>* streams : {&skull.firstStreams, &skull.secondStreams})
                for (int32_t i = 0; i < streams->Count(); ++i)
                    if (Started(streams->ItemAt(i)))
                        return false;
            return true;
        },
        200));

    WinOnTheBushesFood(*level);
    ASSERT_FALSE(HasFatalFailure());
    EndTheRun(liveAtStart);
}
} // namespace
