/*
 * Exercises slider stones made through the level's own create-object path. Each stone builds a key
 * and a bonus chest at its centre. Stones react only once goal 114 has progress, and at most three
 * can be ordered at once. A finished order fades the key in, counts goal 115, slides the stone up
 * by its height and only then opens the chest. The fixture registers the five stone pictures at
 * widths 40 to 44, so a width names the variant, plus the key and chest pictures, the balance row
 * and both goals. MakeStone keeps each editor alive in kinds for the whole test.
 */
#include "core/MemoryManager.h"
#include "game/ambience/AdditionObves.h"
#include "game/hud/GoalItem.h"
#include "game/quests/SliderObject.h"
#include "game/quests/TreasureBonusChest.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

constexpr float kStoneHeight = 60.0f;

class SliderObjectTest : public settest::SceneTest
{
public:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Width 40 + v lets a test read the variant back from stone.width.
        for (int32_t v = 0; v < 5; ++v)
            AddImage("data\\images\\levels\\level_42\\sliderrockstone_" + std::to_string(v), 0, 0, 40.0f + v,
                     kStoneHeight);
        AddImage("data\\images\\levels\\level_42\\masgic_stone", 0, 0, 12, 12);
        AddImage("data\\images\\objects\\chests\\normal_chest", 0, 0, 20, 16);
        Row("open_great_wall", 1, 2.0f, 0, 0, 0);
        Goal(114, 1);
        Goal(115, 3);
        AddMainBuilding(false);
    }

    SliderObject& MakeStone(int32_t variant, int32_t x = 100)
    {
        kinds.push_back(std::make_unique<SliderObjectEditor>());
        kinds.back()->variant = variant;
        return Make<SliderObject>(*kinds.back(), x, 200);
    }

    // Adds one progress to goal 114 and then calls LandTokens; stones stay unclickable until this
    // runs.
    void FindStone()
    {
        Item(114).AddProgressFrom(1, Handle<>());
        LandTokens();
    }

    // A stone or chest reacts to the player only when all three flags are set.
    static bool Clickable(const MapObject& o) { return o.NormalSelectable && o.hittable && o.glowOnHover; }

    // The first worker's "action" step of the stone's order.
    Task& Order(SliderObject& stone)
    {
        // The job count is read before StartAction, so the new job sits at that index; StepOf(...,
        // 0, 0) then picks the first worker's first step.
        const int32_t before = Workers().jobs.Count();
        stone.StartAction();
        return StepOf(*dynamic_cast<GlobalTask*>(Workers().jobs.ItemAt(before).Get()), 0, 0);
    }

    std::vector<std::unique_ptr<SliderObjectEditor>> kinds;
};

TEST_F(SliderObjectTest, AStoneBuildsItsKeyAndChestAtItsCentre)
{
    // A variant outside 0..4 is the first stone.
    for (const int32_t variant : {0, 3, 9, -1})
    {
        SliderObject& stone = MakeStone(variant, 101);
        // Variants 9 and -1 fall back to 0, so their width is 40 and their key and chest records
        // use suffix 0.
        const int32_t expected = variant >= 0 && variant <= 4 ? variant : 0;
        EXPECT_EQ(stone.variant, expected);
        EXPECT_EQ(stone.width, 40.0f + float(expected)) << variant;
        EXPECT_EQ(stone.Info, game->objects.FindRow("open_great_wall"));
        ASSERT_NE(stone.key.Get(), nullptr);
        ASSERT_NE(stone.chest.Get(), nullptr);
        EXPECT_EQ(stone.key->alpha, 0.0f);
        EXPECT_EQ(stone.key->placementRecord,
                  GetGameObjectEditor(PoolString(("level_42//stone0_key" + std::to_string(expected)).c_str())));
        EXPECT_EQ(stone.chest->placementRecord,
                  GetGameObjectEditor(PoolString(("Objects\\Chests\\BonusChest" + std::to_string(expected)).c_str())));
        // Truncated centre of (101, 200, 40 + v, 60); the empty chest record stands at (0, 0).
        EXPECT_EQ(stone.chest->offsetX, int32_t(101.0f + (40.0f + float(expected)) / 2.0f)) << variant;
        // 200 + 60 / 2 = 230.
        EXPECT_EQ(stone.chest->offsetY, 230);
        EXPECT_EQ(stone.chest->x, float(stone.chest->offsetX));
        EXPECT_FALSE(Clickable(*stone.chest.Get()));
        EXPECT_TRUE(Listed(stone.key));
        EXPECT_TRUE(Listed(stone.chest));
        // One update is needed before the checks below: it sets the draw order (key 100 above the
        // stone, chest 1 below) and moves the key to the stone's centre.
        stone.Update(kStep);
        EXPECT_FLOAT_EQ(stone.key->DrawOrderKey(), stone.DrawOrderKey() + 100.0f);
        EXPECT_FLOAT_EQ(stone.chest->DrawOrderKey(), stone.DrawOrderKey() - 1.0f);
        EXPECT_EQ(stone.key->offsetX, stone.CentreX());
        EXPECT_EQ(stone.key->offsetY, stone.CentreY());
    }
    // Detach skips what its screen no longer lists.
    const Handle<SliderObject> stone = Handle<SliderObject>::FromIndex(MakeStone(1).ownHandle);
    level->RemoveObject(stone->key);
    level->RemoveObject(stone);
    EXPECT_FALSE(Listed(stone->chest));
}

