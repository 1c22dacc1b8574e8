// Fire places on a level, made by the level's creation switch: their kinds, the lighting job of a
// real worker, the burn clock, the timed fires, the troll fire and its meteor, the hint arrows, the
// quake fire of levels 22 and 45, and the light they draw into the night's shadow map.
#include "tests/game/obstacles/RoadObstacleLevel.h"

#include "engine/files/DiskPath.h"
#include "game/buildings/DruidHut.h"
#include "game/hud/ArrowIcon.h"
#include "game/level/ShadowMap.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadWoods.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"
#include "game/units/Druid.h"
#include "game/units/Human.h"
#include "testkit/PoolText.h"
#include "testkit/ShopPictures.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace roadtest;

// Kind id under which PutFire registers each variant; the level's creation switch must turn an
// object of this kind into a Fire, which PutFire checks by casting.
constexpr int32_t kFireId = 19;
constexpr int32_t kIceId = 77;
// The same single-precision pi that the eased light curve in the shadow-map test works with, so
// the expected sizes and alphas match to within 0.01.
constexpr float kPi = 3.1415927f;

// Every picture its own width, so that a draw tells which one it was.
struct FirePicture
{
    const char* name;
    float width;
};
// Each entry becomes a one-frame animation of its own width, so a drawn quad 44 wide is the fire
// wood and one 46 wide is the bare troll place; only the width tells two draws apart, so no two
// entries may share a width.
constexpr FirePicture kFirePictures[] = {{"data\\images\\objects\\fire\\empty", 40.0f},
                                         {"data\\images\\objects\\fire\\fire", 44.0f},
                                         {"data\\images\\objects\\fire\\empty_big", 60.0f},
                                         {"data\\images\\objects\\fire\\fire_big", 64.0f},
                                         {"data\\images\\objects\\fire\\empty_fire_trol", 46.0f},
                                         {"data\\images\\objects\\fire\\fire_trol", 48.0f},
                                         {"data\\images\\objects\\fire\\snow", 20.0f},
                                         {"data\\images\\objects\\fire\\snow_place", 22.0f},
                                         {"data\\images\\objects\\fire\\snow_big", 24.0f},
                                         {"data\\images\\objects\\fire\\snow_place_big", 26.0f},
                                         {"data\\images\\objects\\fire\\light", 16.0f},
                                         {"data\\images\\gui\\tutorial\\arrow", 12.0f}};

using testkit::Text;

class FireTest : public RoadObstacleLevelTest
{
protected:
    // Registers every picture, particle effect and sound the fire loads, before any test calls
    // BeginFire; Named compares the fire's images against these same resources.
    void SetUp() override
    {
        RoadObstacleLevelTest::SetUp();
        // Each picture gets one frame of its table width and a height of 30; the tests' centre
        // sums rely on that height.
        for (const FirePicture& p : kFirePictures)
            PutFramedAnimation(p.name, {1, p.width, 30.0f, 0.0f, 0.0f});
        for (const char* effect :
             {"fire.pyro", "coal.pyro", "fire_big.pyro", "meteo2.pyro", "after_meteo.pyro"})
            PutEffect(effect);
        for (const char* sound : {"fire_start", "troll_rune_meteorit"})
            PutSound(sound);
        testkit::PutShopAnimations();
    }
    // The game holds handles to this fixture's sound manager and player, and the global metadata
    // keeps a snow offset that one test changes; all of these are cleared so that the next test
    // starts from defaults.
    void TearDown() override
    {
        // The game can be absent when a test stopped before BeginFire, so its fields are only
        // reset when it exists.
        if (game.Get() != nullptr)
        {
            game->ambientSoundManager = Handle<>();
            game->currentPlayer = Handle<Player>();
        }
        ambience = Handle<AmbientSoundManager>();
        player = Handle<Player>();
        MetadataNative::gMetadata.Objects.OtherSettings.FireSettings.SnowOffset = {};
        RoadObstacleLevelTest::TearDown();
    }

    // The level (with the fields of its metadata file when given), its workers, counters, the fire
    // goals and the deed; the fire rows cost one wood and take one worker for the time, and a
    // lighting job burns for the given seconds.
    void BeginFire(int32_t number, const std::string& metadata = "", float time = 1.0f, float burn = 3.0f)
    {
        // With no metadata text the level starts from its stock settings; with some, the file is
        // written and the cached folder listings are dropped so Begin can find it.
        if (!metadata.empty())
        {
            folder.Put(testkit::LevelMetadataPath(number), testkit::LevelMetadataFile(metadata));
            fileForgetListings();
        }
        // Begin gets the row names the tests later look up through BalanceRow; the trailing time
        // is how long one lighting job takes.
        Begin(number, {"fire", "big fire", "trol_fire_simbol", "trol_fire", "road ice"}, nullptr, false,
              time);
        // Goal 11 is the one plain and big fires link to, and goal 101 the one the troll fire
        // links to; the kinds test checks each fire's goalLink against these two.
        Goal(11, 5);
        Goal(101, 1);
        // The burn clock of a plain fire starts from this row's value, so a test that passes burn
        // = 3 sees burnTime near 3 once the work begins.
        BalanceRow("fire").updateTime = burn;
        // Lighting is worth 5 points, which is why the tests expect Points() to rise by exactly 5
        // after a finished job or a landed meteor.
        game->expirienceManager->pointsTable.Insert(PoolString("action_light_my_fire"), 5);
        // Ambience and player are kept both here and in the game; the finishing-sound test puts
        // voices into this manager, and the hint tests switch tips off on this player.
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        player = CreatePlayer();
        game->currentPlayer = player;
    }

    // A fire of the variant made by the level's creation switch; unlit it blocks nothing, lit it
    // blocks three cells in a row.
    Fire& PutFire(int32_t variant, int32_t x, int32_t y,
                  const std::function<void(GameObjectEditor&)>& more = {})
    {
        // One editor kind per variant, named with the variant number so that the level's creation
        // switch picks it up.
        ObjectEditor* kind = objects.Kind(kFireId, variant);
        kind->name = PoolString(("Objects\\fire " + std::to_string(variant)).c_str());
        // The enter point and the worker point are both at (20, 40) inside the object, where the
        // ordered worker goes to stand.
        kind->enterPoints.Append({20, 40, 4, false});
        kind->workerPoints.Append({20, 40, 4, false});
        // The list is padded to three footprint states. Only state 1 gets cells, (0,10), (10,10)
        // and (20,10), so states 0 and 2 block nothing. For a fire at (400, 300), state 1 blocks
        // the cell holding (410, 310), which is the cell the lighting test probes.
        while (kind->usedCells.Count() < 3)
            kind->usedCells.Append(PoolArray<CellOffset>());
        for (int32_t cell : {0, 10, 20})
            kind->usedCells.At(1).Append({cell, 10});
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        if (more)
            more(*placement);
        // The object is created, added and registered before the map refresh, so the refresh
        // already sees its footprint.
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        // PutFire relies on the creation switch producing a Fire for every variant it is given,
        // unknown ones included.
        auto* fire = dynamic_cast<Fire*>(made.Get());
        EXPECT_NE(fire, nullptr);
        return *fire;
    }

