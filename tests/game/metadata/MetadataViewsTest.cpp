/*
 * Exercises the Game::Metadata view classes, which wrap native metadata records in
 * reference-counted handles held in MemoryManager slots. A Create function builds a view over a
 * record. Its getters build sub-views over embedded records, animations over Animation fields, and
 * one view per list item, caching each so that repeated calls return the same slot. The kWalks
 * table drives every view through its getters, and one test checks that the live block count
 * returns to where it started. The other tests follow reference counts through sharing, a view
 * outliving its parent, list revision changes and explicit list release.
 */
#include "game/metadata/views/BuildingViews.h"
#include "game/metadata/views/LevelViews.h"
#include "game/metadata/views/PresentationViews.h"
#include "game/metadata/views/SettingsViews.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace GM = Game::Metadata;
namespace MN = MetadataNative;

uint32_t Refs(int32_t slot)
{
    // BlockCount takes the reference count out of the slot's count word.
    return BlockCount(MemoryManager::Entry(slot).countWord);
}

// The int a call throws; -1 when it throws nothing.
int ThrownInt(const std::function<void()>& call)
{
    // Only an int is caught; any other exception leaves the helper and fails the test.
    try
    {
        call();
    }
    catch (int value)
    {
        return value;
    }
    return -1;
}

// A view over a record: its own slot, flagged as an object, one reference.
template <class R, class V> void WalkPlain(Handle<V> (*create)(R*))
{
    R record;
    Handle<V> view = create(&record);
    // Slot 0 is the empty handle, so it is ruled out before the view is dereferenced. The count of
    // 1 is the local handle alone, so the view goes when the handle drops at return.
    ASSERT_GT(view.Slot(), 0);
    EXPECT_EQ(view->native, &record);
    EXPECT_EQ(view->ownHandle, view.Slot());
    EXPECT_TRUE(MemoryManager::Entry(view.Slot()).flags & kBlockConstructed);
    EXPECT_EQ(Refs(view.Slot()), 1u);
}

// A sub-view getter builds the view over the member once and hands out copies.
template <class P, class Q, class V>
void ExpectSubView(const Handle<P>& parent, Handle<V> (Q::*get)(), typename V::Native* member)
{
    Q& view = *parent.Get();
    // Calling the getter twice must give the same slot. The second call's temporary is already
    // released when the count is checked. So the 2 is the parent's cached reference plus `first`.
    Handle<V> first = (view.*get)();
    ASSERT_GT(first.Slot(), 0);
    EXPECT_EQ(first->native, member);
    EXPECT_EQ((view.*get)().Slot(), first.Slot());
    EXPECT_EQ(Refs(first.Slot()), 2u); // the parent's and ours
}

// A look getter makes the playing animation of its record once and hands out copies.
template <class P, class Q>
void ExpectRecordAnimation(const Handle<P>& parent, Handle<::Game::Animation> (Q::*get)(),
                           MetadataNative::Animation* member)
{
    Q& view = *parent.Get();
    // As with sub-views, the second call returns the cached slot. The animation is checked through
    // descriptor rather than native.
    Handle<::Game::Animation> first = (view.*get)();
    ASSERT_GT(first.Slot(), 0);
    EXPECT_EQ(first->descriptor, member);
    EXPECT_EQ((view.*get)().Slot(), first.Slot());
    EXPECT_EQ(Refs(first.Slot()), 2u);
}

// An item getter builds one view per asked item; an index outside the list throws the int 0.
template <class P, class Q, class V, class L>
void ExpectItems(const Handle<P>& parent, Handle<V> (Q::*get)(int32_t), L& list)
{
    Q& view = *parent.Get();
    // Two default items are appended to the native record's list first. Item 1 is asked before
    // item 0, so the cache is filled out of order.
    list.Append(new typename L::Item());
    list.Append(new typename L::Item());
    Handle<V> second = (view.*get)(1);
    ASSERT_GT(second.Slot(), 0);
    EXPECT_EQ(second->native, list.ItemAt(1));
    EXPECT_EQ((view.*get)(1).Slot(), second.Slot());
    EXPECT_EQ(Refs(second.Slot()), 2u);
    Handle<V> first = (view.*get)(0);
    EXPECT_EQ(first->native, list.ItemAt(0));
    EXPECT_NE(first.Slot(), second.Slot());
    // Index 2 equals the item count and -1 is below zero; both fall outside the list.
    EXPECT_EQ(ThrownInt([&] { (view.*get)(2); }), 0);
    EXPECT_EQ(ThrownInt([&] { (view.*get)(-1); }), 0);
}

