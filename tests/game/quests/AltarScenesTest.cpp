/*
 * Checks the altar scenes: the skull waterfall (Head_Falls), the sand skull with its jaws, streams
 * and heaps (Head_Falls2), the Altar a druid casts on, and the freeze images and shards it drives.
 * The fixture registers pictures of distinct sizes, effects and sounds, and clears the shared
 * metadata records in both SetUp and TearDown. Its helpers place objects, record the quads of one
 * draw, and read the memory manager's random seed so a test can count how many random values a
 * draw used. Tests write record fields, then step the level or call Update directly, and check
 * timers, started flags, quad positions and alpha, sounds and the seed. AltarOrderTest adds
 * counters, goals and costs and runs the druid's cast by calling its task callbacks; FreezeTest
 * fills the freeze record and its shard list.
 */
#include "game/quests/Altar.h"
#include "game/quests/Head_Falls.h"
#include "game/quests/Head_Falls2.h"
#include "game/quests/List_in_Altar.h"

#include "core/MemoryManager.h"
#include "game/ambience/DecorationObject.h"
#include "game/buildings/DruidHut.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/WorkCycle.h"
#include "game/units/ClassValues.h"
#include "game/units/Druid.h"
#include "testkit/QuestValues.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Fixed time per direct Update call, 0.017 s. Loops derive their counts from it: a 2 s countdown
// takes int(2.0 / 0.017) + 3 = 117 + 3 = 120 steps.
constexpr float kStep = 0.017f;

// One drawn rectangle: its first two corners (top left, bottom right) and alpha.
struct AltarQuad
{
    // w and h are the second corner minus the first, so they come out negative for a picture drawn
    // turned half round, as the shard test reads with -q.w.
    float x, y, w, h;
    // The top byte of the first vertex's diffuse colour, 0 to 255.
    uint32_t alpha;
};

// Advances a seed through the given number of steps of a linear congruential recurrence. Tests
// compare the live seed after a draw with StepSeed(before, n) to show the draw used exactly n
// random values.
uint32_t StepSeed(uint32_t seed, int32_t steps)
{
    // Unsigned arithmetic wraps modulo 2^32; zero or negative steps return the seed unchanged.
    for (int32_t i = 0; i < steps; ++i)
        seed = seed * 214013u + 2531011u;
    return seed;
}

class AltarSceneTest : public testkit::UnitLevelTest
{
protected:
    // Every picture gets its own width, so a quad found by size identifies the picture. The jaw
    // cranium_2 is 40 x 20 and is drawn 10 right of and 60 below the skull's corner: an idle skull
    // at (200, 100) draws its jaw at (210, 160).
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // The records are process-wide, so values left by an earlier test would otherwise change
        // this one.
        ResetRecords();
        const std::string six = "data\\images\\levels\\level_06\\";
        PutFramedAnimation(six + "cranium_1", {1, 100, 80, 0, 0});
        PutFramedAnimation(six + "cranium_2", {1, 40, 20, 10, 60});
        PutFramedAnimation(six + "patches_07l_01", {1, 64, 48, 0, 0});
        PutFramedAnimation(six + "shadow_cranium", {1, 90, 30, 0, 0});
        const std::string eighteen = "data\\images\\levels\\level_18\\";
        // Head pictures are 50 to 53 wide and 5 high; the sand test tells them apart by these
        // widths.
        for (int32_t i = 0; i < 4; ++i)
            PutFramedAnimation(eighteen + "_head_" + std::to_string(i), {1, 50.0f + float(i), 5, 0, 0});
        for (int32_t i = 0; i < 3; ++i)
        {
            // Jaws 21 to 23 wide, sand heaps 31 to 33, paths 41 to 43, so jaw, heap and path k
            // each have a width of their own.
            PutFramedAnimation(eighteen + "_jaw_" + std::to_string(i), {1, 21.0f + float(i), 11, 0, 0});
            PutFramedAnimation(eighteen + "_sands_" + std::to_string(i), {1, 31.0f + float(i), 9, 0, 0});
            PutFramedAnimation(eighteen + "pathes_" + std::to_string(i + 1), {1, 41.0f + float(i), 7, 0, 0});
        }
        PutFramedAnimation("data\\images\\objects\\totems\\altar", {1, 60, 90, 0, 0});
        PutFramedAnimation("data\\images\\objects\\totems\\altar2", {1, 50, 80, 0, 0});
        PutFramedAnimation("data\\images\\objects\\totems\\altar2_0", {1, 70, 40, 0, 0});
        // Freeze images 1 to 5 are 11 to 15 wide and 40 high; IceOf checks image 0 against a
        // diagonal of hypot(11, 40).
        for (int32_t k = 1; k <= 5; ++k)
            PutFramedAnimation("data\\images\\levels\\level_19\\freeze_" + std::to_string(k),
                               {1, 10.0f + float(k), 40, 0, 0});
        // Objects look these effects and sounds up when they are created or woken, so every name
        // they use is registered up front.
        for (int32_t i = 0; i < 3; ++i)
            PutEffect("water_6_7_lvl_only" + std::to_string(i) + ".pyro");
        for (int32_t i = 0; i < 4; ++i)
        {
            PutEffect("sand_1_18_lvl_only_" + std::to_string(i) + ".pyro");
            PutEffect("sand_2_18_lvl_only_" + std::to_string(i) + ".pyro");
        }
        for (const char* effect : {"waterfall_6_7lvlonly.pyro", "waterfall_6_7lvlonly_end.pyro",
                                   "altar_activ_7lvl_Deadwave.pyro", "altar_activ_7lvl.pyro",
                                   "altar2_activ_start.pyro", "altar2_activ_End.pyro", "goal_completed.pyro"})
            PutEffect(effect);
        for (const char* sound : {"up_skill", "waterfall_jaw_closed", "totem_activated", "pour_sand_begin",
                                  "druid_onmyway", "worker_onmyway", "wrongclick"})
            PutSound(sound);
        PutSound("pour_sand_cycle", 0.5f);
    }

    // The hut and its druid hold handles to each other. Clearing the druid handle before the list
    // is emptied leaves neither keeping the other alive when the level goes.
    void TearDown() override
    {
        // A test that never loaded a level has no level to clean.
        if (level.Get() != nullptr)
        {
            for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
                if (auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(i).Get()))
                    hut->druid = Handle<>();
            level->druidHuts.Clear();
        }
        ResetRecords();
        UnitLevelTest::TearDown();
    }

    // Cranium, sand and freeze settings are global metadata records shared by every object of
    // their type; resetting them puts every field back to its default.
    static void ResetRecords()
    {
        MetadataNative::gMetadata.Objects.OtherSettings.CraniumSettings.Reset();
        MetadataNative::gMetadata.Objects.OtherSettings.CraniumSandSettings.Reset();
        MetadataNative::gMetadata.Objects.Freeze.Reset();
        testkit::ResetQuestValues();
    }

    // Tests write these fields directly. Objects read them on each update, which is why the idle
    // skull picks up a new Shake at once.
    static MetadataNative::CraniumSettings& Cranium()
    {
        return MetadataNative::gMetadata.Objects.OtherSettings.CraniumSettings;
    }
    static MetadataNative::CraniumSandSettings& Sand()
    {
        return MetadataNative::gMetadata.Objects.OtherSettings.CraniumSandSettings;
    }
    static MetadataNative::Freeze& Frozen() { return MetadataNative::gMetadata.Objects.Freeze; }

    // Placed with a 1 x 1 box; UpdateBounds then resizes it to its pictures, 100 x 80 from
    // cranium_1.
    Head_Falls& PlaceSkull(FloatPoint at = {200.0f, 100.0f})
    {
        Head_Falls& skull = Place(CreateHead_Falls(), Kind(157), {at.x, at.y, 1.0f, 1.0f});
        skull.UpdateBounds();
        return skull;
    }

    // Same kind number as the skull, with variant 1. The given (300, 300) does not survive
    // UpdateBounds: the test finds the rectangle at (0, 0), 10 x 200.
    Head_Falls2& PlaceSand()
    {
        Head_Falls2& sand = Place(CreateHead_Falls2(), Kind(157, {}, 1), {300.0f, 300.0f, 1.0f, 1.0f});
        sand.UpdateBounds();
        return sand;
    }

    // Variant 0 gives the dead-wave altar (row "Altar", 60 x 90), variant 1 the freeze altar (row
    // "Altar 2", 50 x 80). The placement record gets the point as whole numbers before the altar
    // is created from it.
    Altar& PlaceAltar(int32_t variant, FloatPoint at = {300.0f, 200.0f})
    {
        ObjectEditor* kind = Kind(160, {{10, 10, 4, false}}, variant);
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = int32_t(at.x);
        placement->y = int32_t(at.y);
        Altar& altar = Place(CreateAltar(kind, placement), kind, {at.x, at.y, 1.0f, 1.0f});
        altar.UpdateBounds();
        return altar;
    }

    // The level's first druid hut with its druid, standing at the point.
    Druid& AddHutDruid(FloatPoint at = {500.0f, 500.0f})
    {
        // The druid's animations include "cast", whose length becomes the duration of the altar
        // job's cast step.
        PutVillagerAnimations({10, 8, 8, 0, 0});
        Handle<DruidHut> hut = CreateDruidHut();
        Handle<Druid> druid = CreateDruid(hut);
        // The hut must point at its druid, and be in druidHuts, before any altar asks for a druid;
        // without a hut StartAction refuses.
        hut->druid = druid;
        level->druidHuts.Append(hut);
        return AddUnit(druid, at);
    }

    // Draws the object once inside a recorded frame and turns every six vertices into one quad,
    // using only the first two as its corners. The bound v + 5 < size drops a trailing partial
    // group: 12 vertices give quads at v = 0 and v = 6.
    std::vector<AltarQuad> QuadsOf(GameObject& object)
    {
        std::vector<AltarQuad> quads;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     // Flushing inside the frame makes the queued quads reach the recorder before
                     // DrawsOfFrame returns them.
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
            {
                const host::RecordedVertex& tl = d.vertices[v];
                const host::RecordedVertex& br = d.vertices[v + 1];
                quads.push_back({tl.x, tl.y, br.x - tl.x, br.y - tl.y, tl.diffuse >> 24});
            }
        return quads;
    }

    // The drawn quads of the size.
    std::vector<AltarQuad> Sized(GameObject& object, float w, float h)
    {
        // Matches within 0.01 on both sides, so a picture is found by its registered size alone; a
        // negative width never matches a positive w.
        std::vector<AltarQuad> found;
        for (const AltarQuad& q : QuadsOf(object))
            if (std::fabs(q.w - w) < 0.01f && std::fabs(q.h - h) < 0.01f)
                found.push_back(q);
        return found;
    }

    // A reference, so a test can read it, draw, and read it again without copying the generator.
    uint32_t& Seed() { return gMemoryManager->randomSeed; }

    // Names from index from to the end; a from at or past the end gives an empty list.
    std::vector<std::string> SoundsSince(size_t from)
    {
        std::vector<std::string> names;
        for (size_t i = from; i < Sounds().size(); ++i)
            names.push_back(Sounds()[i].name);
        return names;
    }

    // Assumes the handle holds a ParticlesObject; the dynamic cast yields null for anything else,
    // and the reference then points at nothing.
    static ParticlesObject& Effect(const PoolArray<Handle<>>& list, int32_t i)
    {
        return *dynamic_cast<ParticlesObject*>(list.ItemAt(i).Get());
    }
};