    // The width of each quad a draw of the object puts on the screen.
    std::vector<float> DrawnWidths(GameObject& object)
    {
        // Runs one frame of just this object's draw and measures every quad in it. A quad is six
        // vertices (two triangles), and its width is the spread of their x values, so one
        // fire-wood picture gives {44}. Vertices left over after the last full group of six are
        // ignored.
        std::vector<float> widths;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6)
            {
                float left = 1e9f, right = -1e9f;
                for (size_t k = v; k < v + 6; ++k)
                {
                    left = std::min(left, d.vertices[k].x);
                    right = std::max(right, d.vertices[k].x);
                }
                widths.push_back(right - left);
            }
        return widths;
    }

    // Images are compared by their underlying resource, not by handle. An empty handle gives null,
    // so EXPECT_EQ against Named still holds when both sides are absent.
    const AnimationResource* ResourceOf(const Handle<Animation>& image)
    {
        return image.Get() != nullptr ? image->resource.Get() : nullptr;
    }
    // Gives the resource of the animation an object is showing right now, or null when there is no
    // object or no animation.
    const AnimationResource* ResourceOf(const Handle<AnimationObject>& object)
    {
        Animation* shown = object.Get() != nullptr ? object->GetAnimation() : nullptr;
        return shown != nullptr ? shown->resource.Get() : nullptr;
    }
    // The name is lowercased before the lookup, so the mixed-case table paths match.
    const AnimationResource* Named(const char* name)
    {
        return GetAnimation(PoolString(name).ToLower()).Get();
    }

    // The worker lights the fire: ordered by the player's click, worked until done.
    void Light(Fire& fire)
    {
        // Order sends a worker by a player's click; the wait ends on the first negative WorkTimer,
        // and a finished job is expected to leave it at exactly -1.
        Order(fire);
        StepUntil([&] { return fire.WorkTimer < 0.0f; });
        ASSERT_EQ(fire.WorkTimer, -1.0f);
    }

    // Points earned on this level so far; tests read it before and after an action and compare the
    // difference.
    int32_t Points() { return game->expirienceManager->levelPoints; }

    Handle<AmbientSoundManager> ambience;
    Handle<Player> player;
};