TEST_F(SliderObjectTest, StonesWaitForTheFoundStoneAndAtMostThreeAreOrdered)
{
    std::vector<SliderObject*> stones;
    for (int32_t v = 0; v < 5; ++v)
        stones.push_back(&MakeStone(v, 100 + 50 * v));
    // orderedStones is a static count shared by all stones; making stones leaves it at zero.
    EXPECT_EQ(SliderObject::orderedStones, 0);
    Step();
    for (SliderObject* stone : stones)
        EXPECT_FALSE(Clickable(*stone));
    FindStone();
    Step();
    for (SliderObject* stone : stones)
        EXPECT_TRUE(Clickable(*stone));

    // Three orders reach the limit, so after the next step the two idle stones lose their flags.
    for (int32_t i = 0; i < 3; ++i)
        Order(*stones[i]);
    EXPECT_EQ(SliderObject::orderedStones, 3);
    Step();
    // The ordered ones keep their flags; the idle two stop reacting.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Clickable(*stones[i]), i < 3) << i;

    // A right click on an order still waiting cancels it: the others react again.
    stones[1]->OnMouseDown(FloatPoint{0, 0}, -1);
    // Cancelling sets the work timer back to -1 and frees one of the three places.
    EXPECT_EQ(stones[1]->WorkTimer, -1.0f);
    EXPECT_EQ(SliderObject::orderedStones, 2);
    Step();
    for (SliderObject* stone : stones)
        EXPECT_TRUE(Clickable(*stone));
    // A new stone resets the count.
    MakeStone(0);
    EXPECT_EQ(SliderObject::orderedStones, 0);
}

TEST_F(SliderObjectTest, APushedStoneShowsItsKeyCountsThenSlidesAndOpensItsChest)
{
    SliderObject& stone = MakeStone(2);
    FindStone();
    Step();
    const std::vector<float> bounds{stone.x, stone.y, stone.width, stone.height};
    Task& step = Order(stone);
    EXPECT_EQ(Name(step), "action");
    // The start callback is invoked directly instead of walking a worker there; from then on the
    // stone cannot be selected.
    step.onStart.Invoke(Handle<>::FromIndex(step.ownHandle));
    EXPECT_FALSE(stone.NormalSelectable);
    // Step progress 0.5 reads as 0.25 on both the work timer and the key's alpha.
    Progress(step, 0.5f);
    EXPECT_EQ(stone.WorkTimer, 0.25f);
    EXPECT_EQ(stone.key->alpha, 0.25f);
    Finish(step);
    EXPECT_EQ(stone.key->alpha, 1.0f);
    EXPECT_EQ(stone.WorkTimer, -1.0f);
    // The goal counts before the stone moves.
    EXPECT_EQ(Item(115).counter, 1);
    EXPECT_TRUE(stone.sliding);
    EXPECT_EQ(stone.offsetY, 0.0f);

    // 10 px a second up to half the height (30 px): 3 s of 0.1 s steps.
    for (int32_t i = 0; i < 29; ++i)
        stone.Update(0.1f);
    // After 29 updates of 0.1 s the stone has risen 29 px and is still sliding, and the chest
    // stays closed.
    EXPECT_NEAR(stone.offsetY, 29.0f, 1e-3f);
    EXPECT_TRUE(stone.sliding);
    EXPECT_FALSE(Clickable(*stone.chest.Get()));
    // Two more updates end the slide: the offset and slideDistance stand at the full 60 px height,
    // and the footprint switches to state 1.
    stone.Update(0.1f);
    stone.Update(0.1f);
    EXPECT_FALSE(stone.sliding);
    EXPECT_EQ(stone.offsetY, kStoneHeight);
    EXPECT_EQ(stone.slideDistance, kStoneHeight);
    EXPECT_EQ(stone.footprintState, 1);
    // Only now the chest opens; the stone is done for good.
    EXPECT_TRUE(Clickable(*stone.chest.Get()));
    Step();
    EXPECT_FALSE(Clickable(stone));
    // The bounds ignore the slide.
    stone.UpdateBounds();
    EXPECT_EQ((std::vector<float>{stone.x, stone.y, stone.width, stone.height}), bounds);
    // It stands a whole height above its place.
    const std::vector<Box> drawn = DrawOf(stone);
    ASSERT_EQ(drawn.size(), 1u);
    // 200 - 60 = 140: the stone is drawn a full height above its place.
    EXPECT_EQ(drawn[0].y, 200.0f - kStoneHeight);
}

TEST_F(SliderObjectTest, EachDrawnFrameWhileSlidingShakesWithTwoGeneratorSteps)
{
    SliderObject& stone = MakeStone(0);
    stone.sliding = true;
    stone.offsetY = 12.0f;
    for (const uint32_t seed : {1u, 77u, 123456u})
    {
        // For each seed the test replays two generator steps (s = s * 214013 + 2531011, high 16
        // bits over 65535). The first moves y by up to 1 px either way, the second moves x by up
        // to 5 px, and the seed must be left exactly two steps on.
        gMemoryManager->randomSeed = seed;
        uint32_t s = seed * 214013u + 2531011u;
        const float r1 = float(s >> 16) / 65535.0f;
        s = s * 214013u + 2531011u;
        const float r2 = float(s >> 16) / 65535.0f;
        const std::vector<Box> drawn = DrawOf(stone);
        ASSERT_EQ(drawn.size(), 1u);
        // Expected y: 200 minus the 12 px offset, plus r1 * 2 - 1.
        EXPECT_FLOAT_EQ(drawn[0].y, 200.0f - 12.0f + r1 * 2.0f - 1.0f) << seed;
        EXPECT_FLOAT_EQ(drawn[0].x, 100.0f + r2 * 10.0f - 5.0f) << seed;
        EXPECT_EQ(gMemoryManager->randomSeed, s) << seed;
    }
    // At rest the stone draws without touching the generator.
    stone.sliding = false;
    gMemoryManager->randomSeed = 5u;
    DrawOf(stone);
    EXPECT_EQ(gMemoryManager->randomSeed, 5u);
}
} // namespace
