// Falling stones and growing road drifts, made by the level's creation switch, and the level's
// manager that drops them: the fall and its rest, the growth by stages, the removal by a real
// worker, and the choice on a corridor level where one candidate cuts a unit off.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "core/MemoryManager.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/DruidHut.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/obstacles/DynamicObstaclesManager.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/KindEditors.h"
#include "game/units/Druid.h"
#include "testkit/ShopPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Tests the level's dynamic obstacles (falling stones and staged drifts placed through the level
// fixture's creation switch) and the manager that rolls, shuffles and activates them. The fixture
// registers every picture, effect and sound the obstacles look up, opens a level with the obstacle
// balance rows and an ambient sound manager, and offers helpers that place obstacles, find the
// manager, capture the quads an object draws and count played sounds. Tests advance the level by
// fixed steps and read state, blocked cells, alphas and stock. The corridor fixtures build a level
// where one road stone can cut a unit off, and Draws replays the game's generator so expected
// shuffles and delays are computed independently of the manager.
constexpr const char* kStoneFallImages[] = {
    "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_0",
    "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_0_shadow",
    "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_1",
    "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_1_shadow",
    "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_2",
    "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_2_shadow"};

// Every particle file the stones and drifts load; registered in SetUp so their effect handles
// resolve to ParticlesObject and FileOf can read the names back.
constexpr const char* kEffects[] = {"stone_fall.pyro",
                                    "stone_slap.pyro",
                                    "super_road_snow_spawn.pyro",
                                    "super_road_snow_prepare.pyro",
                                    "super_road_stone_spawn.pyro",
                                    "super_road_stone_jumplings.pyro",
                                    "super_road_stone_slap.pyro",
                                    "super_road_stone_prepare.pyro"};

// Balance rows opened with the level so BalanceRow can find and edit them before an obstacle is
// placed; each drift look takes three of them.
constexpr const char* kJobRows[] = {"stone fall",       "road snow small", "road snow",     "road snow big",
                                    "road stone small", "road stone",      "road stone big"};

// The generator as the game steps it, for the expected draws.
struct Draws
{
    // Generator state; the test seeds it with the same value as gMemoryManager->randomSeed and
    // compares the two afterwards, so every draw must advance it exactly as the game does.
    uint32_t s;
    int32_t Int(int32_t lo, int32_t hi)
    {
        // A single-value range returns without advancing the state, so the shuffle's last pick,
        // Int(0, 0), consumes no draw.
        if (lo == hi)
            return lo;
        s = s * 214013u + 2531011u;
        // Folds the high bits into the low ones before taking the remainder; Int(0, 3) takes (s ^
        // (s >> 15)) % 4 and adds 0.
        return lo + int32_t((s ^ (s >> 15)) % uint32_t(hi - lo + 1));
    }
    float Float(float lo, float hi)
    {
        s = s * 214013u + 2531011u;
        // Uses the top 16 bits scaled by 65535, so 0 gives lo and 65535 gives exactly hi; Float(0,
        // 1.5) with s >> 16 = 32767 gives about 0.75.
        return lo + float(s >> 16) / 65535.0f * (hi - lo);
    }
};

// Yields the effect's particle file name, or an empty string when the handle holds no
// ParticlesObject, so a missing effect shows up as a mismatch against the expected name.
std::string FileOf(const Handle<>& effect)
{
    auto* particles = dynamic_cast<ParticlesObject*>(effect.Get());
    return particles != nullptr ? std::string(particles->fileName.CStr()) : std::string();
}