TEST_F(FireTest, EachKindHasItsLooksEffectsRowGoalAndClicks)
{
    BeginFire(5);
    // One row per fire: its variant, whether it is decor, the three expected pictures, its
    // starting state, its effects, its balance row and info key, its goal, layer and blocking,
    // whether it can be clicked, and the quad widths of one drawn frame.
    struct Case
    {
        int32_t variant;
        bool decor;
        const char* bare;
        const char* wood;
        const char* snow;
        bool lit;
        float flame;
        bool barePlace;
        int32_t footprint;
        const char* flames;
        const char* flameRecord;
        const char* coalRecord;
        const char* row;
        const char* key;
        int32_t goal; // -1: none
        int32_t layer;
        bool obstacle;
        bool clickable;
        std::vector<float> drawn;
    };
    const char* plainFlames = "data\\particles\\fire.pyro";
    const char* bigFlames = "data\\particles\\fire_big.pyro";
    const char* fireRecord = "Objects\\Fire\\Particles";
    const char* empty = "data\\images\\objects\\fire\\empty";
    const char* wood = "data\\images\\objects\\fire\\fire";
    const char* snow = "data\\images\\objects\\fire\\snow";
    const char* bigSnow = "data\\images\\objects\\fire\\snow_big";
    // Variant 0 is a plain unlit fire; 1 starts lit and burning at full flame, blocks nothing and
    // cannot be clicked; 10 and 11 show their wood (44) and cannot be clicked, 11 starting lit;
    // 101 is the big fire; 102 is the troll fire, on layer 0 and not drawn until linked.
    const std::vector<Case> cases = {
        {0,
         false,
         empty,
         wood,
         snow,
         false,
         0.0f,
         true,
         0,
         plainFlames,
         fireRecord,
         fireRecord,
         "fire",
         "fire info",
         11,
         -5,
         true,
         true,
         {40.0f}},
        {1,
         false,
         empty,
         wood,
         snow,
         true,
         1.0f,
         false,
         1,
         plainFlames,
         fireRecord,
         fireRecord,
         "fire",
         "fire info",
         -1,
         -5,
         false,
         false,
         {44.0f}},
        {10,
         false,
         empty,
         wood,
         snow,
         false,
         0.0f,
         false,
         0,
         plainFlames,
         fireRecord,
         fireRecord,
         "fire",
         "fire info",
         11,
         -5,
         true,
         false,
         {44.0f}},
        {11,
         false,
         empty,
         wood,
         snow,
         true,
         0.0f,
         false,
         0,
         plainFlames,
         fireRecord,
         fireRecord,
         "fire",
         "fire info",
         11,
         -5,
         true,
         false,
         {44.0f}},
        {101,
         false,
         "data\\images\\objects\\fire\\empty_big",
         "data\\images\\objects\\fire\\fire_big",
         bigSnow,
         false,
         0.0f,
         true,
         0,
         bigFlames,
         "Objects\\FireBig\\Particles",
         fireRecord,
         "big fire",
         "big fire info",
         11,
         -5,
         true,
         true,
         {60.0f}},
        {102,
         false,
         "data\\images\\objects\\fire\\empty_fire_trol",
         "data\\images\\objects\\fire\\fire_trol",
         bigSnow,
         false,
         0.0f,
         true,
         0,
         bigFlames,
         "Objects\\FireTrol\\Particles",
         "Objects\\FireTrol\\Particles",
         "trol_fire_simbol",
         "trol fire simbol info",
         101,
         0,
         true,
         false,
         {}},
        // Unknown: drawn as a plain fire, never clickable.
        {7,
         false,
         empty,
         wood,
         snow,
         false,
         0.0f,
         true,
         0,
         plainFlames,
         fireRecord,
         fireRecord,
         "fire",
         "fire info",
         11,
         -5,
         true,
         false,
         {40.0f}},
        // A decoration: never clickable, its own footprint, drawn by nothing of its own.
        {0,
         true,
         empty,
         wood,
         snow,
         false,
         0.0f,
         true,
         0,
         plainFlames,
         fireRecord,
         fireRecord,
         "fire",
         "fire info",
         11,
         -5,
         true,
         false,
         {}},
    };
    // Fires are laid six to a row, 120 apart, with rows 150 apart. The seventh case (at = 6) lands
    // at (200, 400), so no two footprints overlap.
    int32_t at = 0;
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.variant) + (c.decor ? " decor" : "");
        Fire& fire = PutFire(c.variant, 200 + 120 * (at % 6), 250 + 150 * (at / 6),
                             [&](GameObjectEditor& p) { p.decor = c.decor; });
        ++at;
        EXPECT_EQ(fire.kind, c.variant) << what;
        EXPECT_EQ(ResourceOf(fire.barePlaceImage), Named(c.bare)) << what;
        EXPECT_EQ(ResourceOf(fire.fireWoodImage), Named(c.wood)) << what;
        EXPECT_EQ(ResourceOf(fire.lightImage), Named("data\\images\\objects\\fire\\light")) << what;
        EXPECT_EQ(ResourceOf(fire.snowObject), Named(c.snow)) << what;
        EXPECT_EQ(fire.lit, c.lit) << what;
        EXPECT_EQ(fire.flameLevel, c.flame) << what;
        EXPECT_EQ(fire.barePlace, c.barePlace) << what;
        // Only variant 1 begins burning, and only variant 102 is a troll fire that needs a druid.
        EXPECT_EQ(fire.burning, c.variant == 1) << what;
        EXPECT_EQ(fire.footprintState, c.footprint) << what;
        EXPECT_EQ(fire.trollFire, c.variant == 102) << what;
        EXPECT_EQ(fire.NeedsDefreezeDruid, c.variant == 102) << what;
        EXPECT_EQ(Text(fire.fireEffect->fileName), c.flames) << what;
        EXPECT_EQ(fire.fireEffect->placementSource, GetGameObjectEditor(PoolString(c.flameRecord))) << what;
        EXPECT_EQ(Text(fire.coalEffect->fileName), "data\\particles\\coal.pyro") << what;
        EXPECT_EQ(fire.coalEffect->placementSource, GetGameObjectEditor(PoolString(c.coalRecord))) << what;
        // The decor fire's flames are drawn by nobody.
        EXPECT_EQ(fire.fireEffect->selfManaged, uint8_t(c.variant == 1 && c.decor ? 0 : 1)) << what;
        EXPECT_EQ(Text(fire.meteorEffect->fileName), "data\\particles\\meteo2.pyro") << what;
        EXPECT_EQ(fire.meteorEffect->selfManaged, 0) << what;
        EXPECT_EQ(fire.meteorEffect->placementSource,
                  GetGameObjectEditor(PoolString("Objects\\Meteo\\Particles")))
            << what;
        EXPECT_EQ(fire.afterMeteorEffect->placementSource,
                  GetGameObjectEditor(PoolString("Objects\\afterMeteo\\Particles")))
            << what;
        EXPECT_EQ(fire.Info, &BalanceRow(c.row)) << what;
        EXPECT_EQ(Text(fire.InfoKey), c.key) << what;
        // A negative goal in the table means the fire is expected to have no goal link at all.
        EXPECT_EQ(fire.goalLink.Get(), c.goal < 0 ? nullptr : LevelGoalItem(c.goal).Get()) << what;
        EXPECT_EQ(fire.layer, c.layer) << what;
        EXPECT_EQ(fire.blocking, c.obstacle) << what;
        // Its companions are on the level, the snow under the fire and never hit.
        for (const Handle<>& companion :
             {Handle<>(fire.coalEffect), Handle<>(fire.hintArrow), Handle<>(fire.snowObject),
              Handle<>(fire.snowPlace), Handle<>(fire.meteorEffect), Handle<>(fire.afterMeteorEffect)})
            EXPECT_TRUE(OnLevel(companion)) << what;
        // Snow (-6) and its place (-7) sit under the fire's own layer of -5, and the snow cannot
        // be hit, so clicks fall through to the fire.
        EXPECT_EQ(fire.snowObject->layer, -6) << what;
        EXPECT_EQ(fire.snowPlace->layer, -7) << what;
        EXPECT_FALSE(fire.snowObject->hittable) << what;

        // Clickability and the decor footprint are only settled by updates, so five steps run
        // first; decor fires move to footprint state 2, which has no cells.
        Step(5);
        EXPECT_EQ(fire.NormalSelectable, c.clickable) << what;
        EXPECT_EQ(fire.hittable, c.clickable) << what;
        EXPECT_EQ(fire.footprintState, c.decor ? 2 : c.footprint) << what;
        EXPECT_EQ(DrawnWidths(fire), c.drawn) << what;
        // An unclickable fire must ignore a press entirely: no work starts (the timer stays -1)
        // and no stock is spent.
        if (!c.clickable)
        {
            const std::vector<int32_t> stock = Stock();
            Press(Inside(fire));
            EXPECT_EQ(fire.WorkTimer, -1.0f) << what;
            EXPECT_EQ(Stock(), stock) << what;
        }
    }
}

TEST_F(FireTest, OnLevelFortyTheBigFireIsTheTrollFire)
{
    // Level 40 makes the big-fire variant 101 into a troll fire: kind 102, troll pictures, the
    // troll row and goal 101.
    BeginFire(40);
    Fire& fire = PutFire(101, 400, 300);
    EXPECT_EQ(fire.kind, 102);
    EXPECT_TRUE(fire.trollFire);
    EXPECT_EQ(ResourceOf(fire.barePlaceImage), Named("data\\images\\objects\\fire\\empty_fire_trol"));
    EXPECT_EQ(fire.Info, &BalanceRow("trol_fire_simbol"));
    EXPECT_EQ(fire.goalLink.Get(), LevelGoalItem(101).Get());
    // With no troll link yet it cannot be hit and draws nothing.
    Step(3);
    EXPECT_FALSE(fire.hittable);
    EXPECT_TRUE(DrawnWidths(fire).empty());
}