// The building views that hold only their presentation block.
template <class R, class V> void WalkBuilding(Handle<V> (*create)(R*))
{
    R r;
    auto v = create(&r);
    // Buildings of this kind expose only their FactoriesField, so that is the only getter walked.
    ExpectSubView(v, &V::GetFactoriesField, &r.FactoriesField);
}

template <class R, class V> void WalkWorkingFactory(Handle<V> (*create)(R*))
{
    R r;
    auto v = create(&r);
    // Working factories add three clips to the FactoriesField block, and each gets its own
    // sub-view check.
    ExpectSubView(v, &V::GetFactoriesField, &r.FactoriesField);
    ExpectSubView(v, &V::GetWorkClip, &r.WorkClip);
    ExpectSubView(v, &V::GetWorkPauseClip, &r.WorkPauseClip);
    ExpectSubView(v, &V::GetIdleClip, &r.IdleClip);
}

struct WalkCase
{
    // Shown by SCOPED_TRACE so that a failed live count names its view.
    const char* name;
    void (*walk)();
};

// Every view class over a default record: build it, ask for all it holds, let everything go.
const WalkCase kWalks[] = {
    // Presentation.
    {"Animation", [] { WalkPlain(&Game::CreateMetadataAnimation); }},
    {"MetaColor", [] { WalkPlain(&Game::CreateMetadataMetaColor); }},
    {"View3D", [] { WalkPlain(&Game::CreateMetadataView3D); }},
    {"Clip",
     []
     {
         MN::Clip r;
         auto v = Game::CreateMetadataClip(&r);
         ExpectSubView(v, &GM::Clip::GetAnimation, &r.Animation);
     }},
    {"LightSource",
     []
     {
         MN::LightSource r;
         auto v = Game::CreateMetadataLightSource(&r);
         ExpectSubView(v, &GM::LightSource::GetLight, &r.Light);
         ExpectSubView(v, &GM::LightSource::GetColor, &r.Color);
     }},
    {"DecorLight",
     []
     {
         MN::DecorLight r;
         auto v = Game::CreateMetadataDecorLight(&r);
         ExpectSubView(v, &GM::DecorLight::GetLight, &r.Light);
     }},
    {"BuildingFields",
     []
     {
         MN::BuildingFields r;
         auto v = Game::CreateMetadataBuildingFields(&r);
         ExpectRecordAnimation(v, &GM::BuildingFields::GetImage, &r.Image);
         ExpectSubView(v, &GM::BuildingFields::GetDecorLight, &r.DecorLight);
         ExpectRecordAnimation(v, &GM::BuildingFields::GetBroken, &r.Broken);
         ExpectRecordAnimation(v, &GM::BuildingFields::GetNullPhase, &r.NullPhase);
         ExpectRecordAnimation(v, &GM::BuildingFields::GetNullPhaseFlag, &r.NullPhaseFlag);
         ExpectItems(v, &GM::BuildingFields::GetLightSource, r.LightSources);
     }},
    // Buildings and bridges.
    {"FactoriesField",
     []
     {
         MN::FactoriesField r;
         auto v = Game::CreateMetadataFactoriesField(&r);
         ExpectSubView(v, &GM::FactoriesField::GetBuildingFields, &r.BuildingFields);
     }},
    {"DruidHut",
     []
     {
         MN::DruidHut r;
         auto v = Game::CreateMetadataDruidHut(&r);
         ExpectSubView(v, &GM::DruidHut::GetBuildingFields, &r.BuildingFields);
     }},
    {"Base",
     []
     {
         MN::Base r;
         auto v = Game::CreateMetadataBase(&r);
         ExpectSubView(v, &GM::Base::GetFactoriesField, &r.FactoriesField);
         ExpectSubView(v, &GM::Base::GetFlagClip, &r.FlagClip);
     }},
    {"House", [] { WalkBuilding(&Game::CreateMetadataHouse); }},
    {"StoneFactory", [] { WalkBuilding(&Game::CreateMetadataStoneFactory); }},
    {"ImprovedStoneFactory", [] { WalkBuilding(&Game::CreateMetadataImprovedStoneFactory); }},
    {"GardenList", [] { WalkPlain(&Game::CreateMetadataGardenList); }},
    {"Field",
     []
     {
         MN::Field r;
         auto v = Game::CreateMetadataField(&r);
         ExpectItems(v, &GM::Field::GetGardenList, r.Garden);
     }},
    {"Sawmill",
     []
     {
         MN::Sawmill r;
         auto v = Game::CreateMetadataSawmill(&r);
         ExpectSubView(v, &GM::Sawmill::GetFactoriesField, &r.FactoriesField);
         ExpectSubView(v, &GM::Sawmill::GetWorkClip, &r.WorkClip);
         ExpectSubView(v, &GM::Sawmill::GetIdleClip, &r.IdleClip);
     }},
    {"Farm", [] { WalkWorkingFactory(&Game::CreateMetadataFarm); }},
    {"WaterFactory", [] { WalkWorkingFactory(&Game::CreateMetadataWaterFactory); }},
    {"WaterFactory2", [] { WalkWorkingFactory(&Game::CreateMetadataWaterFactory2); }},
    {"GardenFarm",
     []
     {
         // GardenFarm passes the working-factory walk first, then a fresh record and view check
         // its garden list.
         WalkWorkingFactory(&Game::CreateMetadataGardenFarm);
         MN::GardenFarm r;
         auto v = Game::CreateMetadataGardenFarm(&r);
         ExpectItems(v, &GM::GardenFarm::GetGardenList, r.Garden);
     }},
    {"ImprovedFarm",
     []
     {
         MN::ImprovedFarm r;
         auto v = Game::CreateMetadataImprovedFarm(&r);
         ExpectSubView(v, &GM::ImprovedFarm::GetFactoriesField, &r.FactoriesField);
         ExpectSubView(v, &GM::ImprovedFarm::GetCross, &r.Cross);
     }},
    {"Bridge",
     []
     {
         MN::Bridge r;
         auto v = Game::CreateMetadataBridge(&r);
         ExpectItems(v, &GM::Bridge::GetLightSource, r.LightSources);
     }},
    // Other objects.
    {"Lists", [] { WalkPlain(&Game::CreateMetadataLists); }},
    {"Freeze",
     []
     {
         MN::Freeze r;
         auto v = Game::CreateMetadataFreeze(&r);
         ExpectItems(v, &GM::Freeze::GetLists, r.dop_list);
     }},
    {"BonusSettings", [] { WalkPlain(&Game::CreateMetadataBonusSettings); }},
    {"StairSettings", [] { WalkPlain(&Game::CreateMetadataStairSettings); }},
    {"Ship", [] { WalkPlain(&Game::CreateMetadataShip); }},
    {"BuildPlaceSettings", [] { WalkPlain(&Game::CreateMetadataBuildPlaceSettings); }},
    {"TotemSettings",
     []
     {
         MN::TotemSettings r;
         auto v = Game::CreateMetadataTotemSettings(&r);
         ExpectItems(v, &GM::TotemSettings::GetLightSource, r.LightSources);
     }},
    {"FerrySettings", [] { WalkPlain(&Game::CreateMetadataFerrySettings); }},
    {"FireSettings", [] { WalkPlain(&Game::CreateMetadataFireSettings); }},
    {"PontoonSettings", [] { WalkPlain(&Game::CreateMetadataPontoonSettings); }},
    {"CraniumSettings", [] { WalkPlain(&Game::CreateMetadataCraniumSettings); }},
    {"CraniumSandSettings", [] { WalkPlain(&Game::CreateMetadataCraniumSandSettings); }},
    {"BirdsSettings", [] { WalkPlain(&Game::CreateMetadataBirdsSettings); }},
    {"FishSettings", [] { WalkPlain(&Game::CreateMetadataFishSettings); }},
    // Level.
    {"WaveSource", [] { WalkPlain(&Game::CreateMetadataWaveSource); }},
    {"Water",
     []
     {
         MN::Water r;
         auto v = Game::CreateMetadataWater(&r);
         ExpectItems(v, &GM::Water::GetWaveSource, r.WaveSources);
     }},
    {"WeatherEffectDesc", [] { WalkPlain(&Game::CreateMetadataWeatherEffectDesc); }},
    {"Lightning", [] { WalkPlain(&Game::CreateMetadataLightning); }},
    {"WeatherEffect", [] { WalkPlain(&Game::CreateMetadataWeatherEffect); }},
    {"FogControler",
     []
     {
         MN::FogControler r;
         auto v = Game::CreateMetadataFogControler(&r);
         ExpectSubView(v, &GM::FogControler::GetTemplate, &r.Template);
     }},
    {"Weather",
     []
     {
         MN::Weather r;
         auto v = Game::CreateMetadataWeather(&r);
         ExpectItems(v, &GM::Weather::GetWeatherEffectDesc, r.WeatherEffectManager);
         ExpectItems(v, &GM::Weather::GetLightning, r.Lightnings);
         ExpectSubView(v, &GM::Weather::GetFog, &r.Fog);
         ExpectItems(v, &GM::Weather::GetFogControler, r.FogControlers);
     }},
    {"AnimalSound", [] { WalkPlain(&Game::CreateMetadataAnimalSound); }},
    {"AnimalSounds",
     []
     {
         MN::AnimalSounds r;
         auto v = Game::CreateMetadataAnimalSounds(&r);
         ExpectSubView(v, &GM::AnimalSounds::GetElkSound, &r.ElkSound);
         ExpectSubView(v, &GM::AnimalSounds::GetOwlSound, &r.OwlSound);
         ExpectSubView(v, &GM::AnimalSounds::GetSheepSound, &r.SheepSound);
     }},
    {"LevelSoundSettings",
     []
     {
         MN::LevelSoundSettings r;
         auto v = Game::CreateMetadataLevelSoundSettings(&r);
         ExpectSubView(v, &GM::LevelSoundSettings::GetAnimalSounds, &r.AnimalSounds);
     }},
    {"Earthquake", [] { WalkPlain(&Game::CreateMetadataEarthquake); }},
    {"Skala23Setting", [] { WalkPlain(&Game::CreateMetadataSkala23Setting); }},
    {"StoneFallSettings", [] { WalkPlain(&Game::CreateMetadataStoneFallSettings); }},
    {"LevelMap",
     []
     {
         MN::LevelMap r;
         r.Splines.Append(new MN::Spline());
         auto v = Game::CreateMetadataLevelMap(&r);
         // Splines are reached through the view's splines cache, given the native list and an
         // index, rather than through a getter. The count of 2 is the cache's reference plus
         // `spline`.
         Handle<Game::Spline> spline = v->splines.Get(r.Splines, 0);
         EXPECT_EQ(spline->Source(), r.Splines.ItemAt(0));
         EXPECT_EQ(Refs(spline.Slot()), 2u);
     }},
    {"Level_Bonus_Settings", [] { WalkPlain(&Game::CreateMetadataLevel_Bonus_Settings); }},
    {"LevelBonus", [] { WalkPlain(&Game::CreateMetadataLevelBonus); }},
    {"TutorialTip", [] { WalkPlain(&Game::CreateMetadataTutorialTip); }},
    {"InfoWindowTip", [] { WalkPlain(&Game::CreateMetaInfoWindowTip); }},
    {"Level",
     []
     {
         MN::Level r;
         auto v = Game::CreateMetadataLevel(&r);
         ExpectSubView(v, &GM::Level::GetLevelBonusSettings, &r.Level_Bonus_Settings);
         ExpectItems(v, &GM::Level::GetTutorialTip, r.Tutorial);
         ExpectItems(v, &GM::Level::GetInfoWindowTip, r.InfoWindow);
         ExpectItems(v, &GM::Level::GetBonusRelax, r.BonusesRelax);
         ExpectItems(v, &GM::Level::GetBonus, r.Bonuses);
         ExpectItems(v, &GM::Level::GetBonusHardcore, r.BonusesHardcore);
         ExpectSubView(v, &GM::Level::GetWeather, &r.Weather);
         ExpectSubView(v, &GM::Level::GetWater, &r.Water);
         ExpectSubView(v, &GM::Level::GetBirdsSettings, &r.BirdsSettings);
         ExpectSubView(v, &GM::Level::GetFishSettings, &r.FishSettings);
         ExpectSubView(v, &GM::Level::GetLevelSoundSettings, &r.LevelSoundSettings);
     }},
};

class MetadataViewsTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

TEST_F(MetadataViewsTest, EveryViewBuildsItsViewsAndReleasesThemAll)
{
    for (const WalkCase& c : kWalks)
    {
        SCOPED_TRACE(c.name);
        // The count is taken just before each walk, so any view or cached sub-view a walk leaves
        // alive fails under that walk's name.
        const int32_t before = gMemoryManager->liveCount;
        c.walk();
        EXPECT_EQ(gMemoryManager->liveCount, before);
    }
}

TEST_F(MetadataViewsTest, LevelHandsOutOneWaterView)
{
    MN::Level record;
    auto level = Game::CreateMetadataLevel(&record);
    Handle<GM::Water> a = level->GetWater();
    Handle<GM::Water> b = level->GetWater();
    EXPECT_EQ(a.Slot(), b.Slot());
    EXPECT_EQ(a->native, &record.Water);
    // The 3 is the level's cached reference plus a and b.
    EXPECT_EQ(Refs(a.Slot()), 3u);

    // No wave sources: even item 0 is outside the list.
    EXPECT_EQ(ThrownInt([&] { a->GetWaveSource(0); }), 0);

    const int32_t slot = a.Slot();
    // Assigning empty handles drops a's and b's references, leaving only the level's cache. That
    // is why GetWater still returns the same slot afterwards.
    a = Handle<GM::Water>();
    b = Handle<GM::Water>();
    EXPECT_EQ(Refs(slot), 1u);
    EXPECT_EQ(level->GetWater().Slot(), slot);
}

