/*
 * Tests the bonus treasure chest that a stone puts on the level: where it stands, how its single
 * worker step opens it, how many tokens of which kind it spills, and how a spilled token moves and
 * pays. The fixture gives each token kind its own image width, so Spilled can read kinds from
 * widths alone. It also writes the first and later spill ranges into the level's bonus settings,
 * and TearDown clears them together with the chest's static ranges. A chest from MakeChest spills
 * nothing until its step is finished, as Open does, and the static openedCount decides which range
 * that chest draws from.
 */
#include "core/MemoryManager.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/TreasureBonusChest.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class TreasureBonusChestTest : public settest::SceneTest
{
public:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The chest picture is 20 x 16, so the sparkle at 320, 228 in the first test is the centre
        // of a chest whose corner is 310, 220.
        AddImage("data\\images\\objects\\chests\\normal_chest", 0, 0, 20, 16);
        int32_t width = 10;
        // Widths run from food 10 to water 14, one per kind, which is what lets Spilled name kinds
        // by width.
        for (const char* token : {"food", "wood", "stone", "silver", "water"})
            AddImage(std::string("data\\images\\objects\\questitems\\") + token + "_token", 0, 0, float(width++), 10);
        Row("treasure chest normal", 1, 2.0f, 0, 0, 0);
        AddMainBuilding(false);
        // The ranges come with the level's bonus settings.
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        // By default the first chest spills exactly 2 tokens and later ones exactly 3; a test that
        // needs other counts calls SetRanges again before it opens a chest.
        SetRanges({2, 2}, {3, 3});
    }

    void TearDown() override
    {
        MetadataNative::gMetadata.Level.Reset();
        // The ranges are static members of TreasureBonusChest, so they must be cleared here or
        // they would carry into the next test.
        TreasureBonusChest::firstRange = {};
        TreasureBonusChest::secondRange = {};
        SceneTest::TearDown();
    }

    // The level's treasure ranges: (min, max) of the first chest and of the later ones.
    static void SetRanges(std::pair<int32_t, int32_t> first, std::pair<int32_t, int32_t> second)
    {
        MetadataNative::Level_Bonus_Treasure& t = MetadataNative::gMetadata.Level.Level_Bonus_Settings.Level_Bonus_Treasure;
        t.Level_Bonus_Limmit1.Min = first.first;
        t.Level_Bonus_Limmit1.Max = first.second;
        t.Level_Bonus_Limmit2.Min = second.first;
        t.Level_Bonus_Limmit2.Max = second.second;
    }

    // A bonus chest placed and put on the level as a stone does it.
    TreasureBonusChest& MakeChest()
    {
        // The editor is kept in placements so the record the chest points at lives as long as the
        // test does.
        placements.push_back(std::make_unique<GameObjectEditor>());
        placements.back()->x = 10;
        placements.back()->y = 20;
        Handle<TreasureBonusChest> chest = CreateTreasureBonusChest(nullptr, placements.back().get());
        // Place adds the placement's 10, 20 to the point given, which puts the chest at 310, 220.
        chest->Place(300, 200);
        level->AddObject(chest);
        return *chest.Get();
    }

    // Opens the chest through its order; the step that opened it.
    Task& Open(TreasureBonusChest& chest)
    {
        // StartAction appends one job, so counting the jobs beforehand picks out that new job even
        // when others are already queued.
        const int32_t before = Workers().jobs.Count();
        chest.StartAction();
        Task& step = StepOf(*dynamic_cast<GlobalTask*>(Workers().jobs.ItemAt(before).Get()), 0, 0);
        Finish(step);
        return step;
    }

    // The widths of the tokens on the level, in order, with their delays.
    std::vector<std::pair<float, float>> Spilled()
    {
        std::vector<std::pair<float, float>> out;
        for (Treasure* token : TokensOf<Treasure>())
            out.push_back({token->width, token->delay});
        return out;
    }
};

