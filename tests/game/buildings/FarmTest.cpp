#include "FactoryTestSupport.h"

#include "game/app/StartTables.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/Grass.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"

#include <cmath>
#include <numbers>

namespace
{
using namespace factorytest;

constexpr const char* kFarm = "data\\images\\objects\\buildings\\foodfactory1\\";
constexpr const char* kGarden = "data\\images\\Garden\\";

// Pixels to the screen's -1..1 square, as the game sets it for a frame.
FloatPoint Project(const Matrix4& m, float x, float y)
{
    const float v[4] = {x, y, 0.0f, 1.0f};
    float r[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            r[c] += v[k] * m.m[k][c];
    return {r[0] / r[3], r[1] / r[3]};
}

void ExpectSameMatrix(const Matrix4& a, const Matrix4& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(a.m[r][c], b.m[r][c]) << r << "," << c;
}

class FarmTest : public FactoryTest
{
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        // The clips tell themselves apart by their widths.
        PutClip(std::string(kFarm) + "farm_idle", {2, 20, 10});
        PutClip(std::string(kFarm) + "farm_work", {3, 30, 10});
        PutClip(std::string(kFarm) + "farm_work_pause", {2, 40, 10});
        PutClip("data\\images\\objects\\buildings\\foodfactory2\\cross", {1, 50, 50});
        PutClip(std::string(kGarden) + "farm_idle", {2, 20, 10});
        PutClip(std::string(kGarden) + "farm_work", {3, 30, 10});
        PutClip(std::string(kGarden) + "farm_work_pause", {2, 40, 10});
        PutClip(std::string(kGarden) + "farm_work_2", {2, 50, 10});
        PutClip("data\\images\\grass\\stem", {1, 8, 20});
        PutClip("data\\images\\grass\\stemCut", {1, 8, 20});
        PutClip("data\\images\\grass\\shadow_stem", {1, 8, 20});
        PutClip("data\\images\\grass\\shadow_stemCut", {1, 8, 20});
        BuildStartCurves();
        auto& farm = MetadataNative::gMetadata.Objects.Buildings.Factories.Farm;
        farm.WorkClip.Animation.Offset = {1, 2};
        farm.WorkPauseClip.Animation.Offset = {3, 4};
        farm.IdleClip.Animation.Offset = {5, 6};
        StartLevel();
    }

    // The widths of the clips among the quads, each with its alpha.
    std::vector<std::pair<int, uint32_t>> Clips(GameObject& object)
    {
        std::vector<std::pair<int, uint32_t>> out;
        for (const Quad& q : QuadsOf(object))
            if (q.h == 10.0f)
                out.push_back({int(q.w), q.alpha});
        return out;
    }

    using Shown = std::vector<std::pair<int, uint32_t>>;
};

TEST_F(FarmTest, TheFarmShowsItsIdleClipUntilAWorkerStartsThenFadesTheWorkLookInAndOut)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    farm.placementRecord->x = 400;
    farm.placementRecord->y = 300;
    // Idle: the work clip plays to its end and stays there, the idle clip shows opaque.
    Step(10);
    EXPECT_EQ(Clips(farm), (Shown{{20, 255}}));
    const std::vector<Quad> quads = QuadsOf(farm);
    const auto idle = std::find_if(quads.begin(), quads.end(), [](const Quad& q) { return q.w == 20.0f; });
    ASSERT_NE(idle, quads.end());
    EXPECT_EQ(idle->x, 405.0f);
    EXPECT_EQ(idle->y, 306.0f);
    // Queued: no fade until the worker is there.
    farm.WorkTimer = 0.0f;
    Step(30);
    EXPECT_EQ(farm.factoryProgress, 0.0f);
    // Working: a third of a second to the full work look; the clips rewind as the pause ends.
    farm.WorkTimer = 0.5f;
    Step(10);
    EXPECT_NEAR(farm.factoryProgress, 0.51f, 1e-4f);
    Step(10);
    EXPECT_EQ(farm.factoryProgress, 1.0f);
    const Shown working = Clips(farm);
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(working[0].second, 255u);
    bool sawWork = false, sawPause = false;
    for (int i = 0; i < 40; ++i)
    {
        Step();
        const int shown = Clips(farm)[0].first;
        sawWork = sawWork || shown == 30;
        sawPause = sawPause || shown == 40;
    }
    EXPECT_TRUE(sawWork && sawPause);
    // Near the end it fades out again.
    farm.nearEnd = true;
    Step(20);
    EXPECT_EQ(farm.factoryProgress, 0.0f);

