/*
 * Tests for BuildingObject: how the broken and burnt states rewrite the info key, the generator
 * steps a new building takes, which placement records its effects bind to, the heat and fire
 * rules, ice, the layered drawing and the progress bar. The fixture sets up the GUI test, the
 * editor registry, the pyro library with a particle file cache, and a game screen. It also
 * registers every image and particle file a building loads when it is made. Build makes a
 * TestBuilding whose placement record lives in placements. Quads runs one draw and reports the
 * boxes it logged, which the draw tests compare against.
 */
#include "game/buildings/BuildingObject.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "engine/particles/Pyro.h"
#include "game/app/StartTables.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/ProgressBar.h"
#include "game/metadata/Presentation.h"
#include "game/metadata/views/PresentationViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/EditorRegistry.h"

#include "game/gui/GuiTestSupport.h"
#include "game/presentation/ParticlesTestSupport.h"
#include "testkit/LevelFixture.h"
#include "testkit/PoolText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

using testkit::Text;

// The look the test buildings share; its pictures have sizes and offsets that tell them apart.
MetadataNative::BuildingFields& Look()
{
    // The fields are static and reset on every call, and each Build calls this through the
    // TestBuilding constructor. So a change made after one Build, such as the bare-site case
    // clearing NullPhase, lasts only until the next Build. Each picture's revision is bumped along
    // with its path.
    static MetadataNative::BuildingFields look;
    look.Image.Path = PoolString("test\\house");
    look.NullPhase.Path = PoolString("test\\site");
    look.NullPhaseFlag.Path = PoolString("test\\site_flag");
    look.Broken.Path = PoolString("test\\ruin");
    // The ice quads in the ice test come out at 207,308: the building's corner 200.6,300.2 shifted
    // by 7,8, then truncated by Quads.
    look.IceOffset = IntPoint{7, 8};
    look.SnowOffset = IntPoint{3, 4};
    ++look.Image.revision;
    ++look.NullPhase.revision;
    ++look.NullPhaseFlag.revision;
    ++look.Broken.revision;
    return look;
}

// A building as a subclass makes it: info key, fire flag and spots first, then its effects.
class TestBuilding : public BuildingObject
{
public:
    // The fields are set before PrepareEffects because the effects depend on them. The burn and
    // smoke records are named from InfoKey, the dust count follows buildSpots, and a fireproof
    // building gets no burn particles or fire image.
    TestBuilding(const char* infoKey, bool burnable, int32_t spots, GameObjectEditor* placement)
    {
        InfoKey = PoolString(infoKey);
        fireproof = !burnable;
        buildSpots = spots;
        placementRecord = placement;
        // The look record is made from the shared Look fields.
        look = CreateObject<Metadata::BuildingFields>(&Look());
        PrepareEffects(nullptr, placement);
    }
};

class BuildingTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        EditorRegistry::Create();
        // The pyro library is initialised before the cache that is built on it, and the global
        // cache pointer is what the buildings find. TearDown undoes these steps in reverse.
        pyroInit();
        cache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = cache.get();
        screen = CreateObject<GameScreen>();
        game->currentScreen = screen;
        BuildStartCurves();
        // Map objects load their icons, progress bar and ring images when they are made.
        testkit::PutMapObjectAnimations();
        // These are the particle files a building's effects load when it is made.
        for (const char* file : {"build_dust", "bonus_work_buildings", "upgrade_completed", "river_1", "burn_tree",
                                 "smoke_tree"})
            Put(std::string("data/particles/") + file + ".pyro", prestest::Effect(0.3f));
        const std::string bar = "data\\images\\gui\\progress_bar\\work_progress_bar\\";
        for (const char* part : {"progress_bar_side_empty", "progress_bar_side_full", "progress_bar_shine",
                                 "progress_bar_empty", "progress_bar_full"})
            AddImage(bar + part, 0, 0, 10, 8);
        AddImage("data\\images\\gui\\icons\\melting_icon", 0, 0, 16, 16);
        AddImage("data\\images\\objects\\buildings\\woodfactory1\\ice", 0, 0, 30, 30);
        // The sizes and offsets here set the expected quads. The house is 64x40 with no offset.
        // The site at 2,20 lands at 202,320. The flag at 10,2 lands at 210,302. The ruin at 4,10
        // lands at 204,310.
        AddImage("test\\house", 0, 0, 64, 40);
        AddImage("test\\house_fire", 0, 0, 64, 40);
        AddImage("test\\site", 2, 20, 60, 20);
        AddImage("test\\site_flag", 10, 2, 6, 12);
        AddImage("test\\ruin", 4, 10, 50, 30);
    }

    void TearDown() override
    {
        // The building handles go before the placement records, because each building keeps a
        // plain pointer to its record.
        made.clear();
        placements.clear();
        game->currentScreen = Handle<>();
        screen = Handle<GameScreen>();
        // Unused particle files are released while the cache still exists, and only then are the
        // global pointer and the cache dropped.
        cache->ReleaseUnused();
        gParticleFileCache = nullptr;
        cache.reset();
        pyroDone();
        EditorRegistry::Destroy();
        GuiTest::TearDown();
    }

    // The fractional corner shows that Quads truncates positions: 200.6 is reported as 200.
    TestBuilding& Build(const char* key = "house1 info", bool burnable = true, int32_t spots = 1)
    {
        placements.push_back(std::make_unique<GameObjectEditor>());
        made.push_back(CreateObject<TestBuilding>(key, burnable, spots, placements.back().get()));
        TestBuilding& b = *made.back().Get();
        b.x = 200.6f;
        b.y = 300.2f;
        b.width = 64.0f;
        b.height = 40.0f;
        return b;
    }

    // The check fails on an empty handle; otherwise the effect's placementSource must be the
    // editor registered under the record name.
    static bool BoundTo(const Handle<ParticlesObject>& effect, const std::string& record)
    {
        return effect.Get() != nullptr && effect->placementSource == GetGameObjectEditor(PoolString(record.c_str()));
    }

    // Every quad one draw makes, as "x,y wxh alpha".
    std::vector<std::string> Quads(const std::function<void()>& draw)
    {
        // The log is cleared first so only this draw's boxes are reported. In the output, colour
        // >> 24 is the alpha from 0 to 255.
        device.ClearLog();
        draw();
        std::vector<std::string> out;
        for (const Box& b : Boxes())
            out.push_back(std::to_string(int(b.x)) + "," + std::to_string(int(b.y)) + " " + std::to_string(int(b.w)) +
                          "x" + std::to_string(int(b.h)) + " " + std::to_string(b.colour >> 24));
        return out;
    }

    std::unique_ptr<ParticleFileCache> cache;
    Handle<GameScreen> screen;
    std::vector<std::unique_ptr<GameObjectEditor>> placements;
    std::vector<Handle<TestBuilding>> made;
};

TEST_F(BuildingTest, SetBrokenKeepsABrokenKeyAndPrefixesBrokenOrBurntOnes)
{
    struct Case
    {
        const char* key;
        bool burning, burnt, broken, flag;
        bool brokenAfter;
        const char* keyAfter;
    };
    // The cases show the rules. SetBroken(true) on a plain key sets broken and prefixes the key.
    // SetBroken(false) clears broken but keeps the key. A key with "broken" anywhere in it leaves
    // broken unchanged either way.
    const Case cases[] = {
        {"house1 info", false, false, false, true, true, "broken house1 info"},
        {"house1 info", false, false, true, false, false, "house1 info"},
        // A key that already says "broken" fixes the state, wherever the word stands.
        {"broken house1 info", false, false, true, false, true, "broken house1 info"},
        {"hutbroken", false, false, false, true, false, "hutbroken"},
        // While burning the flag stays; burnt and no longer burning takes the prefix.
        {"house1 info", true, true, false, true, false, "house1 info"},
        {"house1 info", false, true, false, false, false, "broken house1 info"},
    };
    for (const Case& c : cases)
    {
        TestBuilding& b = Build(c.key);
        b.burning = c.burning;
        b.burnt = c.burnt;
        b.broken = c.broken;
        b.SetBroken(c.flag);
        EXPECT_EQ(b.broken, c.brokenAfter) << c.key;
        EXPECT_EQ(Text(b.InfoKey), c.keyAfter) << c.key;
        // The prefix never goes.
        b.SetBroken(false);
        EXPECT_EQ(Text(b.InfoKey), c.keyAfter) << c.key;
    }
    // IsBroken is true for a burnt building even while it burns. Once burning stops, calling
    // IsBroken itself adds the prefix.
    TestBuilding& on = Build();
    on.burning = true;
    on.burnt = true;
    EXPECT_TRUE(on.IsBroken());
    EXPECT_EQ(Text(on.InfoKey), "house1 info");
    on.burning = false;
    EXPECT_TRUE(on.IsBroken());
    EXPECT_EQ(Text(on.InfoKey), "broken house1 info");
    // IsFrozen is true when the frozen flag is set or ice is above 0.25; exactly 0.25 is not
    // frozen.
    TestBuilding& plain = Build();
    EXPECT_FALSE(plain.IsBroken());
    plain.frozen = true;
    EXPECT_TRUE(plain.IsFrozen());
    plain.frozen = false;
    plain.ice = 0.25f;
    EXPECT_FALSE(plain.IsFrozen());
    plain.ice = 0.26f;
    EXPECT_TRUE(plain.IsFrozen());
}