class DynamicObstaclesTest : public roadtest::RoadObstacleLevelTest
{
protected:
    // Animations are one frame of kWidth by kHeight with no offset, which lets the draw-extent
    // checks compare quads against kWidth and kHeight directly.
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        for (const char* name : kStoneFallImages)
            PutFramedAnimation(name, {1, kWidth, kHeight, 0.0f, 0.0f});
        for (const SuperRoadSnow::Look& look : SuperRoadSnow::kLooks)
            for (const char* name : look.images)
                PutFramedAnimation(name, {1, kWidth, kHeight, 0.0f, 0.0f});
        for (const char* effect : kEffects)
            PutEffect(effect);
        PutSound("stone_fall");
    }

    void TearDown() override
    {
        // Drops the game's reference to the manager made in Open before the base teardown; skipped
        // when the test never created a game.
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        RoadObstacleLevelTest::TearDown();
    }

    // The level's "StoneFallSettings" record; none when the mode is null.
    void Settings(int32_t number, float time, int32_t chance, int32_t value, const char* mode)
    {
        // Stays empty for a null mode, so the metadata file carries no StoneFallSettings record at
        // all, which is ValueTest's "no record" case.
        std::string body;
        if (mode != nullptr)
        {
            auto field = [](const char* name, const std::string& value)
            { return std::string("<SimpleField Name=\"") + name + "\" Value=\"" + value + "\"/>"; };
            char timeText[32];
            // %g keeps short decimals short: 0.5 is written "0.5" and 10 is written "10".
            std::snprintf(timeText, sizeof timeText, "%g", double(time));
            body = "<Field Name=\"StoneFallSettings\">" + field("Time", timeText) +
                   field("Chance", std::to_string(chance)) + field("Value", std::to_string(value)) +
                   field("SpawnMode", mode) + "</Field>";
        }
        // The metadata goes into the fake folder, so Settings must run before Open reads the
        // level; Corridor keeps that order.
        folder.Put(testkit::LevelMetadataPath(number), testkit::LevelMetadataFile(body));
    }

    // The level with its counters, workers and the rows of the stones and drifts.
    void Open(int32_t number = 5, float time = 1.0f)
    {
        // Opens the level with every obstacle row; level 5 and a one-second time are the defaults
        // the tests mostly use.
        Begin(number, std::vector<const char*>(std::begin(kJobRows), std::end(kJobRows)), nullptr, false,
              time);
        // Kept in the fixture as well as on the game; TearDown clears the game's copy.
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
    }

    // A falling stone of the variant by the creation switch; its footprint is the one cell under
    // the point (x, y + 10).
    StoneFall& Stone(int32_t x, int32_t y, int32_t variant = 0)
    {
        // The single footprint entry lists one cell, the one the test later checks with
        // CellBlocked at (x, y + 10).
        return PutAs<StoneFall>(112, variant, x, y, false, {{0}});
    }

    // The stage prototypes: stage s has s + 1 work points and blocks one cell more to the right.
    void PutStagePrototypes(const SuperRoadSnow::Look& look)
    {
        // Writes stage s's s + 1 worker and enter points 5 apart at y 40 and s + 1 cells 10 apart
        // into footprint s + 1; stage 2 gets points at x 20, 25, 30 and cells (0, 10), (10, 10),
        // (20, 10). Footprint 0 is left as the absent state.
        for (int32_t s = 0; s < SuperRoadSnow::kStages; ++s)
        {
            RoadSnowEditor* kind = RoadSnowEditor::GetOrCreate(PoolString(look.prototypes[s]));
            // Cleared first so placing several drifts of the same look does not pile up points and
            // cells.
            kind->workerPoints.Clear();
            kind->enterPoints.Clear();
            for (int32_t p = 0; p <= s; ++p)
            {
                kind->workerPoints.Append({20 + 5 * p, 40, 4, false});
                kind->enterPoints.Append({20 + 5 * p, 40, 4, false});
            }
            kind->usedCells.At(s + 1).Clear();
            for (int32_t c = 0; c <= s; ++c)
                kind->usedCells.At(s + 1).Append({10 * c, 10});
        }
    }

    // A drift of the variant by the creation switch; while it waits to land it blocks one cell.
    SuperRoadSnow& Drift(int32_t x, int32_t y, int32_t variant = SuperRoadSnow::kSnowVariant)
    {
        // Only the look whose variant matches gets its prototypes rewritten; an unmatched variant
        // leaves all of them untouched.
        for (const SuperRoadSnow::Look& look : SuperRoadSnow::kLooks)
            if (look.variant == variant)
                PutStagePrototypes(look);
        // Footprint 0 is empty and footprint 1 is one cell, matching the absentFootprint 0 and
        // presentFootprint 1 the variants test checks.
        return PutAs<SuperRoadSnow>(53, variant, x, y, false, {{}, {0}});
    }

    DynamicObstaclesManager& Manager()
    {
        // Returns the first DynamicObstaclesManager among the level's objects; throwing an int
        // when there is none makes the test fail with an uncaught exception.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* manager = dynamic_cast<DynamicObstaclesManager*>(level->ObjectAt(i)))
                return *manager;
        throw 0;
    }

    // The alpha bytes of the quads and the horizontal extent of the last one.
    struct Drawn
    {
        // One entry per quad, taken from the top byte of its first vertex's diffuse colour.
        std::vector<uint32_t> alphas;
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    Drawn DrawOf(GameObject& object)
    {
        Drawn drawn;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     // The flush pushes the queued quads into the recorded frame; without it the
                     // capture would be empty.
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                drawn.alphas.push_back(d.vertices[v].diffuse >> 24);
                // The bounds are reset for each quad, so only the last quad's extent survives;
                // leftover vertices short of a full six are ignored.
                drawn.left = drawn.top = 1.0e9f;
                drawn.right = drawn.bottom = -1.0e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    drawn.left = std::min(drawn.left, d.vertices[k].x);
                    drawn.right = std::max(drawn.right, d.vertices[k].x);
                    drawn.top = std::min(drawn.top, d.vertices[k].y);
                    drawn.bottom = std::max(drawn.bottom, d.vertices[k].y);
                }
            }
        return drawn;
    }

    // Counts every play of the name, so a repeated sound shows up as 2 or more.
    int32_t Played(const std::string& name)
    {
        const std::vector<std::string> names = SoundNames();
        return int32_t(std::count(names.begin(), names.end(), name));
    }

    Handle<AmbientSoundManager> ambience;
};

TEST_F(DynamicObstaclesTest, AStoneLeavesItsRoadOpenUntilChosenThenWaitsOutItsDelayAboveTheView)
{
    Open();
    // The three steps before Activate let the manager's first updates pass with the stone still
    // away.
    StoneFall& stone = Stone(400, 300);
    Step(3);
    // Waiting away: invisible, unclickable, its road open.
    EXPECT_FALSE(CellBlocked(400, 310));
    EXPECT_EQ(stone.footprintState, stone.absentFootprint);
    EXPECT_FLOAT_EQ(stone.fallY, -kHeight);
    EXPECT_FALSE(stone.hittable);

    // With a 0.5-second delay, 25 steps stay short of it and 30 pass it; landed turns true when
    // the fall begins, not at rest, which is when fallY first leaves -kHeight.
    stone.Activate(0.5f);
    // The road is blocked at once, while the stone still waits above the view.
    EXPECT_TRUE(CellBlocked(400, 310));
    EXPECT_TRUE(stone.active);
    EXPECT_FALSE(stone.landed);
    Step(25);
    EXPECT_FALSE(stone.landed);
    EXPECT_FLOAT_EQ(stone.fallY, -kHeight);
    EXPECT_EQ(Played("stone_fall"), 0);
    Step(5);
    EXPECT_TRUE(stone.landed);
    EXPECT_GT(stone.fallY, -kHeight);
}