// ---- Skull waterfall ----

TEST_F(AltarSceneTest, TheSkullRestsWhateverItsSettingsUntilTheAltarWakesIt)
{
    // Nonzero and zero delays alike: the skull stays at rest because nothing sets altarStarted.
    LoadLevel(6);
    Cranium().delay_visible_patches = 0.0f;
    Cranium().time_visible_patches = 0.0f;
    Cranium().delay_moovive_jaw = 0.0f;
    Cranium().Shake = {5.0f, 5.0f};
    Cranium().PositionOffset = {30.0f, -10.0f};
    Head_Falls& skull = PlaceSkull();
    // The rectangle holds the skull and its jaw.
    EXPECT_EQ((std::vector<float>{skull.x, skull.y, skull.width, skull.height}),
              (std::vector<float>{200.0f, 100.0f, 100.0f, 80.0f}));
    EXPECT_EQ(std::string(skull.InfoKey.CStr()), "head falls info");
    // Three streams and six waterfalls, two per stream. The even waterfall is the kind that runs
    // before the switch and the odd one the kind after it.
    EXPECT_EQ(skull.streams.Count(), 3);
    ASSERT_EQ(skull.waterfalls.Count(), 6);
    // A second of idle updates, enough for every delay set above to have passed if the skull were
    // counting.
    Step(60);
    for (int32_t k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(Effect(skull.streams, k).started);
        EXPECT_TRUE(Effect(skull.waterfalls, 2 * k).started);
        EXPECT_FALSE(Effect(skull.waterfalls, 2 * k + 1).started);
        EXPECT_FALSE(Effect(skull.waterfalls, 2 * k + 1).hittable);
    }
    // At rest the skull can be neither clicked nor highlighted on hover.
    EXPECT_FALSE(skull.hittable);
    EXPECT_FALSE(skull.glowOnHover);
    // Shake is read even while idle; the jaw stays put, nothing random is drawn, no patch shows.
    Cranium().Shake = {2.0f, 3.0f};
    Step();
    EXPECT_EQ(skull.jawShake.x, 2.0f);
    // Seed taken before the draw: equal after it means the idle jaw drew no random jitter.
    const uint32_t seed = Seed();
    const std::vector<AltarQuad> jaw = Sized(skull, 40, 20);
    ASSERT_EQ(jaw.size(), 1u);
    EXPECT_EQ(jaw[0].x, 210.0f);
    EXPECT_EQ(jaw[0].y, 160.0f);
    // The 64 x 48 patch is not drawn before the skull is woken.
    EXPECT_TRUE(Sized(skull, 64, 48).empty());
    EXPECT_EQ(Seed(), seed);
    // Particles follow the skull's centre, just above it.
    EXPECT_EQ(Effect(skull.streams, 1).offsetX, 250.0f);
    EXPECT_EQ(Effect(skull.waterfalls, 4).offsetY, 140.0f);
}

