// Road woods on a level: the looks of every variant and their orders, the shadow, the stone heaps
// that the quake of level 23 brings down and the fractures that open in the quake of level 24
// once every worker is home.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "game/level/ObjectSelection.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadWoods.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Human.h"

namespace
{
using namespace roadtest;

std::vector<const char*> WoodsRows()
{
    std::vector<const char*> rows = {"road ice"};
    for (const RoadWoods::WoodsLook& look : RoadWoods::kLooks)
        rows.push_back(look.row);
    return rows;
}

std::vector<const char*> WoodsPictures()
{
    std::vector<const char*> names = {RoadIce::kLook.image};
    for (const RoadWoods::WoodsLook& look : RoadWoods::kLooks)
        for (const char* name : {look.image, look.snow, look.shadow})
            names.push_back(name);
    return names;
}

class RoadWoodsTest : public RoadObstacleLevelTest
{
protected:
    // The pictures are put before the base class loads the level, so every look the level makes
    // finds its image, snow and shadow already there.
    void Begin(int32_t number, const char* quakeAt = nullptr, float time = 1.0f)
    {
        PutPictures(WoodsPictures());
        RoadObstacleLevelTest::Begin(number, WoodsRows(), quakeAt, false, time);
    }

    // Returns null for an image that is not an Animation, so a later comparison with Named fails
    // instead of dereferencing a wrong type.
    const AnimationResource* ResourceOf(const Handle<>& image)
    {
        auto* animation = dynamic_cast<Animation*>(image.Get());
        return animation != nullptr ? animation->resource.Get() : nullptr;
    }
    // A null name gives null, so a look without a snow or shadow picture compares equal to an
    // absent resource; lookup is by the lower-cased name.
    const AnimationResource* Named(const char* name)
    {
        return name != nullptr ? GetAnimation(PoolString(name).ToLower()).Get() : nullptr;
    }

    // The level's own quake: shaking, not the harmless one, input locked.
    bool Quaking() { return level->quakeActive && !level->quakeFlag && level->inputRestricted; }