TEST_F(DynamicObstaclesTest, AStoneFallsBouncesOnceAndRestsClickableDrawnRotatedWithItsShadow)
{
    Open();
    StoneFall& stone = Stone(400, 300);
    Step(2);
    // From above the view the shadow is not seen yet.
    EXPECT_EQ(DrawOf(stone).alphas, std::vector<uint32_t>{255u});

    stone.Activate(0.0f);
    // The fall starts in the same call.
    EXPECT_TRUE(stone.landed);
    // Activate(0) starts the fall inside the call: speed 1000 and a spin within plus or minus
    // pi/2.
    EXPECT_EQ(stone.speed, 1000.0f);
    EXPECT_GE(stone.spin, -1.5708f);
    EXPECT_LE(stone.spin, 1.5708f);

    // Falling: y = -h + 1000 t^2 + 1000 t until it reaches its place.
    float t = 0.0f;
    // t accumulates the steps until the first bounce, capped at one second so a stone that never
    // lands ends the loop.
    while (stone.bounceCount == 0 && t < 1.0f)
    {
        EXPECT_FALSE(stone.hittable);
        Step();
        t += kStep;
        if (stone.bounceCount == 0)
        {
            EXPECT_NEAR(stone.fallY, -kHeight + 1000.0f * t * t + 1000.0f * t, 0.5f);
        }
    }
    ASSERT_EQ(stone.bounceCount, 1);
    // 1000 t^2 + 1000 t reaches 330 at t about 0.2616, the drop from -kHeight to the stone's y.
    EXPECT_NEAR(t, 0.2616f, kStep);
    EXPECT_FLOAT_EQ(stone.fallY, stone.y);
    // The bounce reverses the motion to a slower upward speed; y grows downward, so negative means
    // rising.
    EXPECT_FLOAT_EQ(stone.speed, -100.0f);
    EXPECT_EQ(Played("stone_fall"), 1);
    EXPECT_TRUE(dynamic_cast<ParticlesObject*>(stone.slap.Get())->started);

    // The bounce is back on the ground in a tenth of a second and the stone rests.
    Step(5);
    // Five steps after the bounce the stone is still above its place and not clickable; two more
    // bring it to rest.
    EXPECT_NE(stone.speed, 0.0f);
    EXPECT_LT(stone.fallY, stone.y);
    EXPECT_FALSE(stone.hittable);
    Step(2);
    EXPECT_EQ(stone.speed, 0.0f);
    // The stone drops to layer 0 at rest; clickability follows one step later.
    EXPECT_EQ(stone.layer, 0);
    EXPECT_EQ(Played("stone_fall"), 1);
    Step();
    EXPECT_TRUE(stone.NormalSelectable);
    EXPECT_TRUE(stone.hittable);

    // Resting: the shadow full, the stone turned about its centre.
    Drawn resting = DrawOf(stone);
    // Two quads: the shadow first, then the stone, so DrawOf's extent is the rotated stone's.
    ASSERT_EQ(resting.alphas.size(), 2u);
    EXPECT_EQ(resting.alphas[0], 255u);
    EXPECT_EQ(resting.alphas[1], 255u);
    EXPECT_NE(stone.angle, 0.0f);
    EXPECT_NEAR((resting.left + resting.right) * 0.5f, stone.x + kWidth * 0.5f, 0.6f);
    EXPECT_NEAR((resting.top + resting.bottom) * 0.5f, stone.y + kHeight * 0.5f, 0.6f);
    const float c = std::fabs(std::cos(stone.angle));
    const float s = std::fabs(std::sin(stone.angle));
    // A w by h rectangle turned by an angle spans w|cos| + h|sin| horizontally, centred on the
    // unrotated rectangle's centre.
    EXPECT_NEAR(resting.right - resting.left, kWidth * c + kHeight * s, 0.6f);
}