TEST_F(AltarSceneTest, TheWokenSkullSwitchesItsWaterFadesItsPatchAndSlidesItsJaw)
{
    LoadLevel(7);
    Cranium().dealy_change_type_waterfall = 0.1f;
    Cranium().delay_visible_patches = 0.05f;
    Cranium().time_visible_patches = 0.2f;
    Cranium().delay_moovive_jaw = 0.1f;
    Cranium().time_moovie_jaw = 0.2f;
    Cranium().Shake = {-2.0f, 3.0f};
    Cranium().PositionOffset = {30.0f, -10.0f};
    Head_Falls& skull = PlaceSkull();
    // Sets the flag the altar's finished cast sets, so the skull wakes without an altar or druid.
    skull.altarStarted = true;
    Step(3);
    EXPECT_TRUE(Effect(skull.streams, 0).started);
    EXPECT_TRUE(Sized(skull, 64, 48).empty());
    uint32_t lastAlpha = 0;
    bool streamsRestarted = false;
    for (int32_t frame = 0; frame < 40; ++frame)
    {
        // The switch comes in the update that starts with the delay reached.
        const bool switched = skull.waterfallTimer >= 0.1f;
        Step();
        for (int32_t k = 0; k < 3; ++k)
        {
            // Even waterfalls run until the switch and odd ones from it on; both are checked every
            // frame, before and after.
            EXPECT_EQ(Effect(skull.waterfalls, 2 * k).started, !switched) << frame;
            EXPECT_EQ(Effect(skull.waterfalls, 2 * k + 1).started, switched) << frame;
        }
        // Streams are stopped only on the switching update: stream 2, started again here, must
        // still run at the end.
        if (switched && !streamsRestarted)
        {
            for (int32_t i = 0; i < 3; ++i)
                EXPECT_FALSE(Effect(skull.streams, i).started);
            // The streams are stopped once: one started again later is left running.
            Effect(skull.streams, 2).Start(0.0f);
            streamsRestarted = true;
        }
        // The patch only grows, up to fully visible.
        const std::vector<AltarQuad> patch = Sized(skull, 64, 48);
        if (!patch.empty())
        {
            // The patch's x stays the same on every frame it is drawn.
            EXPECT_EQ(patch[0].x, -171.0f);
            // Alpha never falls from one frame to the next, and it ends at 255.
            EXPECT_GE(patch[0].alpha, lastAlpha);
            lastAlpha = patch[0].alpha;
        }
        // The jaw jitters within the shake about its slide, two values drawn per frame.
        const uint32_t seed = Seed();
        const std::vector<AltarQuad> jaw = Sized(skull, 40, 20);
        ASSERT_EQ(jaw.size(), 1u);
        // While sliding, the jaw is near its start plus PositionOffset times u with u =
        // jawMoveTimer / 0.2, within |Shake| of it, 2 across and 3 down. At u = 0.5 that is (225,
        // 155), and exactly two random values are used per frame.
        if (skull.jawDelayTimer > 0.0f && skull.jawMoveTimer < skull.jawMoveTime)
        {
            const float u = skull.jawMoveTimer / 0.2f;
            EXPECT_LE(std::fabs(jaw[0].x - (210.0f + 30.0f * u)), 2.0f + 1e-3f) << frame;
            EXPECT_LE(std::fabs(jaw[0].y - (160.0f - 10.0f * u)), 3.0f + 1e-3f) << frame;
            EXPECT_EQ(Seed(), StepSeed(seed, 2));
        }
    }
    EXPECT_TRUE(Effect(skull.streams, 2).started);
    EXPECT_EQ(lastAlpha, 255u);
    // The fade timer stops at the fade time, 0.2, instead of running on.
    EXPECT_EQ(skull.patchFadeTimer, 0.2f);
    // At rest: at the end offset, no jitter; a changed offset moves it at once.
    uint32_t seed = Seed();
    std::vector<AltarQuad> jaw = Sized(skull, 40, 20);
    EXPECT_EQ(jaw[0].x, 240.0f);
    EXPECT_EQ(jaw[0].y, 150.0f);
    EXPECT_EQ(Seed(), seed);
    // The rest position is start plus the record's current offset: (210 - 5, 160 + 4) = (205, 164)
    // after one step.
    Cranium().PositionOffset = {-5.0f, 4.0f};
    Step();
    jaw = Sized(skull, 40, 20);
    EXPECT_EQ(jaw[0].x, 205.0f);
    EXPECT_EQ(jaw[0].y, 164.0f);
}

TEST_F(AltarSceneTest, TheJawFollowsItsDelayAndMoveTimeEvenAtZero)
{
    struct Case
    {
        const char* what;
        float delay, move;
        int32_t steps;
        float x, y; // expected jaw corner
    };
    // A zero move time jumps the jaw to its end, (240, 150), in the first step. A zero delay
    // leaves it at its start, (210, 160), even after 100 steps, and never jittering.
    const Case cases[] = {
        {"no move time: at its end once the delay timer runs", 0.1f, 0.0f, 1, 240.0f, 150.0f},
        {"no delay: at its place for good", 0.0f, 0.5f, 100, 210.0f, 160.0f},
    };
    LoadLevel(6);
    for (const Case& c : cases)
    {
        Cranium().delay_moovive_jaw = c.delay;
        Cranium().time_moovie_jaw = c.move;
        Cranium().Shake = {4.0f, 4.0f};
        Cranium().PositionOffset = {30.0f, -10.0f};
        Head_Falls& skull = PlaceSkull();
        skull.altarStarted = true;
        Step(c.steps);
        const uint32_t seed = Seed();
        const std::vector<AltarQuad> jaw = Sized(skull, 40, 20);
        ASSERT_EQ(jaw.size(), 1u) << c.what;
        EXPECT_EQ(jaw[0].x, c.x) << c.what;
        EXPECT_EQ(jaw[0].y, c.y) << c.what;
        EXPECT_EQ(Seed(), seed) << c.what;
        // Removing the skull keeps each case's skull the only one in the level.
        level->RemoveObject(Handle<>::FromIndex(skull.ownHandle));
    }
}