    for (const auto& [burning, burnt] : {std::pair{true, true}, std::pair{false, true}})
    {
        farm.burning = burning;
        farm.burnt = burnt;
        EXPECT_TRUE(Clips(farm).empty()) << burning;
    }
}

TEST_F(FarmTest, TheSailsKeepTheirSpeedWhileQueuedAndTurnFasterUnderTheBonus)
{
    FoodFactory2& mill = PlaceFactory(CreateFoodFactory2());
    EXPECT_EQ(mill.sailsSpeed, 0.5f);
    const struct
    {
        float work;
        int steps;
        float speed;
    } cases[] = {{0.0f, 10, 0.5f}, {0.5f, 10, 0.67f}, {0.5f, 200, 2.0f}, {0.0f, 10, 2.0f}, {-1.0f, 200, 0.25f}};
    for (const auto& c : cases)
    {
        mill.WorkTimer = c.work;
        Step(c.steps);
        EXPECT_NEAR(mill.sailsSpeed, c.speed, 1e-4f) << c.work << " " << c.steps;
    }
    for (const float bonus : {1.0f, 2.0f, 0.5f})
    {
        Bonus::ResourcesGenerationSpeedMultiplier = bonus;
        const float before = mill.sails->elapsed;
        Step();
        EXPECT_NEAR(mill.sails->elapsed - before, 0.25f * kStep * std::max(1.0f, bonus), 1e-6f) << bonus;
    }
}

TEST_F(FarmTest, TheSailsTurnUnderTheirOwnPerspective)
{
    auto& cross = MetadataNative::gMetadata.Objects.Buildings.Factories.ImprovedFarm.Cross;
    cross.Position = {10.0f, -20.0f};
    cross.Rotation = {30.0f, -15.0f};
    cross.Perspective = 2.0f;
    FoodFactory2& mill = PlaceFactory(CreateFoodFactory2());
    // The reference, composed step by step.
    const FloatPoint c{400.0f + 10.0f + 25.0f, 300.0f - 20.0f + 25.0f};
    const float r = std::numbers::pi_v<float> / 180.0f;
    Matrix4 ref = Matrix4::TranslationXYZ(-c.x, -c.y, 0.0f);
    ref = MultiplyMatrix4(ref, MultiplyMatrix4(Matrix4::RotationY(-30.0f * r), Matrix4::RotationX(-15.0f * r)));
    ref = MultiplyMatrix4(ref, Matrix4::TranslationXYZ(0.0f, 0.0f, 2.0f));
    ref = MultiplyMatrix4(ref, Matrix4::PerspectiveLH(512.0f, 384.0f, 1.0f, 10000.0f));
    ref = MultiplyMatrix4(ref, Matrix4::TranslationXYZ(c.x / 512.0f - 1.0f, c.y / 384.0f - 1.0f, 0.0f));
    ref = MultiplyMatrix4(ref, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f));
    ExpectSameMatrix(FoodFactory2::SailsTransform(c, 2.0f, cross.Rotation), ref);
    // Untilted, the sails stand where the plain screen mapping puts them.
    for (const FloatPoint p : {FloatPoint{435.0f, 305.0f}, FloatPoint{410.0f, 280.0f}, FloatPoint{460.0f, 330.0f}})
    {
        const FloatPoint ndc = Project(FoodFactory2::SailsTransform(c, 2.0f, {0.0f, 0.0f}), p.x, p.y);
        EXPECT_NEAR(ndc.x, p.x / 512.0f - 1.0f, 1e-5f);
        EXPECT_NEAR(ndc.y, 1.0f - p.y / 384.0f, 1e-5f);
    }

    // Drawn twice, and the queue's transform put back.
    mill.sails->elapsed = 0.0f;
    const Matrix4 before = queue->StoredTransform();
    std::vector<Quad> sails;
    for (const Quad& q : QuadsOf(mill))
        if (q.w == 50.0f)
            sails.push_back(q);
    ASSERT_EQ(sails.size(), 2u);
    EXPECT_EQ(sails[0].x, 410.0f);
    EXPECT_EQ(sails[0].y, 280.0f);
    ExpectSameMatrix(queue->StoredTransform(), before);
    // Not with a blend preset set, and not without a view.
    queue->SetBlendPreset(&BlendAdditive);
    for (const Quad& q : QuadsOf(mill))
        EXPECT_NE(q.w, 50.0f);
    queue->SetBlendPreset(nullptr);
    cross.Perspective = 0.0f;
    for (const Quad& q : QuadsOf(mill))
        EXPECT_NE(q.w, 50.0f);
}