TEST_F(DynamicObstaclesTest, AWorkerPicksTheRestingStoneAwayAndItWaitsAboveTheViewAgain)
{
    Open(5, 1.0f);
    StoneFall& stone = Stone(400, 300);
    Step(2);
    stone.Activate(0.0f);
    StepUntil([&] { return stone.speed == 0.0f; });
    // Stock entry 2 is where the test expects the removal to pay 2; the payment arrives later,
    // hence the wait of up to 200 steps below.
    const int32_t stones = Stock()[2];
    Order(stone);

    // The stone fades with the work.
    StepUntil([&] { return stone.WorkTimer > 0.3f; });
    ASSERT_GT(stone.WorkTimer, 0.3f);
    // The stone's alpha is 1 minus the job's elapsed work, so a WorkTimer of 0.4 draws it at 0.6,
    // a byte of 153.
    EXPECT_FLOAT_EQ(stone.alpha, 1.0f - stone.WorkTimer);
    EXPECT_FALSE(stone.hittable);
    EXPECT_EQ(DrawOf(stone).alphas[1], uint32_t(int32_t(stone.alpha * 255.0f) & 255));

    StepUntil([&] { return stone.removalCount == 1; });
    EXPECT_EQ(stone.removalCount, 1);
    EXPECT_FALSE(stone.active);
    EXPECT_FALSE(stone.landed);
    // A WorkTimer of -1 marks no job, the same as before the order.
    EXPECT_EQ(stone.WorkTimer, -1.0f);
    EXPECT_FALSE(CellBlocked(400, 310));
    EXPECT_FLOAT_EQ(stone.fallY, -kHeight);
    // Removal resets the fall back to the stone's own x above the view, upright and opaque, ready
    // for a later Activate.
    EXPECT_FLOAT_EQ(stone.fallX, 400.0f);
    EXPECT_FLOAT_EQ(stone.alpha, 1.0f);
    EXPECT_EQ(stone.angle, 0.0f);
    // The 30-second cooldown starts at removal; two steps of tolerance cover the step it happened
    // on.
    EXPECT_NEAR(stone.cooldown, 30.0f, 2 * kStep);
    EXPECT_EQ(Played("work_finish"), 1);
    StepUntil([&] { return Stock()[2] == stones + 2; }, 200);
    EXPECT_EQ(Stock()[2], stones + 2);

    // Out of play for good: the manager never takes it again.
    Step(60);
    // The cooldown keeps counting down, yet the stone stays unclickable while away.
    EXPECT_LT(stone.cooldown, 29.0f);
    EXPECT_FALSE(stone.hittable);
}

TEST_F(DynamicObstaclesTest, DriftVariantsTakeTheirRowsPicturesEffectsAndStagePrototypes)
{
    Open();
    for (const SuperRoadSnow::Look& look : SuperRoadSnow::kLooks)
    {
        // The y offset gives each variant its own cell, so the CellBlocked check at the end tests
        // only that drift.
        SuperRoadSnow& drift = Drift(300, 300 + look.variant / 2, look.variant);
        const std::string v = std::to_string(look.variant);
        // The stone flag is expected true exactly for variant 300.
        EXPECT_EQ(drift.stone, look.variant == 300) << v;
        ASSERT_EQ(drift.infos.Count(), 3) << v;
        ASSERT_NE(drift.Info, nullptr) << v;
        // The big row pays and prices the job at every stage.
        EXPECT_EQ(drift.Info, &drift.infos.ItemAt(2)) << v;
        EXPECT_EQ(drift.Info->stoneProfit, BalanceRow(look.rows[2]).stoneProfit) << v;
        EXPECT_EQ(std::string(drift.InfoKey.CStr()), look.infoKey) << v;
        for (int32_t s = 0; s < 3; ++s)
        {
            EXPECT_EQ(std::string(drift.infoKeys.ItemAt(s).CStr()), look.infoKey) << v;
            EXPECT_EQ(dynamic_cast<Animation*>(drift.stageImages.ItemAt(s).Get())->resource.Get(),
                      testkit::PutAnimation(look.images[s]))
                << v;
            EXPECT_EQ(std::string(drift.stagePrototypes.ItemAt(s)->name.CStr()), look.prototypes[s]) << v;
        }
        std::vector<std::string> effects;
        for (int32_t i = 0; i < drift.effects.Count(); ++i)
        {
            effects.push_back(FileOf(drift.effects.ItemAt(i)));
            // Each effect sits on layer -10000, as the test expects of every look.
            EXPECT_EQ(dynamic_cast<ParticlesObject*>(drift.effects.ItemAt(i).Get())->layer, -10000) << v;
        }
        std::vector<std::string> expected;
        for (int32_t i = 0; i < look.effectCount; ++i)
            expected.push_back(look.effects[i].file);
        EXPECT_EQ(effects, expected) << v;
        EXPECT_EQ(FileOf(drift.warningEffect), look.warning.file) << v;
        EXPECT_EQ(drift.layer, 11) << v;
        // Stage -1 means not yet standing; with footprint 0 active the cell stays open until
        // Activate.
        EXPECT_EQ(drift.growthStage, -1) << v;
        EXPECT_EQ(drift.presentFootprint, 1) << v;
        EXPECT_EQ(drift.absentFootprint, 0) << v;
        EXPECT_FALSE(CellBlocked(300, 310 + look.variant / 2)) << v;
    }
}