TEST_F(AltarSceneTest, ASkullWithoutSettingsFinishesAtOnceShowsItsPatchAndLeaksNothing)
{
    LoadLevel(6);
    Head_Falls& skull = PlaceSkull();
    skull.altarStarted = true;
    Step(3);
    // With every setting 0 the switch comes at once: the first waterfall is off and the second on
    // after three steps.
    EXPECT_FALSE(Effect(skull.waterfalls, 0).started);
    EXPECT_TRUE(Effect(skull.waterfalls, 1).started);
    // A fade time of 0 shows the patch whole, not a number made of a division by 0.
    const std::vector<AltarQuad> patch = Sized(skull, 64, 48);
    ASSERT_EQ(patch.size(), 1u);
    EXPECT_EQ(patch[0].alpha, 255u);
    // Zero fade and move times must not leave a timer holding NaN from a division by zero.
    for (float t : {skull.waterfallTimer, skull.patchFadeTimer, skull.jawMoveTimer})
        EXPECT_FALSE(std::isnan(t));
    // The settings read every update give their views back.
    Step(10);
    // The live allocation count must not grow over 10000 updates, so whatever each update takes to
    // read its settings is released again.
    const int32_t live = gMemoryManager->liveCount;
    for (int32_t i = 0; i < 10000; ++i)
        skull.Update(kStep);
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

// ---- Sand skull ----

TEST_F(AltarSceneTest, TheSandSkullWaitsIdleWithItsJawsAtTheirStartAndItsCellsClosed)
{
    LoadLevel(18);
    Sand().delay_moovive_jaw_1 = 1.0f;
    Sand().Position_Start_Offset_1 = {100.0f, 50.0f};
    Sand().Position_End_Offset_1 = {130.0f, 70.0f};
    Sand().live_sands = 1.0f;
    Head_Falls2& sand = PlaceSand();
    // The rectangle is at (0, 0), 10 x 200, whatever point PlaceSand gave.
    EXPECT_EQ((std::vector<float>{sand.x, sand.y, sand.width, sand.height}),
              (std::vector<float>{0, 0, 10, 200}));
    // Blocking and footprintState 0 keep the cells under the sand skull closed until the last heap
    // fills.
    EXPECT_TRUE(sand.blocking);
    EXPECT_EQ(sand.footprintState, 0);
    // The sound state is static and shared by every sand skull. Idle updates put it back to its
    // start: begin sound not played, cycle countdown 2.
    Head_Falls2::beginSoundPlayed = true;
    Head_Falls2::cycleSoundCountdown = -5.0f;
    Step(30);
    EXPECT_FALSE(Head_Falls2::beginSoundPlayed);
    EXPECT_EQ(Head_Falls2::cycleSoundCountdown, 2.0f);
    for (int32_t k = 0; k < 4; ++k)
    {
        EXPECT_FALSE(Effect(sand.firstStreams, k).started);
        EXPECT_FALSE(Effect(sand.secondStreams, k).started);
    }
    EXPECT_FALSE(sand.hittable);
    // With the sand skull's corner at (0, 0), Position_Start_Offset_1 of (100, 50) is the drawn
    // corner of jaw 1.
    const std::vector<AltarQuad> jaw = Sized(sand, 21, 11);
    ASSERT_EQ(jaw.size(), 1u);
    EXPECT_EQ(jaw[0].x, 100.0f);
    EXPECT_EQ(jaw[0].y, 50.0f);
    // Heaps unseen; two of the four head pictures and all three paths are drawn.
    for (float w : {31.0f, 32.0f, 33.0f})
        EXPECT_TRUE(Sized(sand, w, 9).empty());
    for (float w : {50.0f, 53.0f})
        EXPECT_TRUE(Sized(sand, w, 5).empty());
    for (float w : {51.0f, 52.0f})
        EXPECT_EQ(Sized(sand, w, 5).size(), 1u);
    EXPECT_EQ(Sized(sand, 43.0f, 7).size(), 1u);
    // The level-18 gate signal stays off while no heap is full.
    EXPECT_FALSE(level->level18Flag);
    EXPECT_EQ(sand.footprintState, 0);
}

TEST_F(AltarSceneTest, EachPourRunsItsFirstThenItsSecondStreamOnItsOwnTimers)
{
    // Pour k: delay, first-stream time, second-stream time.
    Sand().dealy_change_type_waterfall_1 = 0.05f;
    // Pour 1: 0.05 s delay, then 0.1 s of its first stream and 0.1 s of its second. Pour 2 has no
    // first-stream time, pour 3 no times at all, and pour 4 a delay but no times.
    Sand().live_change_type_waterfall1_1 = 0.1f;
    Sand().live_change_type_waterfall2_1 = 0.1f;
    Sand().live_change_type_waterfall1_2 = 0.0f;
    Sand().live_change_type_waterfall2_2 = 0.1f;
    Sand().dealy_change_type_waterfall_4 = 0.2f;
    Sand().live_sands = 1.0f;
    // A long sand delay keeps the heaps from filling during these 40 updates, 0.68 s.
    Sand().del_sands = 100.0f;
    LoadLevel(18);
    Head_Falls2& sand = PlaceSand();
    sand.altarStarted = true;
    struct Seen
    {
        bool first = false, second = false, both = false;
    };
    Seen seen[4];
    for (int32_t frame = 0; frame < 40; ++frame)
    {
        sand.Update(kStep);
        for (int32_t k = 0; k < 4; ++k)
        {
            const bool a = Effect(sand.firstStreams, k).started;
            const bool b = Effect(sand.secondStreams, k).started;
            seen[k].first |= a;
            seen[k].second |= b;
            seen[k].both |= a && b;
        }
        // At frame 1 only 2 x 0.017 = 0.034 s have passed, still short of pour 1's 0.05 s delay.
        if (frame == 1)
        {
            EXPECT_FALSE(Effect(sand.firstStreams, 0).started);
        }
    }
    EXPECT_TRUE(seen[0].first && seen[0].second);
    EXPECT_FALSE(seen[1].first); // no first-stream time: straight to the second
    EXPECT_TRUE(seen[1].second);
    EXPECT_FALSE(seen[2].first || seen[2].second); // both times 0: no stream at all
    EXPECT_FALSE(seen[3].first || seen[3].second);
    // A pour's two streams never run together: the first stops in the update the second starts.
    for (const Seen& s : seen)
        EXPECT_FALSE(s.both);
    // After 0.68 s every pour has run out; pour 1 ends at 0.05 + 0.1 + 0.1 = 0.25 s.
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_FALSE(Effect(sand.secondStreams, k).started) << k;
}

TEST_F(AltarSceneTest, TheSandSoundsPlayOnceAndOnlyForTheFirstThreePours)
{
    // Only pour 4 has a stream time; the large sand delay keeps the heaps empty throughout.
    Sand().live_change_type_waterfall1_4 = 100.0f;
    Sand().del_sands = 1000.0f;
    Sand().live_sands = 1.0f;
    LoadLevel(18);
    Head_Falls2& sand = PlaceSand();
    sand.altarStarted = true;
    const size_t before = Sounds().size();
    // The fourth pour alone: the begin sound once for all three jaws, no cycle sound.
    Step(200);
    EXPECT_TRUE(Effect(sand.firstStreams, 3).started);
    // One begin sound for the whole skull, not one per jaw. The pan is -1 for a sound at x 0, as
    // the altar test's (x - 512) / 512 gives.
    EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"pour_sand_begin"});
    EXPECT_EQ(Sounds().back().pan, -1.0f);
    // The first pour as well: after the 2 s countdown one cycle sound, then none for its length + 1000 s.
    Sand().live_change_type_waterfall1_1 = 100.0f;
    // The sound state is static, so this second sand skull shares the countdown the first one
    // left.
    Head_Falls2& second = PlaceSand();
    second.altarStarted = true;
    // Resets the shared countdown so the first cycle sound falls inside the next 120 steps.
    Head_Falls2::cycleSoundCountdown = 2.0f;
    const size_t begun = Sounds().size();
    Step(int32_t(2.0f / kStep) + 3);
    EXPECT_EQ(SoundsSince(begun), std::vector<std::string>{"pour_sand_cycle"});
    // After the cycle sound the countdown is set near 1000.5, so 100 more steps bring no second
    // one.
    EXPECT_NEAR(Head_Falls2::cycleSoundCountdown, 1000.5f, 0.1f);
    Step(100);
    EXPECT_EQ(SoundsSince(begun).size(), 1u);
}