TEST_F(TreasureBonusChestTest, AChestIsOfTheSharedKindAndStandsAtItsOffset)
{
    TreasureBonusChest& chest = MakeChest();
    EXPECT_EQ(chest.editorRecord->GetTypeId(), 193);
    EXPECT_EQ(chest.editorRecord->variant, 1);
    EXPECT_EQ(chest.placementRecord->prototype, chest.editorRecord);
    EXPECT_EQ(chest.Info, game->objects.FindRow("treasure chest normal"));
    EXPECT_EQ(chest.x, 310.0f);
    EXPECT_EQ(chest.y, 220.0f);
    EXPECT_EQ(chest.width, 20.0f);
    // It waits for its stone.
    Step();
    EXPECT_FALSE(chest.NormalSelectable);
    EXPECT_FALSE(chest.hittable);
    EXPECT_EQ(chest.sparkles->offsetX, 320.0f);
    EXPECT_EQ(chest.sparkles->offsetY, 228.0f);
    const std::vector<Box> drawn = DrawOf(chest);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].x, 310.0f);
    EXPECT_EQ(drawn[0].y, 220.0f);
    EXPECT_EQ(Alpha(drawn[0]), 255u);
}

TEST_F(TreasureBonusChestTest, OpeningIsOneWorkerStepThatTheBonusDoesNotShorten)
{
    TreasureBonusChest& chest = MakeChest();
    chest.StartAction();
    GlobalTask& job = QueuedJob(Workers());
    ASSERT_EQ(dynamic_cast<Task*>(job.workTasks.ItemAt(0).Get())->subTasks.Count(), 1);
    Task& step = StepOf(job, 0, 0);
    EXPECT_EQ(Name(step), "action");
    EXPECT_EQ(step.workFlag, 0);
    chest.NormalSelectable = true;
    step.onStart.Invoke(Handle<>::FromIndex(step.ownHandle));
    EXPECT_FALSE(chest.NormalSelectable);
    Progress(step, 1.0f);
    // One unit of progress leaves the chest half open; only finishing the step brings it to 1.
    EXPECT_EQ(chest.openProgress, 0.5f);
    Finish(step);
    EXPECT_EQ(chest.openProgress, 1.0f);
    EXPECT_EQ(chest.WorkTimer, -1.0f);
    EXPECT_EQ(chest.footprintState, 1);
    EXPECT_FALSE(chest.blocking);
    EXPECT_FALSE(chest.sparkles->started);
}

TEST_F(TreasureBonusChestTest, EachChestSpillsByHowManyWereOpenedBeforeIt)
{
    // Token widths: food 10, wood 11, stone 12, silver 13.
    struct Case
    {
        std::vector<std::pair<float, float>> spill;
    };
    const std::vector<Case> cases = {
        {{{10, 0.0f}, {10, 0.0f}}},
        {{{13, 0.3f}, {13, 0.3f}, {13, 0.3f}}},
        // The second range's top shared out: all wood, no stone when the draw is the top.
        {{{11, 0.1f}, {11, 0.1f}, {11, 0.1f}}},
        {{}},
    };
    std::vector<TreasureBonusChest*> chests;
    for (size_t i = 0; i < cases.size(); ++i)
        chests.push_back(&MakeChest());
    // openedCount picks the range: at 0 the chest uses the first range, and after that the second.
    // It rises by one for each opened chest, including the last one here, which spills nothing.
    EXPECT_EQ(TreasureBonusChest::openedCount, 0);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Tokens left by earlier openings are removed so that Spilled shows only this chest's
        // tokens.
        for (Treasure* token : TokensOf<Treasure>())
            level->RemoveObject(Handle<>::FromIndex(token->ownHandle));
        Open(*chests[i]);
        EXPECT_EQ(Spilled(), cases[i].spill) << i;
    }
    EXPECT_EQ(TreasureBonusChest::openedCount, 4);

    // A wood draw below the top leaves the rest to stone.
    SetRanges({2, 2}, {1, 3});
    TreasureBonusChest& third = MakeChest();
    // Counted as having two chests opened before it, this chest draws from the second range, which
    // is now 1 to 3.
    TreasureBonusChest::openedCount = 2;
    gMemoryManager->randomSeed = 7u;
    const int32_t wood = RandomInt(1, 3);
    // The seed is reset so the chest's own draw repeats the value just taken. For example, a draw
    // of 2 expects two wood tokens at 0.1 and one stone token at 0.2.
    gMemoryManager->randomSeed = 7u;
    for (Treasure* token : TokensOf<Treasure>())
        level->RemoveObject(Handle<>::FromIndex(token->ownHandle));
    Open(third);
    std::vector<std::pair<float, float>> expected(size_t(wood), {11.0f, 0.1f});
    expected.insert(expected.end(), size_t(3 - wood), {12.0f, 0.2f});
    EXPECT_EQ(Spilled(), expected);
}