TEST_F(DynamicObstaclesTest, ADriftFadesInThenGrowsStageByStageWithoutClicksDuringTheFades)
{
    Open();
    // The big row's updateTime becomes the hold between stages, read as growthTimeLeft once the
    // drift is placed.
    BalanceRow("road snow big").updateTime = 2.0f;
    SuperRoadSnow& drift = Drift(400, 300);
    Step(2);
    EXPECT_FLOAT_EQ(drift.growthTimeLeft, 2.0f);
    drift.Activate(0.0f);
    EXPECT_TRUE(drift.growing);
    EXPECT_TRUE(CellBlocked(400, 310));

    // The first stage fades in over a second, not clickable.
    Step(30);
    EXPECT_EQ(drift.growthStage, -1);
    EXPECT_FALSE(drift.hittable);
    const Drawn fading = DrawOf(drift);
    ASSERT_EQ(fading.alphas.size(), 1u);
    // The fade-in draws at growth^4, so growth 0.5 gives 0.0625 of 255, byte 15.
    EXPECT_EQ(fading.alphas[0], uint32_t(int32_t(std::pow(drift.growth, 4.0f) * 255.0f) & 255));
    StepUntil([&] { return drift.growthStage == 0; });

    // Each stage: its prototype, footprint, work points and key; clickable once it stands.
    for (int32_t stage = 0; stage < 3; ++stage)
    {
        ASSERT_EQ(drift.growthStage, stage);
        EXPECT_EQ(drift.editorRecord, drift.stagePrototypes.ItemAt(stage)) << stage;
        EXPECT_EQ(drift.footprintState, stage + 1) << stage;
        EXPECT_EQ(drift.WorkPointBusy.Count(), stage + 1) << stage;
        // Stage s's added cell lies 10 pixels right of the first, matching the prototypes'
        // footprints.
        EXPECT_EQ(CellBlocked(400 + 10 * stage, 310), true) << stage;
        // growth restarts at 0 each time a stage stands; it counts up only during a fade.
        EXPECT_EQ(drift.growth, 0.0f) << stage;
        Step(2);
        EXPECT_TRUE(drift.hittable) << stage;
        EXPECT_EQ(DrawOf(drift).alphas.front(), 255u) << stage;
        if (stage == 2)
            break;
        // The hold, then a fade of one second without clicks.
        const int32_t held = StepUntil([&] { return drift.growing; });
        EXPECT_NEAR(held * kStep, 2.0f, 3 * kStep) << stage;
        Step();
        EXPECT_FALSE(drift.hittable) << stage;
        const int32_t fade = StepUntil([&] { return drift.growthStage == stage + 1; });
        EXPECT_NEAR(fade * kStep, 1.0f, 3 * kStep) << stage;
    }
    // The big stage is final.
    EXPECT_EQ(drift.growthTimeLeft, 0.0f);
    Step(300);
    EXPECT_EQ(drift.growthStage, 2);
    EXPECT_FALSE(drift.growing);
}

TEST_F(DynamicObstaclesTest, AJobFreezesTheDriftAndItsRemovalAtTheFirstStagePaysTheBigRow)
{
    Open(5, 1.0f);
    ObjectInfo& big = BalanceRow("road snow big");
    // A four-second hold and distinct profits tell the big row apart from the small row in the
    // payment and the reset.
    big.updateTime = 4.0f;
    big.stoneProfit = 5;
    BalanceRow("road snow small").stoneProfit = 1;
    SuperRoadSnow& drift = Drift(400, 300);
    Step(2);
    drift.Activate(0.0f);
    StepUntil([&] { return drift.growthStage == 0; });
    Step(2);
    const int32_t stones = Stock()[2];
    Order(drift);
    // While the job runs the hold is frozen: growthTimeLeft keeps the value it had at the order.
    const float hold = drift.growthTimeLeft;
    StepUntil([&] { return drift.WorkTimer > 0.5f; });
    ASSERT_GT(drift.WorkTimer, 0.5f);
    EXPECT_EQ(drift.growthTimeLeft, hold);
    EXPECT_EQ(drift.growthStage, 0);
    // The standing stage fades with the work.
    EXPECT_EQ(DrawOf(drift).alphas.front(), uint32_t(int32_t((1.0f - drift.WorkTimer) * 255.0f) & 255));

    StepUntil([&] { return drift.removalCount == 1; });
    EXPECT_EQ(drift.removalCount, 1);
    EXPECT_EQ(drift.growthStage, -1);
    EXPECT_FALSE(drift.active);
    EXPECT_EQ(drift.footprintState, 0);
    EXPECT_FALSE(CellBlocked(400, 310));
    // Removal reloads the full hold from the big row and stops drawing the drift until it is
    // placed again.
    EXPECT_FLOAT_EQ(drift.growthTimeLeft, 4.0f);
    EXPECT_NEAR(drift.cooldown, 30.0f, 2 * kStep);
    EXPECT_TRUE(DrawOf(drift).alphas.empty());
    StepUntil([&] { return Stock()[2] == stones + 5; }, 200);
    EXPECT_EQ(Stock()[2], stones + 5);
}

TEST_F(DynamicObstaclesTest, WithoutAHoldTheDriftGrowsStraightToItsBigStageAndItsBarStaysEmpty)
{
    Open();
    BalanceRow("road stone big").updateTime = 0.0f;
    SuperRoadSnow& drift = Drift(400, 300, SuperRoadSnow::kStoneVariant);
    Step(2);
    drift.Activate(0.0f);
    // With no hold the drift goes straight from each stage's fade to the next, three fades in all.
    const int32_t frames = StepUntil([&] { return drift.growthStage == 2; });
    // Three fades of a second each, one step apart.
    EXPECT_NEAR(frames * kStep, 3.0f, 8 * kStep);
    // The info window's growth bar while hovered.
    Step(2);
    level->OnMouseHover(Inside(drift));
    Step(3);
    auto* bar = dynamic_cast<ProgressBar*>(drift.InfoProgressBar.Get());
    ASSERT_NE(bar, nullptr);
    // With no hold time the growth bar has nothing to show and stays at 0.
    EXPECT_EQ(bar->value, 0.0f);
}