TEST_F(AltarSceneTest, TheHeapsFillOneByOneAtAFixedStepAndTheLastOpensTheWayOnce)
{
    // The fill added per update is fixed: an update of 1.0 s and one of 0.001 s each add 0.02,
    // giving 0.04 after two.
    Sand().live_sands = 1.5f; // 0.02 a step
    Sand().del_sands = 0.0f;
    LoadLevel(18);
    Head_Falls2& sand = PlaceSand();
    sand.altarStarted = true;
    sand.Update(1.0f);
    sand.Update(0.001f);
    EXPECT_NEAR(sand.sandFill.ItemAt(0), 0.04f, 1e-6f);
    EXPECT_EQ(sand.sandFill.ItemAt(1), 0.0f);
    int32_t updates = 2;
    // Heaps fill in order, so while heap 1 has any sand heap 0 must be full. The 1000-update cap
    // ends the loop if heap 2 never fills.
    while (sand.sandFill.ItemAt(2) < 1.0f && updates < 1000)
    {
        const float first = sand.sandFill.ItemAt(0);
        const float second = sand.sandFill.ItemAt(1);
        EXPECT_TRUE(first == 1.0f || second == 0.0f) << updates;
        EXPECT_TRUE(sand.blocking);
        EXPECT_FALSE(level->level18Flag);
        sand.Update(kStep);
        ++updates;
    }
    // Three heaps at 0.02 an update need 3 x 50 = 150 updates, give or take the first two.
    EXPECT_NEAR(updates, 150, 2);
    // The update that fills the last heap opens the cells and signals the gate.
    EXPECT_FALSE(sand.blocking);
    EXPECT_EQ(sand.footprintState, 1);
    EXPECT_TRUE(level->level18Flag);
    const std::vector<AltarQuad> heap = Sized(sand, 33, 9);
    ASSERT_EQ(heap.size(), 1u);
    EXPECT_EQ(heap[0].alpha, 255u);
    // Once: a gate that took the signal does not see it again.
    level->level18Flag = false;
    sand.Update(kStep);
    EXPECT_FALSE(level->level18Flag);
}

TEST_F(AltarSceneTest, NoSandTimeFillsEveryHeapAtOnceAfterTheDelay)
{
    Sand().del_sands = 0.03f;
    LoadLevel(18);
    Head_Falls2& sand = PlaceSand();
    sand.altarStarted = true;
    // Two updates bring the timer to 0.034, past 0.03, yet no heap fills; the third update fills
    // all three, since there is no sand time.
    sand.Update(kStep);
    sand.Update(kStep);
    EXPECT_EQ(sand.sandFill.ItemAt(0), 0.0f);
    sand.Update(kStep);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(sand.sandFill.ItemAt(i), 1.0f);
    EXPECT_TRUE(level->level18Flag);
    // All at their default 0, the whole sequence is over within a few updates.
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_FALSE(Effect(sand.firstStreams, k).started || Effect(sand.secondStreams, k).started);
}

TEST_F(AltarSceneTest, AJawMovesOnceItsDelayIsPassedButIsDrawnSlidingAtEquality)
{
    // Jaw 1: 1 s delay, 2 s slide from (100, 50) to (140, 90), shaking 3 across only. Jaws 2 and 3
    // get a delay of 100 s so their pictures stay put.
    Sand().delay_moovive_jaw_1 = 1.0f;
    Sand().time_moovie_jaw_1 = 2.0f;
    Sand().Shake_1 = {-3.0f, 0.0f};
    Sand().Position_Start_Offset_1 = {100.0f, 50.0f};
    Sand().Position_End_Offset_1 = {140.0f, 90.0f};
    Sand().live_sands = 1.0f;
    Sand().del_sands = 100.0f;
    for (int32_t j = 2; j <= 3; ++j)
        (j == 2 ? Sand().delay_moovive_jaw_2 : Sand().delay_moovive_jaw_3) = 100.0f;
    LoadLevel(18);
    Head_Falls2& sand = PlaceSand();
    sand.altarStarted = true;
    sand.Update(0.5f);
    sand.Update(0.5f);
    // Two updates of 0.5 s bring the delay exactly to 1.0, while the slide timer has not started.
    EXPECT_EQ(sand.jawDelays.ItemAt(0).elapsed, 1.0f);
    EXPECT_EQ(sand.jawMoveTimes.ItemAt(0).elapsed, 0.0f);
    uint32_t seed = Seed();
    std::vector<AltarQuad> jaw = Sized(sand, 21, 11);
    ASSERT_EQ(jaw.size(), 1u);
    // At equality the jaw is drawn as sliding: within 3 of its start across, exactly at it down,
    // since the y shake is 0, and two random values are used.
    EXPECT_LE(std::fabs(jaw[0].x - 100.0f), 3.0f);
    EXPECT_EQ(jaw[0].y, 50.0f);
    EXPECT_EQ(Seed(), StepSeed(seed, 2));
    // The next update still counts the delay; the one after moves the jaw.
    sand.Update(0.5f);
    EXPECT_EQ(sand.jawMoveTimes.ItemAt(0).elapsed, 0.0f);
    // The update after the delay has passed starts the slide: 0.5 s elapsed.
    sand.Update(0.5f);
    EXPECT_EQ(sand.jawMoveTimes.ItemAt(0).elapsed, 0.5f);
    for (int32_t i = 0; i < 5; ++i)
        sand.Update(0.5f);
    // Five more updates would make 3.0 s; the slide timer stops at its length, 2.0.
    EXPECT_EQ(sand.jawMoveTimes.ItemAt(0).elapsed, 2.0f);
    seed = Seed();
    jaw = Sized(sand, 21, 11);
    // Done sliding: exactly at the end offset, with no random values used.
    EXPECT_EQ(jaw[0].x, 140.0f);
    EXPECT_EQ(jaw[0].y, 90.0f);
    EXPECT_EQ(Seed(), seed);
}

// ---- Altar ----

class AltarOrderTest : public AltarSceneTest
{
protected:
    // The level with its counters, goals panel and the altar's price: one druid, 2 wood.
    void Start(int32_t number)
    {
        // Every altar costs one druid and 2 wood; the level starts with 5 wood, so one cast leaves
        // 3.
        LoadLevel(number);
        PutCounters();
        PutGoalsPanel();
        for (const char* key : {"Altar", "Altar 2"})
        {
            ObjectInfo& row = BalanceRow(key);
            row.peopleCost = 1;
            row.woodCost = 2;
        }
        level->ChangeCounter(Level::WoodCounter, 5.0f);
    }