TEST_F(FarmTest, TheImprovedFarmPlaysTheShortStartForAShortenedCollect)
{
    FoodFactory2& mill = PlaceFactory(CreateFoodFactory2());
    SetCollect(BalanceRow("foodfactory2"), 4.0f, 1, 0, 5);
    Worker& worker = AddWorker();
    mill.QueueCollectJob();
    Task& step = WorkStep(*OrderedJob(), 0);
    step.unit = Handle<>::FromIndex(worker.ownHandle);
    const Handle<> held = Handle<>::FromIndex(step.ownHandle);
    step.onStart.Invoke(held);
    step.duration = 2.0f;
    step.onStart.Invoke(held);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"building_ppl_in", "windmill_start_work", "building_ppl_in",
                                                     "windmill_start_work_short"}));
}

class GardenTest : public FarmTest
{
protected:
    // Garden points (relative to the garden) and their cut flags.
    void SetGarden(std::vector<std::pair<FloatPoint, bool>> points)
    {
        auto& list = MetadataNative::gMetadata.Objects.Buildings.Factories.GardenFarm.Garden;
        list.Clear();
        for (const auto& [at, cut] : points)
        {
            auto* entry = new MetadataNative::GardenList();
            entry->Position = at;
            entry->Cut = cut;
            list.Append(entry);
        }
        ++list.revision;
    }
    static Grass& Stalk(FoodFactory3& garden, int32_t i) { return *static_cast<Grass*>(garden.grass.ItemAt(i).Get()); }
};

TEST_F(GardenTest, OneStalkPerEntryReplantedWhenTheGardenMoves)
{
    SetGarden({{{10.0f, 20.0f}, true}, {{30.0f, 5.0f}, false}});
    FoodFactory3& garden = PlaceFactory(CreateFoodFactory3());
    ASSERT_EQ(garden.grass.Count(), 2);
    // Planted before it was placed; the first update plants it again at its place.
    Step();
    EXPECT_EQ(Stalk(garden, 0).baseX, 410.0f);
    EXPECT_EQ(Stalk(garden, 0).baseY, 320.0f);
    EXPECT_TRUE(Stalk(garden, 0).cut);
    EXPECT_EQ(Stalk(garden, 1).baseX, 430.0f);
    EXPECT_FALSE(Stalk(garden, 1).cut);
    const int32_t first = garden.grass.ItemAt(0).Slot();
    Step();
    EXPECT_EQ(garden.grass.ItemAt(0).Slot(), first);
    garden.x = 500.0f;
    Step();
    EXPECT_EQ(Stalk(garden, 0).baseX, 510.0f);
    // An entry more: the list follows.
    SetGarden({{{10.0f, 20.0f}, true}, {{30.0f, 5.0f}, false}, {{1.0f, 1.0f}, false}});
    Step();
    EXPECT_EQ(garden.grass.Count(), 3);

    // No list: no stalks, and nothing to replant.
    SetGarden({});
    FoodFactory3& bare = PlaceFactory(CreateFoodFactory3(), {600.0f, 300.0f, 80.0f, 60.0f});
    Step(3);
    EXPECT_EQ(bare.grass.Count(), 0);
}