    // A hidden variant: nothing on the walk map at first, its cells once it shows.
    RoadWoods& Hidden(int32_t variant, int32_t x, int32_t y)
    {
        // Unlike the placements of the first test, no snow is asked for here.
        return PutAs<RoadWoods>(kWoodsId, variant, x, y, false, {{}, {0, 10, 20}});
    }
};

TEST_F(RoadWoodsTest, EachVariantShowsItsPicturesAndOrdersItsWorkAndTheCarryHome)
{
    // Variant 21 gives trash picture 1 and variant 30 gives picture 10, the two ends of the range
    // the loop below covers.
    EXPECT_EQ(std::string(RoadWoods::LookOf(21).image), "data\\images\\objects\\RoadObstacles\\trash\\1");
    EXPECT_EQ(std::string(RoadWoods::LookOf(30).image), "data\\images\\objects\\RoadObstacles\\trash\\10");
    struct Case
    {
        int32_t variant;
        const char* row;
        const char* infoKey;
        bool snow;
        const char* shadow;
    };
    const char* const shadow0 = "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_shadow";
    // Variant 99 is expected to behave exactly like variant 0: same row, info key, snow and
    // shadow.
    std::vector<Case> cases = {
        {0, "road_woods", "road woods info", true, shadow0},
        {1, "road_woods_big", "road woods big info", true, RoadWoods::kBigShadowImage},
        {31, "sands obstacle", "sands obstacle info", false, nullptr},
        {40, "obstacle_0", "obstacle 0 info", false, nullptr},
        {53, "trash field", "trash_field_3_info", false, nullptr},
        {99, "road_woods", "road woods info", true, shadow0},
    };
    // Variants 10 to 14 all share the tree row and the cave roots key.
    for (int32_t v = 10; v <= 14; ++v)
        cases.push_back({v, "tree", "cave roots info", false, nullptr});
    for (int32_t v = 21; v <= 30; ++v)
    {
        // Example: 21, 22 and 26 map to trash_2; 28, 29 and 30 map to trash_3; 23, 24, 25 and 27
        // fall through to trash_1.
        const bool two = v == 21 || v == 22 || v == 26;
        const bool three = v >= 28;
        cases.push_back({v,
                         two     ? "trash_2"
                         : three ? "trash_3"
                                 : "trash_1",
                         two     ? "trash_2_info"
                         : three ? "trash_3_info"
                                 : "trash_1_info",
                         false, nullptr});
    }
    Begin(5);
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.variant);
        // Every placement asks for snow: only the fallen trees have a snow picture.
        auto& woods = PutAs<RoadWoods>(kWoodsId, c.variant, 400, 300, true);
        // For 99 the look is compared against look 0, since the look found must report the variant
        // it stands for.
        const RoadWoods::WoodsLook& look = RoadWoods::LookOf(c.variant == 99 ? 0 : c.variant);
        EXPECT_EQ(look.variant, c.variant == 99 ? 0 : c.variant) << what;
        ASSERT_NE(ResourceOf(woods.image), nullptr) << what;
        EXPECT_EQ(ResourceOf(woods.image), Named(look.image)) << what;
        EXPECT_EQ(woods.snowImage.Get() != nullptr, c.snow) << what;
        if (c.snow)
        {
            EXPECT_EQ(ResourceOf(woods.snowImage), Named(look.snow)) << what;
        }
        // One draw at full alpha per picture, so a second draw means the snow is laid over the
        // image.
        EXPECT_EQ(DrawnAlphas(woods), std::vector<uint32_t>(c.snow ? 2 : 1, 255u)) << what;
        EXPECT_EQ(woods.Info, &BalanceRow(c.row)) << what;
        EXPECT_EQ(std::string(woods.InfoKey.CStr()), c.infoKey) << what;
        EXPECT_EQ(woods.goalLink.Get(), LevelGoalItem(9).Get()) << what;
        // The shadow's handle is taken now so it can still be checked after the woods, and the
        // reference to it, are gone.
        const Handle<> shadow = Handle<>::FromIndex(woods.shadow.Slot());
        if (c.shadow == nullptr)
            EXPECT_EQ(woods.shadow.Get(), nullptr) << what;
        else
        {
            ASSERT_NE(woods.shadow.Get(), nullptr) << what;
            EXPECT_EQ(ResourceOf(woods.shadow->animation), Named(c.shadow)) << what;
            // The shadow sits two layers down, ignores the pointer and uses the woods' own
            // placement record, so it follows the woods' x.
            EXPECT_EQ(woods.shadow->layer, -2) << what;
            EXPECT_FALSE(woods.shadow->hittable) << what;
            EXPECT_EQ(woods.shadow->placementRecord, &woods.shadowPlacement) << what;
            EXPECT_EQ(woods.shadowPlacement.x, 400) << what;
            EXPECT_TRUE(OnLevel(shadow)) << what;
        }
        // The second press after the order is expected to leave the stock exactly as it was before
        // ordering.
        const std::vector<int32_t> stock = Stock();
        Order(woods);
        // Variant 40 is the only one cut with a pick; every other variant uses the axe, and all
        // end with the carry home.
        EXPECT_EQ(StepsOfOrder(woods),
                  (std::vector<std::string>{"", c.variant == 40 ? "pick" : "axe", "carry"}))
            << what;
        Press(Inside(woods), -1);
        EXPECT_EQ(Stock(), stock) << what;
        // Removed by its own handle, as the level removes objects; its shadow must leave the level
        // with it.
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(woods.ownHandle)));
        EXPECT_FALSE(OnLevel(shadow)) << what;
    }
}