    GlobalTaskManager& Druids() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }
    // The first queued druid job; tests check the job count before using it.
    GlobalTask& Job() { return *dynamic_cast<GlobalTask*>(Druids().jobs.ItemAt(0).Get()); }
    static Task& StepOf(GlobalTask& job, int32_t step)
    {
        // The cast and any later steps are the subtasks of the first unit's work task.
        return *dynamic_cast<Task*>(UnitSteps(job, 0)->subTasks.ItemAt(step).Get());
    }
    int32_t Wood() { return Stock()[1]; }
    GoalItem& Item(int32_t type)
    {
        Handle<> held = LevelGoalItem(type);
        return *dynamic_cast<GoalItem*>(held.Get());
    }

    // Plays a task through by hand: the unit is set, then start, then progress at the given
    // elapsed time. With finish, a second progress at full duration comes before the end callback,
    // so the altar sees its activation reach 1 before the cast ends.
    static void Run(Task& cast, const Handle<>& unit, float elapsed, bool finish)
    {
        cast.unit = unit;
        cast.onStart.Invoke(Handle<>::FromIndex(cast.ownHandle));
        cast.elapsed = elapsed;
        cast.onProgress.Invoke(Handle<>::FromIndex(cast.ownHandle));
        if (finish)
        {
            cast.elapsed = cast.duration;
            cast.onProgress.Invoke(Handle<>::FromIndex(cast.ownHandle));
            cast.onEnd.Invoke(Handle<>::FromIndex(cast.ownHandle));
        }
    }
};

TEST_F(AltarOrderTest, TheAltarIsADruidCastThatACancelBeforeItStartsRefunds)
{
    Start(7);
    // Away from level 18 the goal does not decide: the altar is offered from the start.
    Goal(82, 2, 0, {10});
    Goal(10, 1);
    Altar& altar = PlaceAltar(0);
    Step();
    EXPECT_TRUE(altar.NormalSelectable);
    EXPECT_EQ(altar.Info, &BalanceRow("Altar"));
    EXPECT_EQ(std::string(altar.InfoKey.CStr()), "altar info");
    EXPECT_TRUE(altar.druidJob);
    EXPECT_EQ((std::vector<float>{altar.x, altar.y, altar.width, altar.height}),
              (std::vector<float>{300, 200, 60, 90}));
    // No druid hut: refused, nothing paid.
    altar.StartAction();
    EXPECT_EQ(Druids().jobs.Count(), 0);
    EXPECT_EQ(Wood(), 5);

    AddHutDruid();
    altar.StartAction();
    // One druid job for 2 wood; its single step is the "cast", as long as the druid's cast
    // animation.
    EXPECT_EQ(Wood(), 3);
    ASSERT_EQ(Druids().jobs.Count(), 1);
    GlobalTask& job = Job();
    EXPECT_TRUE(job.druidJob);
    EXPECT_EQ(altar.WorkTimer, 0.0f);
    float castLength = 0.0f;
    ASSERT_TRUE(UnitAnimationLength(FirstHutDruid(), "cast", castLength, 0));
    EXPECT_EQ(UnitSteps(job, 0)->subTasks.Count(), 1);
    EXPECT_EQ(std::string(StepOf(job, 0).name.CStr()), "cast");
    EXPECT_EQ(StepOf(job, 0).duration, castLength);

    // A right click while the druid is on the way cancels and refunds.
    altar.OnMouseDown({0.0f, 0.0f}, -1);
    EXPECT_EQ(Wood(), 5);
    EXPECT_EQ(altar.WorkTimer, -1.0f);
    EXPECT_EQ(Druids().jobs.Count(), 0);
    Step();
    // One update later the altar is clickable again.
    EXPECT_TRUE(altar.NormalSelectable);
    EXPECT_TRUE(altar.hittable);
}

TEST_F(AltarOrderTest, TheDeadWaveWakesEverySkullAndAdvancesItsGoal)
{
    Start(7);
    Goal(82, 2);
    Druid& druid = AddHutDruid();
    Head_Falls& skull = PlaceSkull({100.0f, 100.0f});
    Head_Falls2& sand = PlaceSand();
    ObjectEditor* decorKind = Kind(27);
    Handle<DecorationObject> decoration =
        CreateDecorationObject(level, decorKind, objects.Placement(decorKind));
    level->AddObject(decoration);
    Altar& altar = PlaceAltar(0);
    altar.StartAction();
    Task& cast = StepOf(Job(), 0);
    const Handle<> unit = Handle<>::FromIndex(druid.ownHandle);

    // Half way through the cast: not clickable, swaying faster, the decorations told.
    Run(cast, unit, cast.duration * 0.5f, false);
    EXPECT_FALSE(altar.NormalSelectable);
    EXPECT_GE(altar.swaySpeed, 5.0f);
    EXPECT_LE(altar.swaySpeed, 7.4f);
    EXPECT_TRUE(decoration->altarChange);
    EXPECT_FLOAT_EQ(altar.activation, 0.5f);
    EXPECT_FLOAT_EQ(altar.WorkTimer, 0.5f);
    // A click now explains instead of ordering again.
    altar.StartAction();
    EXPECT_EQ(Druids().jobs.Count(), 1);
    EXPECT_FALSE(skull.altarStarted);

    const size_t before = Sounds().size();
    // The finished cast wakes every skull and sand skull in the level and moves the goal on by
    // one.
    Run(cast, unit, cast.duration, true);
    EXPECT_EQ(altar.activation, 1.0f);
    EXPECT_EQ(altar.WorkTimer, -1.0f);
    EXPECT_TRUE(altar.firstEffect->started);
    EXPECT_TRUE(skull.altarStarted);
    EXPECT_TRUE(sand.altarStarted);
    EXPECT_EQ(Item(82).GetProgress(), 1);
    // One "up_skill" each for the skull and the sand skull, then the altar's own two sounds.
    EXPECT_EQ(SoundsSince(before),
              (std::vector<std::string>{"up_skill", "up_skill", "waterfall_jaw_closed", "totem_activated"}));
    // The skull's call is at the altar, the sand skull's at the sand skull (x 0).
    EXPECT_FLOAT_EQ(Sounds()[before].pan, (300.0f - 512.0f) / 512.0f);
    EXPECT_EQ(Sounds()[before + 1].pan, -1.0f);
    // The dead-wave altar never starts a freeze.
    EXPECT_FALSE(altar.freezeActive);

    // The glow comes back whenever the wave holds at most one item.
    altar.Update(kStep);
    EXPECT_TRUE(altar.secondEffect->started);
    altar.secondEffect->Stop(false);
    altar.firstEffect->Stop(false);
    altar.firstEffect->Start(0.0f);
    // Restarted, the first effect holds two items, and the next update leaves the glow stopped.
    ASSERT_EQ(altar.firstEffect->items.Count(), 2);
    altar.Update(kStep);
    EXPECT_FALSE(altar.secondEffect->started);
}

TEST_F(AltarOrderTest, OnLevel18TheDeadWaveAltarFollowsItsGoalAndItsProgress)
{
    // On level 18 the goal gates the altar: unoffered until goal 10 has progress, and unoffered
    // again once activation is above 0.
    Start(18);
    Goal(82, 1, 0, {10});
    Goal(10, 1);
    Altar& altar = PlaceAltar(0);
    Step();
    EXPECT_FALSE(altar.NormalSelectable);
    Item(10).AddProgressFrom(1, Handle<>());
    Step();
    EXPECT_TRUE(altar.NormalSelectable);
    EXPECT_TRUE(altar.hittable);
    altar.activation = 0.5f;
    Step();
    EXPECT_FALSE(altar.NormalSelectable);
    EXPECT_FALSE(altar.hittable);
}