TEST_F(GardenTest, CutStalksFadeInTheLastFortyPercentAndGrowBackUncutOnesOnlyGrow)
{
    SetGarden({{{10.0f, 20.0f}, true}, {{30.0f, 5.0f}, false}});
    FoodFactory3& garden = PlaceFactory(CreateFoodFactory3());
    SetCollect(BalanceRow("foodfactory3"), 2.0f, 1, 0, 5);
    Step();
    Grass& cut = Stalk(garden, 0);
    Grass& whole = Stalk(garden, 1);
    // Idle: each waits out its delay (at most 5 s) and grows to full size within a second.
    Step(400);
    EXPECT_EQ(cut.growth, 1.0f);
    EXPECT_EQ(whole.growth, 1.0f);
    const struct
    {
        float progress;
        float visibility;
    } work[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.6f, 1.0f}, {0.8f, 0.5f}, {1.0f, 0.0f}};
    for (const auto& w : work)
    {
        garden.WorkTimer = w.progress;
        Step();
        EXPECT_NEAR(cut.visibility, w.visibility, 1e-5f) << w.progress;
        EXPECT_TRUE(cut.regrowPending);
        EXPECT_EQ(whole.visibility, 1.0f);
        EXPECT_EQ(whole.growth, 1.0f);
    }
    EXPECT_NEAR(cut.growth, 0.2f, 1e-6f);
    // Done: the cut stalk waits, then grows back; never with the growing sound.
    garden.WorkTimer = -1.0f;
    Step(400);
    EXPECT_EQ(cut.growth, 1.0f);
    EXPECT_EQ(cut.visibility, 1.0f);
    EXPECT_FALSE(cut.regrowPending);
    EXPECT_EQ(Count("tree_grow"), 0);
}

TEST_F(GardenTest, AStalkAllowedToSoundPlaysItsGrowingOnce)
{
    Handle<Grass> patch = CreateGrass(1, 1);
    patch->cut = true;
    patch->regrowDelay = 0.0f;
    for (int i = 0; i < 3; ++i)
        patch->Grow(kStep, -1.0f);
    EXPECT_EQ(Count("tree_grow"), 1);
}

TEST_F(GardenTest, AQueuedJobRewindsTheWorkClipAndBothTimers)
{
    FoodFactory3& garden = PlaceFactory(CreateFoodFactory3());
    Step(50);
    EXPECT_LT(garden.workTime, 1.5f);
    garden.WorkTimer = 0.0f;
    // Each update starts them over before it plays one step.
    for (int i = 0; i < 3; ++i)
    {
        Step();
        EXPECT_FLOAT_EQ(garden.workTime, 1.5f - kStep);
        EXPECT_EQ(garden.pauseTime, 1.5f);
        EXPECT_FLOAT_EQ(garden.workClip->elapsed, kStep);
    }
    // The arrival's sound.
    SetCollect(BalanceRow("foodfactory3"), 2.0f, 1, 0, 5);
    Worker& worker = AddWorker();
    garden.WorkTimer = -1.0f;
    garden.QueueCollectJob();
    Task& step = WorkStep(*OrderedJob(), 0);
    step.unit = Handle<>::FromIndex(worker.ownHandle);
    step.onStart.Invoke(Handle<>::FromIndex(step.ownHandle));
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"building_ppl_in", "garden_work"}));
}