TEST_F(RoadWoodsTest, AClearedFallenTreeTakesItsShadowWithIt)
{
    Begin(5);
    auto& woods = PutAs<RoadWoods>(kWoodsId, 1, 400, 300);
    // Both the handle and the raw pointer are taken before clearing, because the woods object is
    // destroyed once cleared.
    const Handle<> shadow = Handle<>::FromIndex(woods.shadow.Slot());
    AnimationObject* shade = woods.shadow.Get();
    ASSERT_NE(shade, nullptr);
    // (410, 310) lies inside the footprint of woods placed at (400, 300).
    EXPECT_TRUE(CellBlocked(410, 310));
    Order(woods);
    // Waiting past 0.3 makes the fade visible: for example, removal 0.4 gives an alpha of about
    // 0.6 × 255, roughly 153.
    StepUntil([&] { return woods.removal > 0.3f; });
    EXPECT_EQ(shade->colour.bytes[3], uint8_t(int32_t((1.0f - woods.removal) * 255.0f) & 255));
    StepUntil([&] { return !OnLevel(woods); });
    EXPECT_FALSE(OnLevel(shadow));
    EXPECT_FALSE(CellBlocked(410, 310));
    // Clearing counts one toward goal 9, the goal every variant links to.
    EXPECT_EQ(LevelGoal(9).GetProgress(), 1);
}

TEST_F(RoadWoodsTest, TheStoneHeapsOfLevelTwentyThreeComeDownInTheQuakeAndStayToBeCleared)
{
    Begin(23, "0.5");
    RoadWoods& heap = Hidden(42, 400, 300);
    // A big selection box, moved 25 pixels down from the heap's position.
    EXPECT_TRUE(heap.Selection->big);
    EXPECT_EQ(heap.Selection->offsetX, 0.0f);
    EXPECT_EQ(heap.Selection->offsetY, 25.0f);
    Step(3);
    // Hidden: drawn with nothing, out of reach of the pointer, off the walk map.
    EXPECT_FALSE(heap.enabled);
    EXPECT_EQ(heap.fade, 0.0f);
    EXPECT_TRUE(DrawnAlphas(heap).empty());
    EXPECT_FALSE(heap.hittable);
    EXPECT_NE(Under(Inside(heap)), &heap);
    EXPECT_EQ(heap.footprintState, 0);
    EXPECT_FALSE(CellBlocked(410, 310));

    // The screen shaking on its own (a harmless quake) leaves it hidden.
    level->StartEarthquake(0.2f);
    Step(5);
    ASSERT_TRUE(level->quakeActive);
    EXPECT_FALSE(heap.enabled);
    EXPECT_EQ(heap.footprintState, 0);
    // The harmless quake ends without ever locking input, so Quaking() could not have been true
    // during it.
    StepUntil([&] { return !level->quakeActive; });
    ASSERT_FALSE(level->inputRestricted);

    // Here the level's scheduled quake starts; the frame it starts in is the one checked below.
    StepUntil([&] { return level->quakeActive; });
    ASSERT_TRUE(Quaking());
    // The first quake frame brings it down.
    EXPECT_TRUE(heap.enabled);
    EXPECT_EQ(heap.fade, 1.0f);
    EXPECT_EQ(heap.footprintState, 1);
    EXPECT_TRUE(CellBlocked(410, 310));
    EXPECT_TRUE(heap.NormalSelectable);
    EXPECT_EQ(DrawnAlphas(heap), std::vector<uint32_t>{255u});

    // Input comes back only after the quake is over, which the next assertion checks.
    StepUntil([&] { return !level->inputRestricted; });
    ASSERT_FALSE(level->quakeActive);
    // Two frames are given for the heap to become hittable again once input is free.
    Step(2);
    EXPECT_TRUE(heap.hittable);
    Order(heap);
    EXPECT_EQ(StepsOfOrder(heap), (std::vector<std::string>{"", "axe", "carry"}));
    StepUntil([&] { return !OnLevel(heap); });
    EXPECT_FALSE(OnLevel(heap));
    EXPECT_FALSE(CellBlocked(410, 310));
}