TEST_F(MetadataViewsTest, WeatherOutlivesTheLevelWhileHeld)
{
    MN::Level record;
    record.Weather.Lightnings.Append(new MN::Lightning());
    // The count is taken before the level view exists, so every block the views create counts
    // above it.
    const int32_t before = gMemoryManager->liveCount;
    auto level = Game::CreateMetadataLevel(&record);
    Handle<GM::Weather> weather = level->GetWeather();
    const int32_t fog = weather->GetFog().Slot();
    weather->GetLightning(0);
    level->GetWater();

    level = Handle<GM::Level>();
    // The weather, its fog and its lightning stay; the level and the water are gone.
    EXPECT_EQ(gMemoryManager->liveCount, before + 3);
    EXPECT_EQ(Refs(weather.Slot()), 1u);
    EXPECT_EQ(weather->native, &record.Weather);
    EXPECT_EQ(weather->GetFog().Slot(), fog);

    weather = Handle<GM::Weather>();
    // Dropping the last handle to the weather releases it along with its cached fog and lightning,
    // returning to the count from before the level.
    EXPECT_EQ(gMemoryManager->liveCount, before);
}

TEST_F(MetadataViewsTest, ListCacheIsRebuiltWhenTheListChanges)
{
    MN::Water record;
    for (int i = 0; i < 3; ++i)
        record.WaveSources.Append(new MN::WaveSource());
    auto water = Game::CreateMetadataWater(&record);
    // The count is taken after the water view exists, so only the item views show above it.
    const int32_t before = gMemoryManager->liveCount;

    Handle<GM::WaveSource> kept = water->GetWaveSource(1);
    water->GetWaveSource(2);
    EXPECT_EQ(gMemoryManager->liveCount, before + 2);
    // Items never asked for hold an empty handle, slot 0, in the cache.
    EXPECT_EQ(water->waveSources.items.At(0).Slot(), 0);

    // The same revision keeps the cache, even for an item added since.
    record.WaveSources.Append(new MN::WaveSource());
    EXPECT_EQ(water->GetWaveSource(1).Slot(), kept.Slot());
    // Index 3 throws although the list now has four items. While the revision is unchanged, the
    // range comes from the cached size of 3.
    EXPECT_EQ(ThrownInt([&] { water->GetWaveSource(3); }), 0);

    // A new revision drops every cached item view; one still held elsewhere lives on.
    record.WaveSources.revision = 2;
    Handle<GM::WaveSource> rebuilt = water->GetWaveSource(1);
    EXPECT_NE(rebuilt.Slot(), kept.Slot());
    EXPECT_EQ(rebuilt->native, kept->native);
    EXPECT_EQ(Refs(kept.Slot()), 1u);
    // Only kept, held here, and the rebuilt view remain above the count. The old view of item 2
    // was freed with the cache.
    EXPECT_EQ(gMemoryManager->liveCount, before + 2);
    ASSERT_EQ(water->waveSources.items.Count(), 4);
    for (int32_t i : {0, 2, 3})
        EXPECT_EQ(water->waveSources.items.At(i).Slot(), 0) << i;
    // After the rebuild the cache has four entries, so index 3 is in range and wraps the fourth
    // native item.
    EXPECT_EQ(water->GetWaveSource(3)->native, record.WaveSources.ItemAt(3));
}

TEST_F(MetadataViewsTest, ReleaseListDropsEveryItemAndTheStorage)
{
    MN::Weather record;
    record.Lightnings.Append(new MN::Lightning());
    record.Lightnings.Append(new MN::Lightning());
    auto weather = Game::CreateMetadataWeather(&record);
    const int32_t before = gMemoryManager->liveCount;
    Handle<GM::Lightning> held = weather->GetLightning(0);
    weather->GetLightning(1);

    // ReleaseList is static and takes the cache itself. It empties the item storage and drops each
    // cached reference.
    GM::Weather::ReleaseList(weather->lightnings);
    EXPECT_TRUE(weather->lightnings.items.IsEmpty());
    EXPECT_EQ(Refs(held.Slot()), 1u);
    // The view of item 1 was held only by the cache and is freed. `held` keeps item 0's view alive
    // with its one reference.
    EXPECT_EQ(gMemoryManager->liveCount, before + 1);
}
} // namespace