TEST_F(FireTest, AWorkerLightsTheFireWhichBurnsForItsTimeAndGoesOut)
{
    // This offset is read from the global metadata when the fire is made, so it is set before
    // BeginFire and reset in TearDown.
    MetadataNative::gMetadata.Objects.OtherSettings.FireSettings.SnowOffset = {5, -7};
    BeginFire(5, "", 1.0f, 3.0f);
    Fire& fire = PutFire(0, 400, 300, [](GameObjectEditor& p) { p.snow = true; });
    // The snow lies at the placement moved by the settings' offset.
    EXPECT_EQ(fire.snowRecord.x, 405);
    EXPECT_EQ(fire.snowRecord.y, 293);
    EXPECT_EQ(fire.snowPlaceRecord.x, 405);
    // (410, 310) lies in footprint state 1, which an unlit fire does not use yet.
    EXPECT_FALSE(CellBlocked(410, 310));
    Order(fire);
    // The order is a walk step with no name followed by the "action" step at the fire.
    EXPECT_EQ(StepsOfOrder(fire), (std::vector<std::string>{"", "action"}));

    // From the work's start the fire wood shows and the burn clock is set.
    StepUntil([&] { return !fire.barePlace; });
    // The wood appears as soon as the work starts, well before the fire catches, and the burn
    // clock is started at the same moment.
    ASSERT_FALSE(fire.barePlace);
    EXPECT_NEAR(fire.burnTime, 3.0f, 2 * kStep);
    EXPECT_EQ(DrawnWidths(fire), std::vector<float>{44.0f});
    int32_t burnt = 0;
    const int32_t points = Points();

    // It catches at the first progress above 0.6, once.
    while (!fire.lit && burnt < 200)
    {
        EXPECT_FALSE(fire.WorkTimer > 0.6f);
        Step();
        ++burnt;
    }
    ASSERT_TRUE(fire.lit);
    EXPECT_GT(fire.WorkTimer, 0.6f);
    // The start sound plays at the moment of catching, and the goal is only counted when the job
    // ends.
    EXPECT_EQ(Count("fire_start"), 1);
    EXPECT_EQ(LevelGoal(11).GetProgress(), 0);

    // Done: lit, the deed, the goal once, the lit footprint, the finishing sound.
    while (fire.WorkTimer >= 0.0f && burnt < 400)
    {
        Step();
        ++burnt;
    }
    EXPECT_TRUE(fire.lit);
    EXPECT_EQ(Count("fire_start"), 1);
    EXPECT_EQ(Points(), points + 5);
    EXPECT_EQ(LevelGoal(11).GetProgress(), 1);
    // The goal link is cleared once counted, so the same fire cannot count for the goal a second
    // time.
    EXPECT_EQ(fire.goalLink.Get(), nullptr);
    EXPECT_EQ(fire.footprintState, 1);
    EXPECT_TRUE(CellBlocked(410, 310));
    EXPECT_EQ(Count("work_finish"), 1);
    EXPECT_TRUE(fire.fireEffect->started);

    // Burning: flames rise 0.5 a second, the snow melts 0.25 a second, blazing above 0.75.
    while (fire.lit && burnt < 600)
    {
        const float flame = fire.flameLevel;
        const float snow = fire.snowLevel;
        Step();
        ++burnt;
        if (!fire.lit)
            break;
        EXPECT_NEAR(fire.flameLevel, std::min(flame + 0.5f * kStep, 1.0f), 1e-5f);
        EXPECT_NEAR(fire.snowLevel, std::max(snow - 0.25f * kStep, 0.0f), 1e-5f);
        // Blazing goes by the flame as the step found it.
        EXPECT_EQ(fire.burning, flame > 0.75f);
        // Snow alpha is the snow level scaled to a byte and truncated: a level of 0.5 gives 127.
        EXPECT_EQ(fire.snowObject->colour.bytes[3], uint8_t(int32_t(fire.snowLevel * 255.0f)));
        EXPECT_FALSE(fire.NormalSelectable);
    }
    // Out "time_update" seconds after the work started; the fire wood stays.
    EXPECT_FALSE(fire.lit);
    // burnt counts steps from the moment the wood appeared, which is when the clock started, so
    // the fire goes out after about the row's 3 seconds.
    EXPECT_NEAR(float(burnt) * kStep, 3.0f, 2 * kStep);
    EXPECT_EQ(fire.burnTime, 0.0f);
    EXPECT_EQ(fire.footprintState, 0);
    EXPECT_FALSE(CellBlocked(410, 310));
    // The flames stop and the fire becomes clickable again within the next two steps; the wood
    // stays drawn, and the flame level starts to fall.
    Step(2);
    EXPECT_FALSE(fire.fireEffect->started);
    EXPECT_TRUE(fire.NormalSelectable);
    EXPECT_TRUE(fire.hittable);
    EXPECT_EQ(DrawnWidths(fire), std::vector<float>{44.0f});
    EXPECT_LT(fire.flameLevel, 1.0f);
}

TEST_F(FireTest, TheFinishingSoundWaitsForQuiet)
{
    BeginFire(5);
    Fire& fire = PutFire(0, 400, 300);
    // A work_finish voice is already playing in the ambience, so the finished job must not start
    // another one.
    ambience->voices.Append(GetSound(PoolString("work_finish"))->PlayAt(512.0f, true));
    const int32_t finishes = Count("work_finish");
    Light(fire);
    EXPECT_TRUE(fire.lit);
    EXPECT_EQ(Count("work_finish"), finishes);
    // The looping voice is stopped and dropped so it cannot carry over into later tests.
    sndStop(ambience->voices.ItemAt(0)->engineSound);
    ambience->voices.Clear();
}

TEST_F(FireTest, ABigFireNeverGoesOut)
{
    // The row gives 2 seconds; after 3 more seconds the plain fire is out, while the big fire
    // keeps burning with a burn clock of 0.
    BeginFire(5, "", 1.0f, 2.0f);
    Fire& big = PutFire(101, 400, 300);
    Fire& plain = PutFire(0, 600, 300);
    Light(big);
    Light(plain);
    Step(int32_t(3.0f / kStep));
    EXPECT_TRUE(big.lit);
    EXPECT_EQ(big.burnTime, 0.0f);
    EXPECT_EQ(big.footprintState, 1);
    EXPECT_FALSE(plain.lit);
}

TEST_F(FireTest, WithFireTimingDisabledAFireBurnsOn)
{
    // With timing disabled the burn clock stays at the row's 2 seconds and does not count down, so
    // the fire is still lit after 3 seconds.
    BeginFire(5, "<SimpleField Name=\"FireTimingDisabled\" Value=\"true\"/>", 1.0f, 2.0f);
    Fire& fire = PutFire(0, 400, 300);
    Light(fire);
    Step(int32_t(3.0f / kStep));
    EXPECT_TRUE(fire.lit);
    EXPECT_EQ(fire.burnTime, 2.0f);
}