TEST_F(GardenTest, GrassSwaysUnderItsOwnPerspectiveWithItsShadowToTheLeft)
{
    Handle<Grass> stalk = CreateGrass(0, 0);
    stalk->baseX = 300.0f;
    stalk->baseY = 200.0f;
    stalk->regrowDelay = 0.0f;
    stalk->growth = 0.5f;
    stalk->Grow(0.0f, -1.0f);
    stalk->growth = 0.5f;
    // The reference: the shear about the stalk's foot at depth 400 in the 2.56 x 1.92 view.
    const float s = 0.1f;
    Matrix4 slant = Matrix4::Identity();
    slant.m[1][0] = s;
    Matrix4 ref = MultiplyMatrix4(Matrix4::TranslationXYZ(-308.0f, -220.0f, 0.0f), slant);
    ref = MultiplyMatrix4(ref, Matrix4::TranslationXYZ(308.0f - 512.0f, 220.0f - 384.0f, 400.0f));
    ref = MultiplyMatrix4(ref, Matrix4::PerspectiveLH(2.56f, 1.92f, 1.0f, 10000.0f));
    ref = MultiplyMatrix4(ref, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f));
    ExpectSameMatrix(Grass::SwayTransform({308.0f, 220.0f}, s), ref);
    // Unsheared it is the plain screen mapping; sheared, the foot stays and the top leans.
    const FloatPoint foot = Project(Grass::SwayTransform({308.0f, 220.0f}, s), 308.0f, 220.0f);
    EXPECT_NEAR(foot.x, 308.0f / 512.0f - 1.0f, 1e-5f);
    const FloatPoint top = Project(Grass::SwayTransform({308.0f, 220.0f}, s), 308.0f, 200.0f);
    EXPECT_NEAR(top.x, (308.0f - 2.0f) / 512.0f - 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(stalk->Shear(), (LightningFlashCurve.Evaluate(100.0f) + std::sin(stalk->swayB)) / 15.0f);

    // Half grown: a 4 x 10 stalk centred on the right edge, standing on the bottom edge.
    stalk->visibility = 0.75f;
    const std::vector<Quad> drawn = QuadsOf(*stalk.Get());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 306.0f);
    EXPECT_EQ(drawn[0].y, 210.0f);
    EXPECT_EQ(drawn[0].w, 4.0f);
    EXPECT_EQ(drawn[0].alpha, 191u);
    EXPECT_EQ(drawn[1].alpha, 63u);
    const auto shadow = DrawsOfFrame([&] {
        stalk->DrawShadow(*queue);
        queue->Flush();
    });
    ASSERT_FALSE(shadow.empty());
    float left = 1e9f;
    for (const auto& v : shadow[0].vertices)
        left = std::min(left, v.x);
    // 14 px left of the stalk's rectangle (292 to 296); its picture's box is the stalk's grown by a
    // quarter to the left and up (10 x 25 from -2, -5), so the part starts 2 x 0.4 px in.
    EXPECT_FLOAT_EQ(left, 292.0f + 2.0f * 0.4f);
    // In the editor: full size, opaque, hanging from the top edge.
    Game::Game::inputMode = 2;
    const std::vector<Quad> editor = QuadsOf(*stalk.Get());
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].x, 304.0f);
    EXPECT_EQ(editor[0].y, 200.0f);
    EXPECT_EQ(editor[0].w, 8.0f);
    EXPECT_EQ(editor[0].h, 20.0f);
    EXPECT_EQ(editor[0].alpha, 255u);
    // Nothing with a blend preset.
    Game::Game::inputMode = 0;
    queue->SetBlendPreset(&BlendAdditive);
    EXPECT_TRUE(QuadsOf(*stalk.Get()).empty());
    queue->SetBlendPreset(nullptr);
}
} // namespace