TEST_F(DynamicObstaclesTest, KindsWithoutALookStayInertAndAreNeverChosen)
{
    // Chance 100 and mode All make every roll succeed, so anything left inactive was never a
    // candidate.
    Settings(5, 0.5f, 100, 5, "All");
    Open();
    // Stone variant 3 and drift variant 250 have no look, so both are marked inert at creation.
    StoneFall& stone = Stone(400, 300, 3);
    SuperRoadSnow& drift = PutAs<SuperRoadSnow>(53, 250, 500, 300, false, {{}, {0}});
    EXPECT_TRUE(stone.inert);
    EXPECT_TRUE(drift.inert);
    Step(120);
    EXPECT_FALSE(stone.active);
    EXPECT_FALSE(drift.active);
    EXPECT_TRUE(DrawOf(stone).alphas.empty());
    EXPECT_TRUE(DrawOf(drift).alphas.empty());
    EXPECT_FALSE(stone.hittable);
    EXPECT_FALSE(drift.hittable);
    EXPECT_FALSE(CellBlocked(400, 310));
    EXPECT_FALSE(CellBlocked(500, 310));
}

// Admits is checked directly, without a level roll: the stone drift is admitted by every mode, the
// snow drift only by SnowOnly and All, and the falling stone by all but SnowOnly.
TEST_F(DynamicObstaclesTest, SpawnModesAdmitTheirKinds)
{
    Open();
    DynamicObstacle& stone = Stone(300, 300);
    DynamicObstacle& stoneDrift = Drift(400, 300, SuperRoadSnow::kStoneVariant);
    DynamicObstacle& snowDrift = Drift(500, 300, SuperRoadSnow::kSnowVariant);
    struct Case
    {
        int32_t mode;
        bool stone, stoneDrift, snowDrift;
    };
    const Case cases[] = {
        {DynamicObstaclesManager::StoneFallOnly, true, true, false},
        {DynamicObstaclesManager::StoneFallAndEarthquake, true, true, false},
        {DynamicObstaclesManager::SnowOnly, false, true, true},
        {DynamicObstaclesManager::All, true, true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DynamicObstaclesManager::Admits(c.mode, stone), c.stone) << c.mode;
        EXPECT_EQ(DynamicObstaclesManager::Admits(c.mode, stoneDrift), c.stoneDrift) << c.mode;
        EXPECT_EQ(DynamicObstaclesManager::Admits(c.mode, snowDrift), c.snowDrift) << c.mode;
    }
}

// A corridor level: the village square round the main building, one road of one cell running
// east from it, and a dead-end branch going south from the road at x 600.
class CorridorTest : public DynamicObstaclesTest
{
protected:
    static constexpr int32_t kRoadRow = 13;

    void Corridor(int32_t number, float time, int32_t chance, int32_t value, const char* mode)
    {
        // Everything is cleared first, then ground is laid: the square over columns 6 to 18 and
        // rows 7 to 18, the road along row 13 to column 85, and the branch down column 60 to row
        // 40.
        SetTerrain(0, 0, kColumns - 1, kRows - 1, 0);
        SetTerrain(6, 7, 18, 18, kGround);
        SetTerrain(18, kRoadRow, 85, kRoadRow, kGround);
        SetTerrain(60, kRoadRow, 60, 40, kGround);
        Settings(number, time, chance, value, mode);
        Open(number);
    }

    // On the road (cut: between the village and the road's far end) or on the branch.
    StoneFall& RoadStone(int32_t column) { return Stone(int32_t(column * 1024 / 102) + 3, 126); }
    // The 10 taken off y puts the footprint point at row * 768 / 76 + 3; row 30 gives y 296 and a
    // footprint at (605, 306).
    StoneFall& BranchStone(int32_t row) { return Stone(605, int32_t(row * 768 / 76) + 3 - 10); }

    // The road's far end, where a unit can stand.
    static FloatPoint FarEnd() { return {802.0f, 136.0f}; }

    template <class T> T& StandAt(const Handle<T>& unit, FloatPoint at)
    {
        // Offsets by the unit's hot spot so the hot spot, not the corner, lands on the point.
        const FloatPoint hot = unit->GetHotSpot();
        return AddUnit(unit, {at.x - hot.x, at.y - hot.y});
    }
};

// Who stands beyond the road stone: a worker, a druid, or an ordered job.
class CutOffTest : public CorridorTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void TearDown() override
    {
        // Skipped in the worker and job cases, which create no hut.
        if (hut.Get() != nullptr)
        {
            // The hut and its druid name each other.
            hut->druid = Handle<>();
            level->druidHuts.Clear();
            hut = Handle<DruidHut>();
        }
        CorridorTest::TearDown();
    }
    Handle<DruidHut> hut;
};

