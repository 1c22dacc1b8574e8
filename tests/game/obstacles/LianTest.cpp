// Lianas on a level: their looks, the tearing by a worker, and the growing back that waits while
// it would cut a unit off from its home or an ordered job from the village.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "core/MemoryManager.h"
#include "game/hud/ShopDialog.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Druid.h"

namespace
{
using namespace roadtest;

constexpr int32_t kLianId = 144;
constexpr int32_t kTreeId = 166;

class LianTest : public RoadObstacleLevelTest
{
protected:
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        for (const Lian::Look& look : Lian::kLooks)
            PutPictures({look.torn, look.whole});
        PutFramedAnimation(TreeObstacle::kImage, {1, 40.0f, 60.0f, 0.0f, 0.0f});
    }

    // A wall of rock down column 50 with a gap in rows 30 to 33; the main building lies west of it.
    void Begin(float regrowth = 2.0f, float time = 1.0f)
    {
        SetTerrain(50, 0, 50, 29, 0);
        SetTerrain(50, 34, 50, kRows - 1, 0);
        RoadObstacleLevelTest::Begin(5,
                                     {"lian down", "lian top", "lian type 2", "lian type 3", "tree_obstacle"},
                                     nullptr, false, time);
        for (const char* row : {"lian down", "lian top", "lian type 2", "lian type 3"})
            BalanceRow(row).updateTime = regrowth;
    }

    // The liana in the gap, worked from the west side.
    Lian& Gate(int32_t variant = 0)
    {
        Lian& lian = PutAs<Lian>(kLianId, variant, 495, 300, false, {});
        ObjectEditor* kind = lian.editorRecord;
        while (kind->usedCells.Count() < 2)
            kind->usedCells.Append(PoolArray<CellOffset>());
        for (int32_t dy : {5, 15, 25, 35})
            kind->usedCells.At(0).Append({10, dy});
        kind->enterPoints.Clear();
        kind->workerPoints.Clear();
        kind->enterPoints.Append({-10, 20, 4, false});
        kind->workerPoints.Append({-10, 20, 4, false});
        CurrentLevelMap()->Refresh(true, false);
        return lian;
    }
    bool GapOpen() { return !CellBlocked(505, 315); }

    // A tree east of the wall: its job needs the gap.
    TreeObstacle& FarTree() { return PutAs<TreeObstacle>(kTreeId, 0, 700, 300, false, {{0}}); }

    void Tear(Lian& lian)
    {
        Order(lian);
        StepUntil([&] { return lian.wholeness == 0.0f; });
        ASSERT_EQ(lian.footprintState, 1);
        ASSERT_TRUE(GapOpen());
    }

    const AnimationResource* ResourceOf(const Animation* image)
    {
        return image != nullptr ? image->resource.Get() : nullptr;
    }
    const AnimationResource* Named(const char* name)
    {
        return GetAnimation(PoolString(name).ToLower()).Get();
    }
};

TEST_F(LianTest, EachVariantTakesItsRowPicturesAndDustAndAnUnknownOneStaysInert)
{
    Begin();
    for (const Lian::Look& look : Lian::kLooks)
    {
        const std::string what = std::to_string(look.variant);
        Lian& lian = PutAs<Lian>(kLianId, look.variant, 200, 400, false, {});
        EXPECT_EQ(lian.Info, &BalanceRow(look.row)) << what;
        EXPECT_EQ(std::string(lian.InfoKey.CStr()), "liana obstacle info") << what;
        EXPECT_EQ(ResourceOf(lian.tornImage.Get()), Named(look.torn)) << what;
        EXPECT_EQ(ResourceOf(lian.wholeImage.Get()), Named(look.whole)) << what;
        ASSERT_NE(lian.dust.Get(), nullptr) << what;
        EXPECT_EQ(lian.dust->placementSource, GetGameObjectEditor(PoolString(look.dustSettings))) << what;
        EXPECT_EQ(std::string(lian.dust->fileName.CStr()), "data\\particles\\build_dust_small.pyro") << what;
        EXPECT_EQ(lian.width, kWidth) << what;
        EXPECT_TRUE(lian.NormalSelectable) << what;
        EXPECT_TRUE(lian.blocking) << what;
        // Whole: only the whole picture, opaque.
        EXPECT_EQ(DrawnAlphas(lian), std::vector<uint32_t>{255u}) << what;
        EXPECT_EQ(lian.countdown, 2.0f) << what;
    }
    EXPECT_EQ(std::string(Lian::LookOf(4)->torn), "data\\images\\Liana\\type_0_open");
    EXPECT_EQ(std::string(Lian::LookOf(5)->row), "lian type 3");

    Lian& odd = PutAs<Lian>(kLianId, 9, 200, 400, false, {});
    EXPECT_EQ(odd.Info, nullptr);
    EXPECT_TRUE(DrawnAlphas(odd).empty());
    EXPECT_FALSE(odd.NormalSelectable);
    Step(100);
    Press(Inside(odd));
    EXPECT_EQ(odd.WorkTimer, -1.0f);
    EXPECT_EQ(odd.wholeness, 1.0f);
}

