/*
 * Declares the views over a level record and the records below it: weather and fog, water waves,
 * sounds, bonuses, tips and the level map. Level is the entry point. Each of its getters hands an
 * embedded record or list to a SubView or ViewList, which builds the child view on first use and
 * returns the kept handle afterwards. A few views hold more. FogControler keeps a playing
 * animation, and LevelMap owns a spline cache it releases on destruction. Level_Bonus_Settings
 * reads its values straight from the record.
 */
#pragma once

#include "game/metadata/Level.h"
#include "game/metadata/views/PresentationViews.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/presentation/Animation.h"
#include "game/presentation/SplineCache.h"

// Views of the level records. The level screen makes the level view over the
// global level record at every level load, after the level file has been read.
namespace Game::Metadata
{
// Adds nothing to View; its position is reached through native.
class WaveSource : public View<MetadataNative::WaveSource>
{
public:
    using View::View;
};

class Water : public View<MetadataNative::Water>
{
public:
    using View::View;

    // The item views are cached per Water view, so two Water views over one record build separate
    // item views.
    Handle<WaveSource> GetWaveSource(int32_t index) { return waveSources.Item(native->WaveSources, index); }

    ViewList<WaveSource> waveSources;
};

// Type holds a WeatherType code as an int32_t, so comparing it with the enum needs a cast.
class WeatherEffectDesc : public View<MetadataNative::WeatherEffectDesc>
{
public:
    using View::View;
};

class Lightning : public View<MetadataNative::Lightning>
{
public:
    using View::View;
};

// The fog.
class WeatherEffect : public View<MetadataNative::WeatherEffect>
{
public:
    using View::View;
};

// Two things come from Template: the plain record view from GetTemplate and the playing animation
// from GetAnimation.
class FogControler : public View<MetadataNative::FogControler>
{
public:
    using View::View;

    // The member is named templateView because template is a C++ keyword.
    Handle<Animation> GetTemplate() { return templateView.Get(native->Template); }
    // The animation the template describes, made on first use and kept.
    Handle<::Game::Animation> GetAnimation();

    SubView<Animation> templateView;
    // Empty until GetAnimation first runs, then kept for the view's life.
    Handle<::Game::Animation> animation;
};

// Mirrors the record: the three lists get ViewLists and the embedded fog a SubView. Night,
// Blizzard, Sandstorm and Sea are read through native.
class Weather : public View<MetadataNative::Weather>
{
public:
    using View::View;

    Handle<WeatherEffectDesc> GetWeatherEffectDesc(int32_t index)
    {
        // The record's list is named WeatherEffectManager; its cache here is weatherEffects.
        return weatherEffects.Item(native->WeatherEffectManager, index);
    }
    Handle<Lightning> GetLightning(int32_t index) { return lightnings.Item(native->Lightnings, index); }
    // Fog is embedded in the Weather record, so this view points into Weather's own storage.
    Handle<WeatherEffect> GetFog() { return fog.Get(native->Fog); }
    Handle<FogControler> GetFogControler(int32_t index)
    {
        return fogControlers.Item(native->FogControlers, index);
    }

    ViewList<WeatherEffectDesc> weatherEffects;
    ViewList<Lightning> lightnings;
    SubView<WeatherEffect> fog;
    ViewList<FogControler> fogControlers;
};

class AnimalSound : public View<MetadataNative::AnimalSound>
{
public:
    using View::View;
};

// Three separate SubViews, one per animal field, each built on its own first call.
class AnimalSounds : public View<MetadataNative::AnimalSounds>
{
public:
    using View::View;

    Handle<AnimalSound> GetElkSound() { return elkSound.Get(native->ElkSound); }
    Handle<AnimalSound> GetOwlSound() { return owlSound.Get(native->OwlSound); }
    Handle<AnimalSound> GetSheepSound() { return sheepSound.Get(native->SheepSound); }

    SubView<AnimalSound> elkSound;
    SubView<AnimalSound> owlSound;
    SubView<AnimalSound> sheepSound;
};

class LevelSoundSettings : public View<MetadataNative::LevelSoundSettings>
{
public:
    using View::View;

    Handle<AnimalSounds> GetAnimalSounds() { return animalSounds.Get(native->AnimalSounds); }

    SubView<AnimalSounds> animalSounds;
};

// The earthquake, the rock, the stone falls and the level map are viewed by
// the objects that use them, which create their views themselves.
class Earthquake : public View<MetadataNative::Earthquake>
{
public:
    using View::View;
};

class Skala23Setting : public View<MetadataNative::Skala23Setting>
{
public:
    using View::View;
};

class StoneFallSettings : public View<MetadataNative::StoneFallSettings>
{
public:
    using View::View;
};

class LevelMap : public View<MetadataNative::LevelMap>
{
public:
    using View::View;
    // SplineCache is passed as a MetaListCache, whose items are cleared, dropping every handle it
    // holds.
    ~LevelMap() { ReleaseList(splines); }

    // The game splines over "Splines"; the level map looks them up here.
    SplineCache splines;
};

// The records under the bonus settings are read directly.
class Level_Bonus_Settings : public View<MetadataNative::Level_Bonus_Settings>
{
public:
    using View::View;