// The extra worker's bonus ends while a lighting job that takes every worker of the main building
// is under way. The work starts only once every hand has arrived, when the queue has let the job
// go, so the bonus's end cannot call it off after the fire has caught: the job ends and counts for
// the goal.
TEST_F(FireTest, TheExtraWorkersEndCallsOffNoLightingJobAtWorkAndTheFireCounts)
{
    // A half-second job with timing disabled, so the fire stays lit during the rest of the test.
    BeginFire(5, "<SimpleField Name=\"FireTimingDisabled\" Value=\"true\"/>", 0.5f, 2.0f);
    Fire& fire = PutFire(0, 400, 300);
    testkit::PutBonusButtonAnimations();
    for (const char* effect :
         {"bonus_ready.pyro", "bonus_available.pyro", "bonus_start.pyro", "bonus_end.pyro"})
        PutEffect(effect);
    for (const char* sound : {"bonus_stop", "bonus_new_worker"})
        PutSound(sound);
    Handle<ExtraWorkerBonus> bonus = CreateExtraWorkerBonus();
    bonus->Start(Handle<>());
    const int32_t everyone = main->workers.Count();
    ASSERT_GE(everyone, 2);
    // Making the job need every worker, the extra one included, means the bonus's end falls on a
    // job that holds all of them.
    BalanceRow("fire").peopleCost = everyone;
    const auto step = [&]
    {
        Step();
        bonus->Update(kStep);
    };
    Order(fire);
    // As long as the queue holds the job, progress must stay below one step's worth; bounded to
    // 600 steps.
    for (int32_t f = 0; f < 600 && QueuedJob(fire) != nullptr; ++f)
    {
        EXPECT_LT(fire.WorkTimer, kStep) << "work began while the queue still held the job";
        step();
    }
    ASSERT_EQ(QueuedJob(fire), nullptr);
    for (int32_t f = 0; f < 600 && !fire.lit; ++f)
        step();
    ASSERT_TRUE(fire.lit);

    // The bonus ends with the fire caught: its job is no longer queued, so nothing is called off; it
    // ends and counts, and the first idle worker leaves.
    bonus->Stop();
    for (int32_t f = 0; f < 600 && fire.WorkTimer >= 0.0f; ++f)
        step();
    EXPECT_EQ(fire.WorkTimer, -1.0f);
    EXPECT_TRUE(fire.lit);
    EXPECT_EQ(LevelGoal(11).GetProgress(), 1);
    // The worker count drops by one once a worker is idle; the fire stays lit and the goal stays
    // counted at 1.
    for (int32_t f = 0; f < 600 && main->workers.Count() == everyone; ++f)
        step();
    EXPECT_EQ(main->workers.Count(), everyone - 1);
    step();
    EXPECT_TRUE(fire.lit);
    EXPECT_EQ(LevelGoal(11).GetProgress(), 1);
}

TEST_F(FireTest, ATimedFireShowsItsWoodAndLightsItselfForGood)
{
    BeginFire(5, "", 1.0f, 1.0f);
    // timerBurning of 2 becomes a 2-second ignition timer; the wood shows from the start and no
    // worker is needed.
    Fire& fire = PutFire(0, 400, 300, [](GameObjectEditor& p) { p.timerBurning = 2; });
    EXPECT_FALSE(fire.barePlace);
    EXPECT_FALSE(fire.lit);
    EXPECT_EQ(fire.ignitionTimer, 2.0f);
    EXPECT_EQ(DrawnWidths(fire), std::vector<float>{44.0f});
    const int32_t points = Points();
    const int32_t frames = StepUntil([&] { return fire.lit; }, 300);
    EXPECT_NEAR(float(frames) * kStep, 2.0f, 3 * kStep);
    // A burn clock of -1 marks a fire that does not burn down: 4 seconds later it is still lit,
    // although its row gives 1 second.
    EXPECT_EQ(fire.burnTime, -1.0f);
    Step(int32_t(4.0f / kStep));
    EXPECT_TRUE(fire.lit);
    EXPECT_FALSE(fire.NormalSelectable);
    EXPECT_TRUE(fire.burning);
    // Lit by its timer, not by a deed: nothing is counted.
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(LevelGoal(11).GetProgress(), 0);
}

TEST_F(FireTest, TheTrollFireWaitsForTheTrollThenTakesASymbolAndADruidsMeteor)
{
    BeginFire(5, "", 1.0f, 30.0f);
    Fire& fire = PutFire(102, 400, 300);
    // A fresh troll fire without a link draws nothing and lets a press pass to whatever lies under
    // it, spending nothing.
    Step(5);
    // Unlinked: unseen and deaf to clicks.
    EXPECT_FALSE(fire.hittable);
    EXPECT_NE(Under(Inside(fire)), &fire);
    EXPECT_TRUE(DrawnWidths(fire).empty());
    const std::vector<int32_t> stock = Stock();
    Press(Inside(fire));
    EXPECT_EQ(fire.WorkTimer, -1.0f);
    EXPECT_EQ(Stock(), stock);

    // Linked and made usable, as the troll does: the bare place shows and a worker sets the symbol.
    fire.trollLink = true;
    fire.Usable = true;
    Step(2);
    EXPECT_TRUE(fire.NormalSelectable);
    EXPECT_EQ(DrawnWidths(fire), std::vector<float>{46.0f});
    Order(fire);
    EXPECT_EQ(StepsOfOrder(fire), (std::vector<std::string>{"", "action"}));
    // Past 0.7 progress the troll wood (48) is drawn on top of the bare place (46), yet the fire
    // is not lit.
    StepUntil([&] { return fire.WorkTimer > 0.7f; });
    EXPECT_FALSE(fire.lit);
    EXPECT_EQ(DrawnWidths(fire), (std::vector<float>{46.0f, 48.0f}));
    // The first job only moves the fire to its troll stage: it now waits for a druid, uses the
    // "trol_fire" row and key, and neither the goal nor the start sound has fired.
    StepUntil([&] { return fire.WorkTimer < 0.0f; });
    EXPECT_TRUE(fire.trollStage);
    EXPECT_TRUE(fire.druidJob);
    EXPECT_FALSE(fire.lit);
    EXPECT_EQ(Text(fire.InfoKey), "trol fire info");
    EXPECT_EQ(fire.Info, &BalanceRow("trol_fire"));
    EXPECT_EQ(LevelGoal(101).GetProgress(), 0);
    EXPECT_EQ(Count("fire_start"), 0);

    // The second job is a druid's cast.
    Handle<DruidHut> hut = CreateDruidHut();
    Handle<Druid> druid = CreateDruid(hut);
    hut->druid = druid;
    level->druidHuts.Append(hut);
    AddUnit(druid, {300.0f, 450.0f});
    Step(5);
    const std::vector<int32_t> before = Stock();
    Press(Inside(fire));
    // The press starts the job at once (timer 0) and takes one unit of the second stock entry.
    ASSERT_EQ(fire.WorkTimer, 0.0f);
    EXPECT_EQ(Stock()[1], before[1] - 1);
    // Bounded to 2000 steps while the druid walks and casts.
    StepUntil([&] { return fire.meteor; }, 2000);
    ASSERT_TRUE(fire.meteor);
    EXPECT_FALSE(fire.trollLink);
    EXPECT_FALSE(fire.NormalSelectable);
    EXPECT_TRUE(fire.meteorEffect->started);
    EXPECT_FALSE(fire.lit);

    // 768 pixels at 500 a second; it lands lit and counted.
    const int32_t points = Points();
    // The meteor starts 768 pixels up and falls 500 a second, so it takes 768 / 500 = 1.536
    // seconds to land.
    EXPECT_EQ(fire.meteorHeight, 768.0f);
    Step();
    EXPECT_NEAR(fire.meteorHeight, 768.0f - 500.0f * kStep, 1e-3f);
    const FloatPoint centre{fire.x + fire.width / 2, fire.y + fire.height / 2};
    // The effect is kept at the fire's centre x, and meteorHeight pixels above its centre y.
    EXPECT_NEAR(fire.meteorEffect->offsetY, centre.y - fire.meteorHeight, 1e-3f);
    EXPECT_EQ(fire.meteorEffect->offsetX, centre.x);
    // One is added for the single step already taken above, so frames covers the whole fall.
    const int32_t frames = 1 + StepUntil([&] { return fire.lit; }, 200);
    EXPECT_NEAR(float(frames) * kStep, 768.0f / 500.0f, 2 * kStep);
    EXPECT_EQ(fire.meteorHeight, 0.0f);
    EXPECT_FALSE(fire.meteorEffect->started);
    EXPECT_TRUE(fire.afterMeteorEffect->started);
    EXPECT_EQ(Count("troll_rune_meteorit"), 1);
    // Landing lights the fire, gives the 5 points and counts goal 101; goal 11 stays untouched,
    // and the meteor sound plays only once.
    EXPECT_EQ(Points(), points + 5);
    EXPECT_EQ(LevelGoal(101).GetProgress(), 1);
    EXPECT_EQ(LevelGoal(11).GetProgress(), 0);
    Step(5);
    EXPECT_FALSE(fire.hittable);
    EXPECT_EQ(Count("troll_rune_meteorit"), 1);
}