TEST_F(LianTest, ATornLianaOpensThePathAndGrowsBackInOneSecondOnceItsDelayIsOver)
{
    Begin(2.0f, 1.0f);
    Lian& lian = Gate();
    EXPECT_FALSE(GapOpen());
    Order(lian);
    EXPECT_EQ(StepsOfOrder(lian), (std::vector<std::string>{"", "action"}));
    StepUntil([&] { return lian.WorkTimer > 0.0f && lian.WorkTimer < 1.0f; });
    // The bar runs down as the curtain is torn, the pictures cross-fading with it.
    float last = 1.0f;
    int32_t tearing = 0;
    while (lian.WorkTimer > 0.0f && tearing < 200)
    {
        EXPECT_EQ(lian.wholeness, lian.WorkTimer);
        EXPECT_LE(lian.WorkTimer, last);
        last = lian.WorkTimer;
        EXPECT_FALSE(lian.NormalSelectable);
        const auto alpha = [](float f) { return uint32_t(int32_t(f * 255.0f) & 255); };
        std::vector<uint32_t> expected;
        for (uint32_t a : {alpha(lian.wholeness), alpha(1.0f - lian.wholeness)})
            if (a != 0)
                expected.push_back(a);
        EXPECT_EQ(DrawnAlphas(lian), expected);
        EXPECT_FALSE(GapOpen());
        Step();
        ++tearing;
    }
    EXPECT_GT(tearing, 30);
    EXPECT_EQ(lian.WorkTimer, -1.0f);
    EXPECT_EQ(lian.wholeness, 0.0f);
    EXPECT_EQ(lian.footprintState, 1);
    EXPECT_FALSE(lian.blocking);
    EXPECT_TRUE(GapOpen());
    EXPECT_FALSE(lian.NormalSelectable);
    EXPECT_NE(Under(Inside(lian)), &lian);
    EXPECT_EQ(DrawnAlphas(lian), std::vector<uint32_t>{255u});

    // The delay runs out, then one second of growth, then it blocks and takes clicks again.
    const int32_t waited = StepUntil([&] { return lian.wholeness > 0.0f; });
    EXPECT_NEAR(float(waited) * kStep, 2.0f, 0.05f);
    // Granted: closed again for good, though the routes are planned anew only once it has grown.
    EXPECT_EQ(lian.footprintState, 0);
    EXPECT_FALSE(GapOpen());
    const int32_t growing = StepUntil([&] { return lian.wholeness == 1.0f; });
    EXPECT_NEAR(float(growing + 1) * kStep, 1.0f, 0.02f);
    Step();
    EXPECT_EQ(lian.footprintState, 0);
    EXPECT_FALSE(GapOpen());
    EXPECT_TRUE(lian.NormalSelectable);
    EXPECT_TRUE(lian.blocking);
    EXPECT_EQ(lian.countdown, 2.0f);
    Step();
    EXPECT_TRUE(lian.hittable);
}