TEST_F(BuildingTest, EveryBuildingTakesThreeStepsOfTheSharedGenerator)
{
    gMemoryManager->randomSeed = 777;
    RandomStep();
    RandomStep();
    RandomStep();
    const uint32_t expected = gMemoryManager->randomSeed;
    gMemoryManager->randomSeed = 777;
    // The seed is reset to 777 before this, so only the construction's own steps are counted.
    Handle<BuildingObject> plain = CreateObject<BuildingObject>();
    EXPECT_EQ(gMemoryManager->randomSeed, expected);
}

TEST_F(BuildingTest, EffectsAreBoundToRecordsNamedBySpotsAndInfoKey)
{
    // With one spot, the dust record name has no index. The burn and smoke records take the info
    // key with its space turned into an underscore. The fire image is the house picture's path
    // with "_fire" added.
    TestBuilding& one = Build("house1 info", true, 1);
    ASSERT_EQ(one.buildDust.Count(), 1);
    EXPECT_TRUE(BoundTo(Handle<ParticlesObject>::FromIndex(one.buildDust.ItemAt(0).Slot()),
                        "Objects\\BuildDust\\Particles"));
    EXPECT_TRUE(BoundTo(one.burnParticles, "Objects\\house1_info\\burn"));
    EXPECT_TRUE(BoundTo(one.smokeParticles, "Objects\\house1_info\\smoke"));
    EXPECT_TRUE(BoundTo(one.upgradeBurst, "Objects\\UpgradeCompleted\\Particles"));
    EXPECT_TRUE(BoundTo(one.boostParticles, "Objects\\Building\\BoostParticles"));
    EXPECT_TRUE(BoundTo(one.meltWater3, "Objects\\BuildDust\\IceWater3"));
    ASSERT_NE(one.fireImage.Get(), nullptr);
    EXPECT_EQ(one.fireImage->resource.Get(), GetAnimation(PoolString("test\\house_fire")).Get());

    // With three spots, the dust records take the suffixes 0 to 2. A non-burnable building has
    // neither burn particles nor a fire image.
    TestBuilding& three = Build("druid hut info", false, 3);
    ASSERT_EQ(three.buildDust.Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(BoundTo(Handle<ParticlesObject>::FromIndex(three.buildDust.ItemAt(i).Slot()),
                            "Objects\\BuildDust\\Particles" + std::to_string(i)));
    EXPECT_EQ(three.burnParticles.Get(), nullptr);
    EXPECT_EQ(three.fireImage.Get(), nullptr);
}

TEST_F(BuildingTest, HeatSmokesSmouldersAndLightsThenCoolsOff)
{
    TestBuilding& b = Build();
    b.placementRecord->timerBurning = 10;
    b.buildProgress = 1.0f;
    const float dt = 0.017f;
    struct Step
    {
        float heat;
        bool smoke;
        float fireLevel;
        bool takesPointer;
    };
    // With timerBurning at 10, heat of 6.5 starts the smoke. Heat above 10 raises the fire level
    // and stops the building from taking the pointer, while burning stays off. For example, heat
    // 12 gives a fire level of 0.5 and heat 13 gives 0.75.
    const Step steps[] = {{5.0f, false, 0.0f, true},
                          {6.5f, true, 0.0f, true},
                          {10.0f, true, 0.0f, true},
                          {12.0f, true, 0.5f, false},
                          {13.0f, true, 0.75f, false}};
    for (const Step& s : steps)
    {
        b.heat = s.heat;
        b.Update(dt);
        EXPECT_EQ(b.smokeParticles->started != 0, s.smoke) << s.heat;
        EXPECT_EQ(b.fireLevel, s.fireLevel) << s.heat;
        EXPECT_EQ(b.hittable, s.takesPointer) << s.heat;
        EXPECT_EQ(b.glowOnHover, s.takesPointer) << s.heat;
        EXPECT_FALSE(b.burning) << s.heat;
    }
    // At heat 14 the fire takes: burning and burnt are set, heat returns to 0, and the smoke gives
    // way to the burn particles.
    b.heat = 14.0f;
    b.Update(dt);
    EXPECT_TRUE(b.burning);
    EXPECT_TRUE(b.burnt);
    EXPECT_EQ(b.heat, 0.0f);
    EXPECT_TRUE(b.burnParticles->started);
    EXPECT_FALSE(b.smokeParticles->started);
    // While burnt and idle the burnt look shows whole.
    EXPECT_EQ(b.fireLevel, 1.0f);

    // Heat that stops rising is forgotten 2.0 s later.
    TestBuilding& cool = Build();
    cool.placementRecord->timerBurning = 10;
    cool.heat = 8.0f;
    // 110 steps of 0.017 s come to 1.87 s, under the 2.0 s limit, so the heat of 8 is kept. Twenty
    // more steps bring the total to 2.21 s.
    for (int i = 0; i < 110; ++i)
        cool.Update(dt);
    EXPECT_EQ(cool.heat, 8.0f);
    EXPECT_TRUE(cool.smokeParticles->started);
    for (int i = 0; i < 20; ++i)
        cool.Update(dt);
    EXPECT_EQ(cool.heat, 0.0f);
    EXPECT_FALSE(cool.smokeParticles->started);

    // A fireproof building ignores both heat and SetBurning(true).
    TestBuilding& proof = Build("druid hut info", false, 1);
    proof.placementRecord->timerBurning = 10;
    proof.heat = 30.0f;
    proof.Update(dt);
    proof.SetBurning(true);
    EXPECT_FALSE(proof.burning);
    EXPECT_FALSE(proof.burnt);
    EXPECT_EQ(proof.fireLevel, 0.0f);
}

TEST_F(BuildingTest, IceGrowsWhileFrozenMeltsSlowlyAndShowsOnlyOnSnow)
{
    // On a frozen building, ice grows with time: 0.2 s gives 0.2. The next 1.0 s would pass 1, and
    // the ice stops at 1.
    TestBuilding& b = Build("druid hut info", false, 1);
    b.placementRecord->snow = true;
    b.frozen = true;
    b.Update(0.2f);
    EXPECT_FLOAT_EQ(b.ice, 0.2f);
    b.Update(1.0f);
    EXPECT_EQ(b.ice, 1.0f);
    // After thawing, ice melts far more slowly: 2 s takes it from 1 down to 0.9. While melting,
    // the icon shows and all three melt-water effects run.
    b.frozen = false;
    b.Update(2.0f);
    EXPECT_FLOAT_EQ(b.ice, 0.9f);
    auto* melting = dynamic_cast<MeltingIcon*>(b.meltingIcon.Get());
    ASSERT_NE(melting, nullptr);
    EXPECT_TRUE(melting->shown);
    EXPECT_FLOAT_EQ(melting->intensity, 0.1f);
    EXPECT_TRUE(b.meltWater1->started && b.meltWater2->started && b.meltWater3->started);

    // Each quad is the 30x30 woodfactory1 ice image. Its alpha rises with ice, and no ice at all
    // draws nothing.
    const struct
    {
        float ice;
        std::vector<std::string> quads;
    } cases[] = {{0.0f, {}},
                 {0.25f, {"207,308 30x30 31"}},
                 {0.5f, {"207,308 30x30 191"}},
                 {1.0f, {"207,308 30x30 255"}}};
    for (const auto& c : cases)
    {
        b.ice = c.ice;
        EXPECT_EQ(Quads([&] { b.DrawIce(*queue); }), c.quads) << c.ice;
    }
    // Off snow no ice is drawn; the melting display still runs.
    b.placementRecord->snow = false;
    b.ice = 0.5f;
    EXPECT_TRUE(Quads([&] { b.DrawIce(*queue); }).empty());
    b.Update(0.017f);
    EXPECT_TRUE(melting->shown);
    // Below a quarter the display goes.
    b.ice = 0.2f;
    // Ice at 0.2 is under a quarter, so the icon hides and the melt water stops.
    b.Update(0.017f);
    EXPECT_FALSE(melting->shown);
    EXPECT_FALSE(b.meltWater1->started);
}

TEST_F(BuildingTest, TheLookRisesSinksBurnsAndShowsItsRuin)
{
    TestBuilding& b = Build();
    struct Case
    {
        const char* state;
        bool broken, demolishing;
        float progress, workTimer, fireLevel;
        std::vector<std::string> quads;
    };
    // The building rises from its bottom edge. At progress 0.25 its lower quarter is drawn: 40 ×
    // 0.25 = 10 px high, at y 300 + 30 = 330. A WorkTimer of -1 means no work is running, so a
    // broken building shows only its ruin. A demolished ruin fades with progress: 0.5 gives alpha
    // 127.
    const Case cases[] = {
        // The site and its flag, then the lower quarter of the building.
        {"site", false, false, 0.25f, 0.5f, 0.0f, {"202,320 60x20 255", "210,302 6x12 255", "200,330 64x10 255"}},
        // Sinking while demolished: no site.
        {"demolishing", false, true, 0.5f, 0.5f, 0.0f, {"200,320 64x20 255"}},
        // Broken under repair: the ruin, then the rising building.
        {"repair", true, false, 0.5f, 0.5f, 0.0f, {"204,310 50x30 255", "200,320 64x20 255"}},
        {"broken", true, false, 0.5f, -1.0f, 0.0f, {"204,310 50x30 255"}},
        // A ruin demolished fades.
        {"ruin demolished", true, true, 0.5f, 0.5f, 0.0f, {"204,310 50x30 127"}},
        // Burnt: the burnt look at the fire level over the fading building.
        {"burnt", false, false, 1.0f, -1.0f, 0.25f, {"200,300 64x40 191", "200,300 64x40 63"}},
    };
    for (const Case& c : cases)
    {
        b.broken = c.broken;
        b.demolishing = c.demolishing;
        b.buildProgress = c.progress;
        b.WorkTimer = c.workTimer;
        b.fireLevel = c.fireLevel;
        EXPECT_EQ(Quads([&] { b.Draw(*queue); }), c.quads) << c.state;
    }
    // A look record without a site picture draws nothing of it.
    TestBuilding& bare = Build("druid hut info", false, 1);
    // Look() returns the same static fields, so clearing the site path here reaches the building
    // just made.
    MetadataNative::BuildingFields& look = Look();
    look.NullPhase.Path = PoolString();
    ++look.NullPhase.revision;
    bare.buildProgress = 0.25f;
    EXPECT_EQ(Quads([&] { bare.Draw(*queue); }), (std::vector<std::string>{"210,302 6x12 255", "200,330 64x10 255"}));
}

TEST_F(BuildingTest, TheProgressBarEndsFullOnlyFromHalfWay)
{
    TestBuilding& b = Build();
    auto* bar = dynamic_cast<ProgressBar*>(b.progressBar.Get());
    ASSERT_NE(bar, nullptr);
    // While work runs, the bar shows the timer's value.
    b.WorkTimer = 0.6f;
    b.Update(0.017f);
    EXPECT_FLOAT_EQ(bar->value, 0.6f);
    EXPECT_TRUE(bar->shown);
    // With work ended, the bar hides. A last value of 0.6 is at least half, so the bar is set to
    // full.
    b.WorkTimer = -1.0f;
    b.Update(0.017f);
    EXPECT_EQ(bar->value, 1.0f);
    EXPECT_FALSE(bar->shown);
    // A run that ended at 0.3 is under half, so the bar keeps 0.3.
    b.WorkTimer = 0.3f;
    b.Update(0.017f);
    b.WorkTimer = -1.0f;
    b.Update(0.017f);
    EXPECT_FLOAT_EQ(bar->value, 0.3f);
}
} // namespace