TEST_F(FireTest, TheFallingMeteorIsDrawnByItsFire)
{
    BeginFire(5);
    Fire& fire = PutFire(102, 400, 300);
    // Both flags are set and the job's end is called directly, which skips the worker and druid
    // and starts the meteor.
    fire.trollLink = true;
    fire.trollStage = true;
    fire.OnWorkDone(Handle<>());
    // Not drawing itself, the meteor shows only through the fire's draw, over its two pictures.
    EXPECT_EQ(fire.meteorEffect->selfManaged, 0);
    Step(20);
    ASSERT_TRUE(fire.meteor);
    ASSERT_GT(fire.meteorEffect->items.Count(), 0);
    // Two quads come from the fire's own pictures; anything beyond those is the meteor's
    // particles, drawn inside the fire's draw.
    EXPECT_GT(DrawnWidths(fire).size(), 2u);
}

TEST_F(FireTest, AfterALightingJobTheFiresAroundShowTheirArrowOnce)
{
    // Night is switched on through the level metadata, since hints are only allowed in dark or
    // blinding weather.
    BeginFire(5, "<Field Name=\"Weather\"><SimpleField Name=\"Night\" Value=\"true\"/></Field>", 1.0f, 60.0f);
    // Range 100: corners within 60 pixels of the lit fire's centre (420, 315) count.
    Fire& lit = PutFire(0, 400, 300, [](GameObjectEditor& p) { p.range = 100.0f; });
    // near's top-left corner (445, 300) is about 29 pixels from (420, 315), and the troll fire's
    // corner (445, 335) about 32; far at 700 is well outside.
    Fire& near = PutFire(0, 445, 300);
    Fire& far = PutFire(0, 700, 300);
    Fire& joke = PutFire(0, 400, 335, [](GameObjectEditor& p) { p.tag = PoolString("lol"); });
    Fire& troll = PutFire(102, 445, 335);
    // The night shows and lets the player click only what burning fires light.
    Fire& blazing = PutFire(1, 355, 300, [](GameObjectEditor& p) { p.range = 100.0f; });
    for (Fire* f : {&lit, &near, &far, &troll, &blazing})
        EXPECT_TRUE(f->hintAllowed);
    // A fire tagged "lol" is never allowed a hint.
    EXPECT_FALSE(joke.hintAllowed);
    Light(lit);
    // This one too: its own corners are near its centre.
    EXPECT_TRUE(lit.hintRequest);
    EXPECT_TRUE(near.hintRequest);
    EXPECT_FALSE(far.hintRequest);
    EXPECT_FALSE(joke.hintRequest);
    EXPECT_TRUE(troll.hintRequest);
    EXPECT_FALSE(blazing.hintRequest);

    // One step later the arrow shows 50 pixels above the placement, e.g. near's at (445, 250), and
    // hintAllowed turns off so the arrow comes only once.
    Step();
    for (Fire* f : {&lit, &near})
    {
        EXPECT_FALSE(f->hintAllowed);
        EXPECT_EQ(f->hintArrow->shown, 1);
        EXPECT_EQ(f->hintArrow->x, float(f->placementRecord->x));
        EXPECT_EQ(f->hintArrow->y, float(f->placementRecord->y) - 50.0f);
    }
    // No arrow for the troll fire.
    EXPECT_TRUE(troll.hintAllowed);
    EXPECT_EQ(troll.hintArrow->shown, 0);
    EXPECT_EQ(far.hintArrow->shown, 0);
    // The arrow waits a second before it fades in.
    Step(int32_t(0.9f / kStep));
    EXPECT_EQ(near.hintArrow->alpha, 0.0f);
    Step(int32_t(0.3f / kStep));
    EXPECT_GT(near.hintArrow->alpha, 0.0f);

    // Once only: after its cycle a standing request shows nothing again.
    StepUntil([&] { return near.hintArrow->shown == 0; }, 600);
    ASSERT_EQ(near.hintArrow->shown, 0);
    EXPECT_TRUE(near.hintRequest);
    Step(10);
    EXPECT_EQ(near.hintArrow->shown, 0);
}

TEST_F(FireTest, HintsNeedTipsAndADarkOrBlindingWeatherWithoutTheJokeTag)
{
    BeginFire(5);
    MetadataNative::Weather& weather = MetadataNative::gMetadata.Level.Weather;
    struct Case
    {
        bool night, blizzard, sandstorm;
        const char* tag;
        bool allowed;
    };
    // Night, blizzard or sandstorm each allow hints; no weather forbids them; the tag must not be
    // exactly "lol", so "lol2" is allowed.
    const Case cases[] = {{false, false, false, "", false},   {true, false, false, "", true},
                          {false, true, false, "", true},     {false, false, true, "", true},
                          {true, false, false, "lol", false}, {true, false, false, "lol2", true}};
    int32_t at = 0;
    for (const Case& c : cases)
    {
        weather.Night = c.night;
        weather.Blizzard = c.blizzard;
        weather.Sandstorm = c.sandstorm;
        // Weather is read when each fire is made, so each case changes it first and then puts a
        // fresh fire in its own column.
        Fire& fire =
            PutFire(0, 200 + 100 * at++, 300, [&](GameObjectEditor& p) { p.tag = PoolString(c.tag); });
        EXPECT_EQ(fire.hintAllowed, c.allowed) << at;
    }
    // The weather lives in the global metadata, so every flag set here is cleared again before the
    // test ends.
    weather.Blizzard = weather.Sandstorm = false;

    // With tips off a lighting job asks nobody.
    weather.Night = true;
    // With tips off, a finished lighting job raises no requests, neither on the lit fire nor on
    // its neighbour.
    player->ShowTips = false;
    Fire& lit = PutFire(0, 400, 500, [](GameObjectEditor& p) { p.range = 100.0f; });
    Fire& near = PutFire(0, 440, 500);
    Light(lit);
    EXPECT_FALSE(lit.hintRequest);
    EXPECT_FALSE(near.hintRequest);
    weather.Night = false;
}