TEST_P(CutOffTest, ACandidateThatCutsItOffIsRejectedAndItsRoadRestored)
{
    const std::string who = GetParam();
    // Value 2 with chance 100 asks for two stones at each roll, but only the branch stone can be
    // placed without cutting the road.
    Corridor(5, 0.5f, 100, 2, "StoneFallOnly");
    StoneFall& cut = RoadStone(40);
    StoneFall& free = BranchStone(30);
    if (who == "worker")
        StandAt(CreateWorker(), FarEnd());
    else if (who == "druid")
    {
        ObjectEditor* hutKind = objects.Kind(8);
        hutKind->workerPoints.Append({10, 30, 4, false});
        hutKind->enterPoints.Append({10, 30, 4, false});
        hut = CreateDruidHut();
        objects.Place(*level.Get(), hut, hutKind, {80.0f, 100.0f, 20.0f, 20.0f});
        level->druidHuts.Append(hut);
        Handle<Druid> druid = CreateDruid(hut);
        hut->druid = druid;
        StandAt(druid, FarEnd());
    }
    else
    {
        PutFramedAnimation("data\\images\\objects\\RoadObstacles\\Stone\\stone_0",
                           {1, kWidth, kHeight, 0.0f, 0.0f});
        // A road-stone job beyond the cut; a WorkTimer of 0 instead of -1 marks it as ordered.
        MapObject& job = PutAs<Game::RoadStone>(86, 0, 760, 96, false, {{}});
        job.WorkTimer = 0.0f;
    }
    // The map is refreshed after the units and the job are placed, before the road is checked
    // open.
    CurrentLevelMap()->Refresh(true, false);
    DynamicObstaclesManager& manager = Manager();
    ASSERT_FALSE(CellBlocked(410, 136));

    // The first roll ends with one stone still to place, so pending stays nonzero.
    StepUntil([&] { return manager.pending != 0; }, 60);
    EXPECT_FALSE(cut.active);
    EXPECT_EQ(cut.footprintState, cut.absentFootprint);
    EXPECT_FALSE(CellBlocked(410, 136));
    EXPECT_TRUE(free.active);
    EXPECT_TRUE(CellBlocked(607, int32_t(30 * 768 / 76) + 3));
    // One still to place: tried again every two seconds, never cutting the road.
    EXPECT_EQ(manager.pending, 1);
    // The retry timer restarts at two seconds after the rejected candidate's road is given back.
    EXPECT_FLOAT_EQ(manager.retryTimer, 2.0f);
    // Later rolls and retries never take it either.
    Step(150);
    EXPECT_FALSE(cut.active);
    EXPECT_FALSE(CellBlocked(410, 136));
}

INSTANTIATE_TEST_SUITE_P(Units, CutOffTest, ::testing::Values("worker", "druid", "job"));

TEST_F(CorridorTest, TheRollTheShuffleAndTheDelaysFollowTheGeneratorAndEachChoiceShakesTheLevel)
{
    // Four-second countdown, chance 100 and mode StoneFallAndEarthquake; with four branch stones
    // the test expects Value -3 to place three, each followed by a quake.
    Corridor(5, 4.0f, 100, -3, "StoneFallAndEarthquake");
    PutSound("earthquake", 1.0f);
    std::vector<StoneFall*> stones = {&BranchStone(20), &BranchStone(25), &BranchStone(30), &BranchStone(35)};
    DynamicObstaclesManager& manager = Manager();
    Step(2);
    // Zeroing the countdown makes this one Update perform the roll, from a seed the test chose.
    manager.countdown = 0.0f;
    gMemoryManager->randomSeed = 4242;
    manager.Update(kStep);

    Draws draws{4242};
    // The seed must give a roll below the chance, or the test's expectations would not apply.
    ASSERT_LT(draws.Int(0, 100), 100);
    std::vector<int32_t> order;
    std::vector<int32_t> left = {0, 1, 2, 3};
    // Replays the manager's shuffle: each draw picks one of the remaining indices and removes it;
    // the last pick draws nothing.
    while (!left.empty())
    {
        const int32_t k = draws.Int(0, int32_t(left.size()) - 1);
        order.push_back(left[size_t(k)]);
        left.erase(left.begin() + k);
    }
    // The first three in the shuffled order are placed, each with its delay and a quake.
    float quake = 0.0f;
    for (int32_t i = 0; i < 3; ++i)
    {
        StoneFall& chosen = *stones[size_t(order[size_t(i)])];
        EXPECT_TRUE(chosen.active) << i;
        // Draws run in the order delay then quake for each chosen stone, so the level keeps the
        // third quake's length.
        EXPECT_FLOAT_EQ(chosen.arrivalDelay, draws.Float(0.0f, 1.5f)) << i;
        quake = draws.Float(3.0f, 5.0f);
    }
    EXPECT_FALSE(stones[size_t(order[3])]->active);
    // Equal seeds show the manager drew nothing beyond the roll, the shuffle and these six values.
    EXPECT_EQ(gMemoryManager->randomSeed, draws.s);
    EXPECT_TRUE(level->quakeActive);
    EXPECT_FLOAT_EQ(level->quakeTimeLeft, quake);
    EXPECT_EQ(manager.pending, 0);
    // The countdown restarts at the level's four seconds once nothing is pending.
    EXPECT_FLOAT_EQ(manager.countdown, 4.0f);
}

struct ValueCase
{
    const char* mode;
    int32_t value;
    int32_t placed;
};

// Used by googletest when it prints a parameter, so a failing case reads as its mode and Value.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << (c.mode != nullptr ? c.mode : "no record") << ", Value " << c.value;
}

class ValueTest : public CorridorTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(ValueTest, TheValueCountsObstaclesAndNoRecordMeansNoneFall)
{
    const ValueCase c = GetParam();
    // A ten-second countdown keeps the second roll out of the stepped window, so only the first
    // roll and its retries count.
    Corridor(5, 10.0f, 100, c.value, c.mode);
    std::vector<StoneFall*> stones = {&BranchStone(20), &BranchStone(25), &BranchStone(30), &BranchStone(35)};
    // The first roll is due; then two retries pass before the next one.
    Step(2);
    Manager().countdown = 0.0f;
    // One step performs the roll; the 250 after it leave room for the two-second retries but stay
    // short of the next roll.
    Step(1 + 250);
    int32_t placed = 0;
    for (StoneFall* stone : stones)
        placed += stone->active ? 1 : 0;
    EXPECT_EQ(placed, c.placed);
}