// The freeze altar is gated by its goal too, as on level 18.
TEST_F(AltarOrderTest, TheFreezeAltarKeepsItsDruidAndFreezesAroundTheFirstDruid)
{
    Start(19);
    Goal(126, 2, 0, {10});
    Goal(10, 1);
    Druid& druid = AddHutDruid({420.0f, 380.0f});
    Altar& altar = PlaceAltar(1);
    EXPECT_EQ(altar.Info, &BalanceRow("Altar 2"));
    EXPECT_EQ(std::string(altar.InfoKey.CStr()), "altar2 info");
    EXPECT_EQ(altar.iceImages.Count(), 5);
    Step();
    EXPECT_FALSE(altar.NormalSelectable);
    Item(10).AddProgressFrom(1, Handle<>());
    Step();
    EXPECT_TRUE(altar.NormalSelectable);
    EXPECT_TRUE(altar.hittable);

    altar.StartAction();
    GlobalTask& job = Job();
    // Two steps: the cast, then "freeze_Stop", which lasts 100000 s on the altar with workFlag 0
    // and no start callback, keeping the druid at the altar afterwards.
    ASSERT_EQ(UnitSteps(job, 0)->subTasks.Count(), 2);
    EXPECT_EQ(std::string(StepOf(job, 0).name.CStr()), "cast");
    Task& stop = StepOf(job, 1);
    EXPECT_EQ(std::string(stop.name.CStr()), "freeze_Stop");
    EXPECT_EQ(stop.duration, 100000.0f);
    EXPECT_EQ(stop.workFlag, 0);
    EXPECT_EQ(stop.target.Slot(), altar.ownHandle);
    EXPECT_FALSE(stop.onStart.target.Slot() > 0);

    const size_t before = Sounds().size();
    // An elapsed of 0 then a finish runs the whole cast in one call.
    Run(StepOf(job, 0), Handle<>::FromIndex(druid.ownHandle), 0.0f, true);
    EXPECT_TRUE(altar.freezeActive);
    // The freeze centres on the casting druid's position, (420, 380).
    EXPECT_EQ(altar.freezeCentre.x, 420.0f);
    EXPECT_EQ(altar.freezeCentre.y, 380.0f);
    EXPECT_EQ(Item(126).GetProgress(), 1);
    EXPECT_TRUE(altar.firstEffect->started);
    // No skulls here, so only the altar's own two sounds play, without "up_skill".
    EXPECT_EQ(SoundsSince(before), (std::vector<std::string>{"waterfall_jaw_closed", "totem_activated"}));
    // Activated, it is never offered again.
    altar.Update(kStep);
    EXPECT_FALSE(altar.NormalSelectable);
}

// ---- Freeze ----

class FreezeTest : public AltarSceneTest
{
protected:
    // Level 19, freeze altar at (300, 200).
    Altar& FreezeAltar()
    {
        LoadLevel(19);
        return PlaceAltar(1, {300.0f, 200.0f});
    }

    // Each shard is a new list item whose parent points at dop_list. Bumping revision marks the
    // list as changed for readers of the record.
    void AddShard(FloatPoint at, float live, float angle)
    {
        auto* item = new MetadataNative::Lists();
        item->parent = &Frozen().dop_list;
        item->Position = at;
        item->Live = live;
        item->Angle_0 = angle;
        Frozen().dop_list.Append(item);
        ++Frozen().dop_list.revision;
    }

    // Both vectors need at least five values; the k-th pair sets the live time and delay of freeze
    // image k.
    void Lives(std::vector<float> lives, std::vector<float> delays)
    {
        float* live[] = {&Frozen().Live_0, &Frozen().Live_1, &Frozen().Live_2, &Frozen().Live_3,
                         &Frozen().Live_4};
        float* delay[] = {&Frozen().Delay_0, &Frozen().Delay_1, &Frozen().Delay_2, &Frozen().Delay_3,
                          &Frozen().Delay_4};
        for (size_t k = 0; k < 5; ++k)
        {
            *live[k] = lives[k];
            *delay[k] = delays[k];
        }
    }

    // The ice images drawn: centre and diagonal of each quad whose diagonal is not that of an altar
    // image (the shards are not there in these tests).
    struct Ice
    {
        float cx, cy, diagonal;
    };
    // Keeps every drawn quad whose diagonal is more than 3 away from those of the two altar
    // pictures, hypot(70, 40) and hypot(50, 80), and gives its centre and diagonal.
    std::vector<Ice> IceOf(Altar& altar)
    {
        std::vector<Ice> ice;
        for (const AltarQuad& q : QuadsOf(altar))
        {
            const float d = std::hypot(q.w, q.h);
            if (std::fabs(d - std::hypot(70.0f, 40.0f)) > 3.0f &&
                std::fabs(d - std::hypot(50.0f, 80.0f)) > 3.0f)
                ice.push_back({q.x + q.w * 0.5f, q.y + q.h * 0.5f, d});
        }
        return ice;
    }
};

TEST_F(FreezeTest, AFirstImageWithADelayNeverGrowsAndNeverEnds)
{
    // The first image counts its delay down only while an earlier one grows: there is none. The
    // later ones count theirs down meanwhile and grow full.
    Lives({0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.5f, 0.1f, 0.2f, 0.0f, 0.0f});
    // 100 updates, 1.7 s: image 0's delay stays at 0.5 and it never grows, while images 1 to 4
    // reach their live time of 0.1.
    Altar& altar = FreezeAltar();
    altar.freezeActive = true;
    for (int32_t i = 0; i < 100; ++i)
        altar.Update(kStep);
    EXPECT_EQ(altar.iceGrowth.ItemAt(0), 0.0f);
    EXPECT_EQ(altar.iceDelays.ItemAt(0), 0.5f);
    for (int32_t k = 1; k < 5; ++k)
        EXPECT_EQ(altar.iceGrowth.ItemAt(k), 0.1f) << k;
    // The end effect waits for every image to be full, and image 0 never is.
    EXPECT_FALSE(altar.secondEffect->started);
}