TEST_F(FireTest, OnLevel22TheShakeFireLocksInputWarnsWhileSomeoneIsOutAndQuakesOnceAllAreHome)
{
    // An eight-second job: the fire catches after 4.8 s, its worker is still out at 5 s and then has
    // a long way home.
    BeginFire(22, "", 8.0f, 60.0f);
    // The "shake" tag on level 22 is what turns a lit fire into the quake fire.
    Fire& fire = PutFire(0, 600, 500, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });
    // Another fire on the level, which never releases the lock by itself.
    Fire& other = PutFire(0, 300, 600);
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    ASSERT_NE(gui, nullptr);
    Handle<ShopDialog> shop = CastToShopDialog(gui->shopDialog);
    ASSERT_NE(shop.Get(), nullptr);
    Order(fire);
    // The shop is opened while the job runs, to show that catching closes it.
    shop->Open();
    ASSERT_TRUE(shop->isOpen);

    // Lit: the shop closes and the input is locked at once, before any quake.
    StepUntil([&] { return fire.lit; });
    ASSERT_TRUE(fire.lit);
    Step();
    EXPECT_TRUE(level->inputRestricted);
    EXPECT_FALSE(shop->isOpen);
    EXPECT_FALSE(level->quakeActive);

    // Five seconds after the work started, with the worker out: one harmless shake only; the
    // harmful one comes in the frame that finds everybody home.
    int32_t warnings = 0;
    int32_t frames = 0;
    bool was = level->quakeActive;
    // A warning is a frame where quakeActive switches on while the quake is still pending. It must
    // come while some worker is out, with the flag set, 2 to 3.1 seconds left, and the burn clock
    // 5 seconds past its start of 60.
    while (fire.quakePending && frames < 2000)
    {
        Step();
        ++frames;
        if (level->quakeActive && !was && fire.quakePending)
        {
            ++warnings;
            EXPECT_FALSE(AllWorkersAtHome());
            EXPECT_TRUE(level->quakeFlag);
            EXPECT_GE(level->quakeTimeLeft, 2.0f - kStep);
            EXPECT_LE(level->quakeTimeLeft, 3.1f);
            EXPECT_NEAR(std::fabs(fire.burnTime - 60.0f), 5.0f, 2 * kStep);
        }
        // was only follows quakeActive while the quake is pending, so after the loop it holds the
        // frame before the harmful quake, when no shake was running.
        if (fire.quakePending)
            was = level->quakeActive;
        EXPECT_TRUE(level->inputRestricted);
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(fire.warningQuake);
    ASSERT_FALSE(fire.quakePending);
    EXPECT_TRUE(AllWorkersAtHome());
    EXPECT_FALSE(was);
    // The harmful quake starts in the frame that finds all workers home; it has no warning flag,
    // 1.8 to 2.5 seconds left, and comes more than 8 seconds after the work began.
    EXPECT_TRUE(level->quakeActive);
    EXPECT_FALSE(level->quakeFlag);
    EXPECT_GE(level->quakeTimeLeft, 1.8f - kStep);
    EXPECT_LE(level->quakeTimeLeft, 2.5f);
    EXPECT_GT(std::fabs(fire.burnTime - 60.0f), 8.0f);

    // The lock goes on the first calm frame after the hold has run out.
    frames = 0;
    // Until the lock lifts, a quake is running or the fire's hold time is still above zero.
    while (level->inputRestricted && frames < 400)
    {
        EXPECT_TRUE(level->quakeActive || fire.quakeHold > 0.0f);
        Step();
        ++frames;
    }
    EXPECT_FALSE(level->inputRestricted);
    EXPECT_FALSE(level->quakeActive);
    EXPECT_EQ(fire.quakeHold, 0.0f);
    // The other fire's hold is still its full 3 seconds; only the shake fire spends it.
    EXPECT_EQ(other.quakeHold, 3.0f);
    // No second quake follows.
    for (int32_t i = 0; i < int32_t(4.0f / kStep); ++i)
    {
        Step();
        ASSERT_FALSE(level->quakeActive);
        ASSERT_FALSE(level->inputRestricted);
    }
}

// A shake fire put out before its quake (as the troll's breath does) can bring no quake: it gives
// the input back, and no shake comes.
TEST_F(FireTest, AShakeFireOutBeforeItsQuakeGivesTheInputBack)
{
    BeginFire(22, "", 8.0f, 60.0f);
    Fire& fire = PutFire(0, 600, 500, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });
    Order(fire);
    StepUntil([&] { return fire.lit; });
    ASSERT_TRUE(fire.lit);
    Step();
    ASSERT_TRUE(level->inputRestricted);
    // Out once the worker has done with it, before its harmful quake: the warning shake ends and
    // the input opens.
    StepUntil([&] { return fire.WorkTimer < 0.0f; });
    ASSERT_TRUE(level->inputRestricted);
    ASSERT_TRUE(fire.quakePending);
    // Setting lit directly stands in for the troll putting the fire out after the job ended but
    // while the quake is still pending.
    fire.lit = false;
    // Bounded to 4 seconds; after that, 10 seconds pass without any lock or quake.
    StepUntil([&] { return !level->inputRestricted; }, int32_t(4.0f / kStep));
    EXPECT_FALSE(level->inputRestricted);
    for (int32_t i = 0; i < int32_t(10.0f / kStep); ++i)
    {
        Step();
        ASSERT_FALSE(level->inputRestricted) << i;
        ASSERT_FALSE(level->quakeActive) << i;
    }
}