TEST_F(TreasureBonusChestTest, ATokenWaitsArcsBouncesTwiceAndPaysItsAmountWhenClicked)
{
    SetRanges({2, 2}, {1, 1});
    TreasureBonusChest& chest = MakeChest();
    // With one chest counted as opened, this chest uses the second range, 1..1, and spills a
    // single silver token.
    TreasureBonusChest::openedCount = 1;
    Open(chest);
    const std::vector<TreasureSilver*> tokens = TokensOf<TreasureSilver>();
    ASSERT_EQ(tokens.size(), 1u);
    TreasureSilver& token = *tokens[0];
    // Centred on the chest's anchor: its centre, the kind having the default hot spot.
    EXPECT_FLOAT_EQ(token.x + token.width / 2.0f, chest.x + chest.width / 2.0f);
    EXPECT_FLOAT_EQ(token.y + token.height / 2.0f, chest.y + chest.height / 2.0f);
    EXPECT_EQ(token.amount, 3);
    // It takes presses once it shows.
    EXPECT_FALSE(token.hittable);
    EXPECT_EQ(token.layer, 2);
    EXPECT_GE(token.landingOffset, -75.0f);
    EXPECT_LE(token.landingOffset, 75.0f);
    EXPECT_GE(token.sideSpeed, -6.0f);
    EXPECT_LE(token.sideSpeed, 6.0f);

    // Still and invisible through its delay.
    const float startY = token.y;
    // Silver waits 0.3 s, so after the first 0.2 s it has not moved; the second 0.2 s carries it
    // past the delay.
    token.Update(0.2f);
    EXPECT_EQ(token.y, startY);
    EXPECT_EQ(token.alpha, 0.0f);
    EXPECT_FALSE(token.hittable);
    token.Update(0.2f);
    token.Update(kStep);
    EXPECT_GT(token.alpha, 0.0f);
    EXPECT_TRUE(token.hittable);
    int32_t steps = 0;
    // The loop is capped at 2000 steps so a token that never bounces fails the test rather than
    // hanging it.
    while (token.bounces < 2 && steps++ < 2000)
        token.Update(kStep);
    EXPECT_EQ(token.bounces, 2);
    // The rise halves at each bounce, going from 140 to 70 to 35.
    EXPECT_EQ(token.riseSpeed, 35.0f);
    EXPECT_EQ(token.alpha, 1.0f);
    // 400 more steps let the last arc settle, and one further step must not move the token.
    for (int32_t i = 0; i < 400; ++i)
        token.Update(kStep);
    const float restY = token.y;
    token.Update(kStep);
    EXPECT_EQ(token.y, restY);

    // Silver starts at 5 and the token's amount of 3 brings it to 8.
    SetCounter(Level::SilverCounter, 5);
    const Handle<> kept = Handle<>::FromIndex(token.ownHandle);
    token.OnMouseDown(FloatPoint{0, 0}, 0);
    EXPECT_FALSE(token.hittable);
    EXPECT_EQ(Amount(Level::SilverCounter), 8);
    // It fades out and leaves the screen.
    for (int32_t i = 0; i < 20; ++i)
        token.Update(kStep);
    // The handle is kept from before the press, since the token is checked after it has left the
    // level.
    EXPECT_FALSE(Listed(kept));
}
} // namespace