TEST_F(FreezeTest, ImagesWithoutDelayGrowTogetherAndTheEndStartsWhenTheSlowestIsFull)
{
    Lives({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    Frozen().Angle_0 = 0.0f;
    Frozen().Position_0 = {10.0f, 20.0f};
    Altar& altar = FreezeAltar();
    // Nothing of the freeze shows before the activation.
    EXPECT_TRUE(IceOf(altar).empty());
    altar.freezeActive = true;
    altar.freezeCentre = {100.0f, 200.0f};
    // No delays, so all five images grow from the first update, each by the step, 0.017.
    altar.Update(kStep);
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(altar.iceGrowth.ItemAt(k), kStep) << k;
    // Growing images tremble: three values of the generator each, five quads of their height so far.
    uint32_t seed = Seed();
    std::vector<Ice> ice = IceOf(altar);
    ASSERT_EQ(ice.size(), 5u);
    // Three random values per growing image, 3 x 5 = 15.
    EXPECT_EQ(Seed(), StepSeed(seed, 15));
    // Image 0 is 0.017 / 0.1 = 0.17 grown, so its quad is 11 wide and 40 x 0.17 = 6.8 high.
    const float f0 = kStep / 0.1f;
    EXPECT_NEAR(ice[0].diagonal, std::hypot(11.0f, 40.0f * f0), 0.01f);
    EXPECT_LE(std::fabs(ice[0].cy - (20.0f + 200.0f + 70.0f)), 1.0f + 1e-3f);
    int32_t updates = 1;
    // Image 4 needs 0.5 / 0.017, about 30 updates; the end effect must not start before it is
    // full.
    while (altar.iceGrowth.ItemAt(4) < 0.5f && updates < 100)
    {
        EXPECT_FALSE(altar.secondEffect->started) << updates;
        altar.Update(kStep);
        ++updates;
    }
    EXPECT_TRUE(altar.secondEffect->started);
    // Full images stand still: no trembling, the full height.
    seed = Seed();
    ice = IceOf(altar);
    ASSERT_EQ(ice.size(), 5u);
    // Full images are drawn without random values and at the full height of 40.
    EXPECT_EQ(Seed(), seed);
    EXPECT_NEAR(ice[0].diagonal, std::hypot(11.0f, 40.0f), 0.01f);
    const float theta = 180.0f * 0.01745f + 3.1415927f;
    EXPECT_NEAR(ice[0].cx, 10.0f + 100.0f + 70.0f + 100.0f * std::cos(theta) / 40.0f, 1e-3f);
    EXPECT_NEAR(ice[0].cy, 20.0f + 200.0f + 70.0f, 1e-3f);
    // And the end effect is started again on every update.
    altar.secondEffect->Stop(false);
    altar.Update(kStep);
    EXPECT_TRUE(altar.secondEffect->started);
}

TEST_F(FreezeTest, AnImageWithoutLiveTimeDrawsNothingAndNothingBecomesNaN)
{
    // A live time of 0 or -1 must not turn any position into NaN or infinity.
    Lives({0.0f, -1.0f, 0.2f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    AddShard({400.0f, 300.0f}, 0.0f, 0.0f);
    Altar& altar = FreezeAltar();
    altar.freezeActive = true;
    altar.Update(kStep);
    const uint32_t seed = Seed();
    const std::vector<Ice> ice = IceOf(altar);
    // Images 0 and 1 still draw their trembling values but no quad; the shard is full at once.
    EXPECT_EQ(Seed(), StepSeed(seed, 15));
    for (const Ice& i : ice)
    {
        EXPECT_FALSE(std::isnan(i.cx) || std::isinf(i.cx));
        EXPECT_FALSE(std::isnan(i.cy) || std::isinf(i.cy));
    }
    auto* shard = dynamic_cast<List_in_Altar*>(altar.iceShards.ItemAt(0).Get());
    // A shard with live time 0 is full at once.
    EXPECT_EQ(shard->fill, 1.0f);
}

TEST_F(FreezeTest, ShardsGrowOnlyOnceActiveAndAreDrawnAtMostFullSize)
{
    AddShard({400.0f, 300.0f}, 0.2f, 0.0f);
    Altar& altar = FreezeAltar();
    ASSERT_EQ(altar.iceShards.Count(), 1);
    auto* shard = dynamic_cast<List_in_Altar*>(altar.iceShards.ItemAt(0).Get());
    // The shard takes its live time and position from the list item.
    EXPECT_EQ(shard->live, 0.2f);
    EXPECT_EQ(shard->position.x, 400.0f);
    // The quad of the shard with its sways at rest: its first corner stays on the position, the
    // other is the image turned half round and scaled by the fill.
    const auto drawnScale = [&]
    {
        // Sway phases at 0 so the drawn width depends on the fill alone; the -1 result means no
        // quad starts at the shard's position.
        shard->speedPhase = 0.0f;
        shard->driftPhase = 0.0f;
        for (const AltarQuad& q : QuadsOf(altar))
            if (std::fabs(q.x - 400.0f) < 1e-3f && std::fabs(q.y - 300.0f) < 1e-3f)
                return -q.w / 50.0f;
        return -1.0f;
    };
    for (int32_t i = 0; i < 20; ++i)
        altar.Update(kStep);
    // Before the freeze is active the shard does not grow, and its quad has zero size.
    EXPECT_EQ(shard->fill, 0.0f);
    EXPECT_NEAR(drawnScale(), 0.0f, 1e-4f);
    altar.freezeActive = true;
    for (int32_t i = 0; i < 6; ++i)
        altar.Update(kStep);
    // Six updates: 6 x 0.017 / 0.2 = 0.51 full.
    EXPECT_NEAR(shard->fill, 6 * kStep / 0.2f, 1e-5f);
    EXPECT_NEAR(drawnScale(), shard->fill, 1e-3f);
    for (int32_t i = 0; i < 100; ++i)
        altar.Update(kStep);
    // Growth stops at 0.3 s, so the fill settles at 0.3 / 0.2 = 1.5; the drawing still caps the
    // scale at 1.
    EXPECT_NEAR(shard->growthTime, 0.3f, 1e-6f);
    EXPECT_NEAR(shard->fill, 1.5f, 1e-5f);
    EXPECT_NEAR(drawnScale(), 1.0f, 1e-3f);
}

TEST_F(FreezeTest, TheAltarImagesAreShearedAboutTheFarCornerByTheirPhases)
{
    Altar& altar = FreezeAltar();
    EXPECT_TRUE(altar.iceShards.Count() == 0);
    EXPECT_EQ((std::vector<float>{altar.x, altar.y, altar.width, altar.height}),
              (std::vector<float>{300, 200, 50, 80}));
    // Base drifts at a quarter turn and the top's speed phase is a quarter turn, while the other
    // two phases are 0, so each picture is sheared along one axis only.
    altar.baseDriftPhase = 3.1415927f / 2.0f;
    altar.baseSpeedPhase = 0.0f;
    altar.topDriftPhase = 0.0f;
    altar.topSpeedPhase = 3.1415927f / 2.0f;
    const std::vector<AltarQuad> quads = QuadsOf(altar);
    // No shards and no active freeze: only the two altar pictures are drawn.
    ASSERT_EQ(quads.size(), 2u);
    // Base: at (300 - 70 + 1, 200), x moved by (y - 280) / 20.
    EXPECT_NEAR(quads[0].x, 231.0f + (200.0f - 280.0f) / 20.0f, 1e-3f);
    EXPECT_NEAR(quads[0].y, 200.0f, 1e-3f);
    EXPECT_NEAR(quads[0].x + quads[0].w, 301.0f + (240.0f - 280.0f) / 20.0f, 1e-3f);
    // Main: at (300 - 2.5 - 15, 200 + 6 + 5), y moved by (x - 350) / 20.
    EXPECT_NEAR(quads[1].x, 282.5f, 1e-3f);
    EXPECT_NEAR(quads[1].y, 211.0f + (282.5f - 350.0f) / 20.0f, 1e-3f);
    EXPECT_NEAR(quads[1].y + quads[1].h, 291.0f + (332.5f - 350.0f) / 20.0f, 1e-3f);
    // The drawing transform is given back.
    EXPECT_TRUE(queue->transform2D.identity);
}

TEST_F(FreezeTest, WithoutADruidTheFreezeStaysCentredOnTheOrigin)
{
    Altar& altar = FreezeAltar();
    // An empty druid handle still activates the freeze, with its centre left at (0, 0).
    altar.OnCastDone(Handle<>());
    EXPECT_TRUE(altar.freezeActive);
    EXPECT_EQ(altar.freezeCentre.x, 0.0f);
    EXPECT_EQ(altar.freezeCentre.y, 0.0f);
}
} // namespace