// A shake fire whose five seconds can never pass leaves the shop and the input alone.
class FireQuakeNeverComesTest : public FireTest
{
protected:
    // A one-second job makes the catch early. For 10 seconds afterwards the shop stays open, the
    // input stays free, no quake starts, and the quake stays pending with no warning.
    void Expect(int32_t number, const std::string& metadata, float burn)
    {
        BeginFire(number, metadata, 1.0f, burn);
        Fire& fire = PutFire(0, 300, 300, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });
        auto* gui = dynamic_cast<GUI*>(level->panel.Get());
        ASSERT_NE(gui, nullptr);
        Handle<ShopDialog> shop = CastToShopDialog(gui->shopDialog);
        ASSERT_NE(shop.Get(), nullptr);
        Order(fire);
        shop->Open();
        StepUntil([&] { return fire.lit; });
        ASSERT_TRUE(fire.lit);
        for (int32_t i = 0; i < int32_t(10.0f / kStep); ++i)
        {
            Step();
            ASSERT_FALSE(level->inputRestricted) << i;
            ASSERT_FALSE(level->quakeActive) << i;
        }
        EXPECT_TRUE(shop->isOpen);
        EXPECT_TRUE(fire.quakePending);
        EXPECT_FALSE(fire.warningQuake);
    }
};

TEST_F(FireQuakeNeverComesTest, WhenTheBurnClockStands)
{
    // Level 45 with timing disabled: the burn clock stands at 60, so the five seconds never pass.
    Expect(45, "<SimpleField Name=\"FireTimingDisabled\" Value=\"true\"/>", 60.0f);
}

TEST_F(FireQuakeNeverComesTest, WhenTheBurnClockStopsShortOfFiveSeconds)
{
    // Level 22 with a 3-second burn: the fire goes out before five seconds can pass.
    Expect(22, "", 3.0f);
}

TEST_F(FireTest, TheLightFlickersByTheFlameIntoTheNightsShadowMap)
{
    // The flame record is global, and its offset of (3, -4) moves where the light is centred; it
    // is put back to zero at the end of the test.
    GameObjectEditor* record = GetGameObjectEditor(PoolString("Objects\\Fire\\Particles"));
    record->x = 3;
    record->y = -4;
    BeginFire(5, "<Field Name=\"Weather\"><SimpleField Name=\"Night\" Value=\"true\"/></Field>");
    auto* night = dynamic_cast<ShadowMap*>(level->weatherOverlay.Get());
    ASSERT_NE(night, nullptr);
    // A range of 50 gives the light a base size of 2·50 = 100 pixels.
    Fire& fire = PutFire(0, 400, 300, [](GameObjectEditor& p) { p.range = 50.0f; });
    Step();
    // The flames stand at the fire's centre, moved by their record.
    const FloatPoint centre{fire.x + fire.width / 2 + 3.0f, fire.y + fire.height / 2 - 4.0f};

    // A half sine wave from 0 to 1 (ease(0) = 0, ease(0.5) = 0.5); an input of 1 returns 1
    // exactly, so rounding cannot show up at full flame.
    const auto ease = [](float v) { return v == 1.0f ? 1.0f : (std::sin(v * kPi - kPi / 2) + 1.0f) * 0.5f; };
    struct Case
    {
        float flame;
        float clock;
    };
    // Each case sets the flame and the flicker clock by hand and captures one frame of the night
    // map's render.
    for (const Case& c :
         {Case{0.0f, 0.0f}, Case{0.1f, 0.0f}, Case{0.3f, 0.5f}, Case{0.5f, 1.0f}, Case{1.0f, 2.0f}})
    {
        fire.flameLevel = c.flame;
        fire.flickerClock = c.clock;
        struct Quad
        {
            uint32_t colour;
            float left, top, right, bottom;
        };
        std::vector<Quad> lights;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     night->RenderToTarget(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6)
            {
                Quad q{d.vertices[v].diffuse, 1e9f, 1e9f, -1e9f, -1e9f};
                for (size_t k = v; k < v + 6; ++k)
                {
                    q.left = std::min(q.left, d.vertices[k].x);
                    q.right = std::max(q.right, d.vertices[k].x);
                    q.top = std::min(q.top, d.vertices[k].y);
                    q.bottom = std::max(q.bottom, d.vertices[k].y);
                }
                lights.push_back(q);
            }
        const std::string what = std::to_string(c.flame) + "/" + std::to_string(c.clock);
        // With no flame the fire adds no light quad.
        if (c.flame == 0.0f)
        {
            EXPECT_TRUE(lights.empty()) << what;
            continue;
        }
        ASSERT_EQ(lights.size(), 1u) << what;
        // Worked example, flame 0.5 and clock 1: flicker = sin 3·0.4 + 0.6 ≈ 0.656, and size = 100
        // + (0.5·0.8 + 0.2)·0.656·100 ≈ 139.4 pixels, square.
        const float flicker = std::sin(3.0f * c.clock) * 0.4f + 0.6f;
        const float size = 2.0f * 50.0f + (ease(c.flame) * 0.8f + 0.2f) * flicker * 100.0f;
        // Alpha reaches full once three times the flame passes 1. A flame of 0.1 gives ease(0.3) ≈
        // 0.206, so the alpha byte is 52.
        const float a = 3.0f * c.flame > 1.0f ? 1.0f : ease(3.0f * c.flame);
        // The quad's colour is the alpha byte in the top 8 bits over a fixed 0x202000 tint.
        EXPECT_EQ(lights[0].colour, uint32_t(int32_t(a * 255.0f)) << 24 | 0x202000u) << what;
        EXPECT_NEAR(lights[0].right - lights[0].left, size, 0.01f) << what;
        EXPECT_NEAR(lights[0].bottom - lights[0].top, size, 0.01f) << what;
        EXPECT_NEAR((lights[0].left + lights[0].right) / 2, centre.x, 0.01f) << what;
        EXPECT_NEAR((lights[0].top + lights[0].bottom) / 2, centre.y, 0.01f) << what;
    }
    record->x = record->y = 0;
}

TEST_F(FireTest, AFireOutOfPlayLosesItsSnowAndIsNeitherDrawnNorBurntDown)
{
    BeginFire(5, "", 1.0f, 3.0f);
    Fire& fire = PutFire(0, 400, 300, [](GameObjectEditor& p) { p.snow = true; });
    Light(fire);
    const Handle<> snow = fire.snowObject;
    const Handle<> place = fire.snowPlace;
    // Taking the fire out of play removes its snow and snow place from the level, stops its
    // drawing, its shadow and its burn clock, and leaves it lit with its flame.
    fire.inPlay = false;
    const float burn = fire.burnTime;
    Step(30);
    EXPECT_FALSE(OnLevel(snow));
    EXPECT_FALSE(OnLevel(place));
    EXPECT_TRUE(DrawnWidths(fire).empty());
    EXPECT_EQ(fire.burnTime, burn);
    EXPECT_TRUE(fire.lit);
    EXPECT_GT(fire.flameLevel, 0.0f);
    EXPECT_TRUE(DrawsOfFrame(
                    [&]
                    {
                        fire.DrawShadow(*queue);
                        queue->Flush();
                    })
                    .empty());
}
} // namespace