TEST_F(RoadWoodsTest, TheFracturesOpenInTheQuakeOnlyOnceEveryWorkerIsHomeAndThenStayOpen)
{
    // The ice takes its worker out for a long time: the quake finds him outside.
    Begin(24, "1.0", 3.0f);
    RoadWoods& first = Hidden(51, 500, 400);
    RoadWoods& second = Hidden(52, 700, 400);
    // Both flags start cleared and are expected to be set on the frame the fractures open.
    EXPECT_EQ(level->quakeFlags[1], 0);
    EXPECT_EQ(level->quakeFlags[2], 0);
    // The ice job sends a worker out, and with the level's time set to 3.0 he is still out when
    // the quake starts.
    auto& ice = PutAs<RoadIce>(kIceId, 0, 220, 220);
    Order(ice);
    Step(3);
    EXPECT_FALSE(first.hittable);
    EXPECT_TRUE(DrawnAlphas(first).empty());

    StepUntil([&] { return level->quakeActive; });
    ASSERT_TRUE(Quaking());
    // If everyone were already home, the waiting branch below would never run and the test would
    // prove nothing.
    ASSERT_FALSE(AllWorkersAtHome());
    bool waited = false;
    int32_t frames = 0;
    // The loop is capped at 2000 frames, so a fracture that never opens fails the assertions
    // instead of hanging.
    while (first.footprintState == 0 && frames < 2000)
    {
        // Home is sampled before the step because the opening is decided from the state the frame
        // starts with.
        const bool home = AllWorkersAtHome();
        Step();
        ++frames;
        ASSERT_TRUE(Quaking());
        // Tried again each frame: it opens on the first one that starts with everybody home.
        if (home)
            EXPECT_EQ(first.footprintState, 1);
        else if (first.footprintState == 0)
            waited = true;
    }
    EXPECT_TRUE(waited);
    ASSERT_EQ(first.footprintState, 1);
    // The second fracture opens in the same frame as the first.
    EXPECT_EQ(second.footprintState, 1);
    EXPECT_EQ(level->quakeFlags[1], 1);
    EXPECT_EQ(level->quakeFlags[2], 1);
    EXPECT_TRUE(CellBlocked(510, 410));
    EXPECT_TRUE(CellBlocked(710, 410));
    // The walk-map cells are blocked even though the blocking field stays false.
    EXPECT_FALSE(first.blocking);
    ASSERT_NE(first.revealParticles.Get(), nullptr);
    EXPECT_TRUE(first.revealParticles->started);

    // A second of particle time unseen, then open for good, and never clickable.
    const int32_t unseen = StepUntil([&] { return first.enabled; }, 200);
    // The hidden time should come to one second of steps, give or take three frames.
    EXPECT_NEAR(float(unseen) * kStep, 1.0f, 3 * kStep);
    EXPECT_EQ(first.fade, 1.0f);
    EXPECT_FALSE(first.revealParticles->started);
    Step(2);
    EXPECT_EQ(first.footprintState, 1);
    EXPECT_FALSE(first.hittable);
    EXPECT_FALSE(first.NormalSelectable);
    EXPECT_NE(Under(Inside(first)), &first);

    // Both set: the quake of level 24 winds down; the fractures stay open and their particles stay off.
    StepUntil([&] { return !level->inputRestricted; }, 600);
    EXPECT_FALSE(level->quakeActive);
    EXPECT_FALSE(first.revealParticles->started);
    EXPECT_TRUE(first.enabled);
    EXPECT_EQ(first.footprintState, 1);
    EXPECT_TRUE(CellBlocked(510, 410));
}

// Level 24 loaded without a main building reports everyone home, so fractures there would open on
// the first quake frame.
TEST_F(RoadWoodsTest, WithoutAMainBuildingEveryWorkerCountsAsHome)
{
    LoadLevel(24);
    EXPECT_EQ(level->mainBuilding.Get(), nullptr);
    EXPECT_TRUE(AllWorkersAtHome());
}
} // namespace