TEST_F(LianTest, ItStaysOpenWhileAWorkerOrAnOrderedJobBeyondItWouldBeCutOff)
{
    Begin(0.5f, 6.0f);
    Lian& lian = Gate();
    TreeObstacle& tree = FarTree();
    Tear(lian);
    // Ordered, nobody sent yet: the job alone keeps the liana open.
    Step(5);
    ASSERT_TRUE(tree.reachable);
    Press(Inside(tree));
    ASSERT_EQ(tree.WorkTimer, 0.0f);
    lian.CheckRegrowth();
    EXPECT_FALSE(lian.regrowthPermit);
    EXPECT_EQ(lian.footprintState, 1);
    EXPECT_TRUE(GapOpen());

    // The worker walks through, chops for six seconds beyond the wall and comes home: the liana
    // waits the whole time, retrying after one to three seconds, the walk map as it was.
    int32_t retries = 0;
    float before = lian.countdown;
    StepUntil(
        [&]
        {
            if (lian.countdown > before && lian.wholeness == 0.0f)
            {
                ++retries;
                const float c = lian.countdown;
                EXPECT_TRUE(c == 1.0f || c == 2.0f || c == 3.0f) << c;
            }
            before = lian.countdown;
            if (lian.wholeness > 0.0f)
                return true;
            EXPECT_TRUE(GapOpen());
            return false;
        },
        1200);
    EXPECT_GT(retries, 2);
    EXPECT_EQ(tree.chop, 1.0f);
    // Grown back only once the way home no longer needs the gap.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        if (auto* worker = dynamic_cast<Worker*>(level->ObjectAt(i)); worker != nullptr && worker->outside)
        {
            EXPECT_LT(worker->x, 495.0f);
        }
    }
}

TEST_F(LianTest, ARefusedCheckLeavesTheWalkMapAsItWasAndRetriesAfterOneRawDraw)
{
    Begin(0.5f);
    Lian& lian = Gate();
    Tear(lian);
    LevelMap& map = *CurrentLevelMap();
    // A druid without a hut is tested against the main building: beyond the wall it holds the
    // liana open, on this side it does not.
    Handle<Druid> druid = CreateDruid(Handle<>());
    AddUnit(druid, {700.0f, 400.0f});
    druid->outside = true;
    std::vector<uint8_t> flags;
    for (int32_t i = 0; i < map.cellFlags.Count(); ++i)
        flags.push_back(map.cellFlags.ItemAt(i));
    lian.CheckRegrowth();
    EXPECT_FALSE(lian.regrowthPermit);
    EXPECT_EQ(lian.footprintState, 1);
    std::vector<uint8_t> after;
    for (int32_t i = 0; i < map.cellFlags.Count(); ++i)
        after.push_back(map.cellFlags.ItemAt(i));
    EXPECT_EQ(after, flags);

    // The retry: one step of the shared generator, 1 + (r ^ r >> 15) mod 3 seconds.
    lian.countdown = 0.01f;
    gMemoryManager->randomSeed = 777;
    const uint32_t r = 777u * 214013u + 2531011u;
    lian.Update(kStep);
    EXPECT_EQ(lian.countdown, float(1 + (r ^ (r >> 15)) % 3));
    EXPECT_EQ(gMemoryManager->randomSeed, r);
    EXPECT_EQ(lian.footprintState, 1);

    druid->x = 200.0f;
    lian.CheckRegrowth();
    EXPECT_TRUE(lian.regrowthPermit);
    EXPECT_EQ(lian.footprintState, 0);

    // While the shop is open nothing grows back.
    lian.footprintState = 1;
    map.Refresh(true, true);
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    ASSERT_NE(gui, nullptr);
    Handle<ShopDialog> shop = CreateShopDialog();
    gui->shopDialog = shop;
    shop->isOpen = true;
    lian.CheckRegrowth();
    EXPECT_FALSE(lian.regrowthPermit);
    EXPECT_EQ(lian.footprintState, 1);
    EXPECT_TRUE(GapOpen());
    shop->isOpen = false;
    gui->shopDialog = Handle<>();
}
} // namespace