// Value 0 expects one stone, -3 three, 2 two; with no record nothing falls even with Value 4.
INSTANTIATE_TEST_SUITE_P(Values, ValueTest,
                         ::testing::Values(ValueCase{"All", 0, 1}, ValueCase{"All", -3, 3},
                                           ValueCase{"All", 2, 2}, ValueCase{nullptr, 4, 0}));

TEST_F(CorridorTest, DriftsWarnOncePerCycleBeforeTheRollAndTheWarningStopsAtAMiss)
{
    // Chance 0 makes every roll a miss, so each cycle warns and then stops without placing
    // anything.
    Corridor(5, 5.0f, 0, 1, "All");
    SuperRoadSnow& waiting = Drift(605, 200);
    SuperRoadSnow& removed = Drift(605, 300);
    // A drift already removed once is expected never to show the warning.
    removed.removalCount = 1;
    auto started = [](SuperRoadSnow& d)
    { return dynamic_cast<ParticlesObject*>(d.warningEffect.Get())->started != 0; };
    DynamicObstaclesManager& manager = Manager();
    for (int32_t cycle = 0; cycle < 2; ++cycle)
    {
        SCOPED_TRACE(cycle);
        // The warning starts on the step after the countdown goes below three seconds.
        StepUntil([&] { return manager.countdown < 3.0f; }, 400);
        EXPECT_FALSE(started(waiting));
        Step();
        EXPECT_TRUE(started(waiting));
        EXPECT_TRUE(manager.warned);
        EXPECT_FALSE(started(removed));
        // A miss stops it.
        StepUntil([&] { return !manager.warned; }, 400);
        EXPECT_FALSE(started(waiting));
        EXPECT_FALSE(waiting.active);
    }
}

// What holds a due roll back: the level's time run out, or the shop open.
class HeldRollTest : public CorridorTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void Hold(bool on)
    {
        // The time-out case only flips the level flag; the other case opens a real shop dialog on
        // the GUI panel.
        if (std::string(GetParam()) == "time-out")
        {
            level->timeOut = on;
            return;
        }
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        ASSERT_NE(gui, nullptr);
        if (on)
        {
            testkit::PutShopAnimations();
            Handle<ShopDialog> shop = CreateShopDialog();
            gui->shopDialog = shop;
            shop->Open();
            ASSERT_TRUE(shop->isOpen);
        }
        else
            dynamic_cast<ShopDialog*>(gui->shopDialog.Get())->isOpen = false;
    }
};

TEST_P(HeldRollTest, AHeldRollRestartsTheCountdownAndChangesNothingElse)
{
    Corridor(5, 0.5f, 100, 1, "All");
    StoneFall& stone = BranchStone(30);
    DynamicObstaclesManager& manager = Manager();
    Hold(true);
    // The held roll comes due within 60 steps of the half-second countdown.
    StepUntil([&] { return manager.countdown <= 0.0f; }, 60);
    const uint32_t before = gMemoryManager->randomSeed;
    Step();
    EXPECT_FALSE(stone.active);
    EXPECT_EQ(manager.pending, 0);
    // The countdown restarts at the level's half second and nothing is queued.
    EXPECT_FLOAT_EQ(manager.countdown, 0.5f);
    // The roll itself was drawn.
    EXPECT_NE(gMemoryManager->randomSeed, before);
    Step(60);
    EXPECT_FALSE(stone.active);
    EXPECT_FALSE(CellBlocked(607, int32_t(30 * 768 / 76) + 3));
    Hold(false);
    // Once released, the next roll places the stone within 60 steps.
    StepUntil([&] { return stone.active; }, 60);
    EXPECT_TRUE(stone.active);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldRollTest, ::testing::Values("time-out", "shop"));

TEST_F(CorridorTest, OnLevel17NothingFallsOrCoolsDownBeforeTheTomahawkGoal)
{
    Corridor(17, 0.5f, 100, 1, "All");
    // Level 17 is given goal 124 with a target of 1, which the test expects to hold all rolls
    // until it is complete.
    Goal(124, 1);
    StoneFall& stone = BranchStone(30);
    StoneFall& cooling = BranchStone(20);
    cooling.cooldown = 5.0f;
    DynamicObstaclesManager& manager = Manager();
    Step(120);
    EXPECT_FALSE(stone.active);
    EXPECT_FALSE(cooling.active);
    // Countdown and cooldown stay frozen at their starting values and no warning fires while the
    // goal is open.
    EXPECT_FLOAT_EQ(manager.countdown, 0.5f);
    EXPECT_FALSE(manager.warned);
    EXPECT_FLOAT_EQ(cooling.cooldown, 5.0f);

    GoalItem& goal = LevelGoal(124);
    // Adds the whole target at once so the goal completes on the next steps.
    goal.AddProgressFrom(goal.GetTarget(), Handle<>());
    StepUntil([&] { return goal.IsComplete(); });
    ASSERT_TRUE(goal.IsComplete());
    StepUntil([&] { return stone.active; }, 120);
    EXPECT_TRUE(stone.active);
    // After completion, the roll places the stone and the cooldown resumes counting down.
    EXPECT_LT(cooling.cooldown, 5.0f);
}
} // namespace