    // Read straight from the record on each call; no view is built.
    bool IsLevelBonus() const { return native->Level_Bonus; }
    // The experience factors of the diamond grades 0, 1 and 2.
    int32_t GetDiamonFactor1() const { return native->DiamonFactor1; }
    int32_t GetDiamonFactor2() const { return native->DiamonFactor2; }
    int32_t GetDiamonFactor3() const { return native->DiamonFactor3; }
};

// One view type serves the BonusesRelax, Bonuses and BonusesHardcore lists.
class LevelBonus : public View<MetadataNative::LevelBonus>
{
public:
    using View::View;
};

class TutorialTip : public View<MetadataNative::TutorialTip>
{
public:
    using View::View;
};

class InfoWindowTip : public View<MetadataNative::InfoWindowTip>
{
public:
    using View::View;
};

// Every cache below belongs to this view; a new Level view starts with none of them built.
class Level : public View<MetadataNative::Level>
{
public:
    using View::View;

    Handle<Level_Bonus_Settings> GetLevelBonusSettings()
    {
        return levelBonusSettings.Get(native->Level_Bonus_Settings);
    }
    Handle<TutorialTip> GetTutorialTip(int32_t index) { return tutorial.Item(native->Tutorial, index); }
    // Defined in LevelViews.cpp, where it passes CreateMetaInfoWindowTip to the cache instead of
    // using Item.
    Handle<InfoWindowTip> GetInfoWindowTip(int32_t index);
    // Three lists, three caches: index 0 of each gives a different view even when the records hold
    // the same values.
    Handle<LevelBonus> GetBonusRelax(int32_t index) { return bonusesRelax.Item(native->BonusesRelax, index); }
    Handle<LevelBonus> GetBonus(int32_t index) { return bonuses.Item(native->Bonuses, index); }
    Handle<LevelBonus> GetBonusHardcore(int32_t index)
    {
        return bonusesHardcore.Item(native->BonusesHardcore, index);
    }
    Handle<Weather> GetWeather() { return weather.Get(native->Weather); }
    Handle<Water> GetWater() { return water.Get(native->Water); }
    // BirdsSettings and FishSettings views come from SettingsViews.h.
    Handle<BirdsSettings> GetBirdsSettings() { return birdsSettings.Get(native->BirdsSettings); }
    Handle<FishSettings> GetFishSettings() { return fishSettings.Get(native->FishSettings); }
    Handle<LevelSoundSettings> GetLevelSoundSettings()
    {
        return levelSoundSettings.Get(native->LevelSoundSettings);
    }

    SubView<Level_Bonus_Settings> levelBonusSettings;
    ViewList<TutorialTip> tutorial;
    ViewList<InfoWindowTip> infoWindow;
    ViewList<LevelBonus> bonusesRelax;
    ViewList<LevelBonus> bonuses;
    ViewList<LevelBonus> bonusesHardcore;
    SubView<Weather> weather;
    SubView<Water> water;
    SubView<BirdsSettings> birdsSettings;
    SubView<FishSettings> fishSettings;
    SubView<LevelSoundSettings> levelSoundSettings;
};
} // namespace Game::Metadata

namespace Game
{
// Defined in LevelViews.cpp; CreateMetaInfoWindowTip alone is named without "data".
Handle<Metadata::WaveSource> CreateMetadataWaveSource(MetadataNative::WaveSource* record);
Handle<Metadata::Water> CreateMetadataWater(MetadataNative::Water* record);
Handle<Metadata::WeatherEffectDesc>
CreateMetadataWeatherEffectDesc(MetadataNative::WeatherEffectDesc* record);
Handle<Metadata::Lightning> CreateMetadataLightning(MetadataNative::Lightning* record);
Handle<Metadata::WeatherEffect> CreateMetadataWeatherEffect(MetadataNative::WeatherEffect* record);
Handle<Metadata::FogControler> CreateMetadataFogControler(MetadataNative::FogControler* record);
Handle<Metadata::Weather> CreateMetadataWeather(MetadataNative::Weather* record);
Handle<Metadata::AnimalSound> CreateMetadataAnimalSound(MetadataNative::AnimalSound* record);
Handle<Metadata::AnimalSounds> CreateMetadataAnimalSounds(MetadataNative::AnimalSounds* record);
Handle<Metadata::LevelSoundSettings>
CreateMetadataLevelSoundSettings(MetadataNative::LevelSoundSettings* record);
Handle<Metadata::Earthquake> CreateMetadataEarthquake(MetadataNative::Earthquake* record);
Handle<Metadata::Skala23Setting> CreateMetadataSkala23Setting(MetadataNative::Skala23Setting* record);
Handle<Metadata::StoneFallSettings>
CreateMetadataStoneFallSettings(MetadataNative::StoneFallSettings* record);
Handle<Metadata::LevelMap> CreateMetadataLevelMap(MetadataNative::LevelMap* record);
Handle<Metadata::Level_Bonus_Settings>
CreateMetadataLevel_Bonus_Settings(MetadataNative::Level_Bonus_Settings* record);
Handle<Metadata::LevelBonus> CreateMetadataLevelBonus(MetadataNative::LevelBonus* record);
Handle<Metadata::TutorialTip> CreateMetadataTutorialTip(MetadataNative::TutorialTip* record);
Handle<Metadata::InfoWindowTip> CreateMetaInfoWindowTip(MetadataNative::InfoWindowTip* record);
Handle<Metadata::Level> CreateMetadataLevel(MetadataNative::Level* record);
} // namespace Game
