/*
 * Builds the level views. It holds the factory functions that wrap level records in new counted
 * views, plus the two getters that need more than a one-line body. FogControler::GetAnimation
 * makes a playing animation from the puff template once and keeps it. Level::GetInfoWindowTip goes
 * through the list cache with an explicit factory function.
 */
#include "game/metadata/views/LevelViews.h"

namespace Game
{
// Unlike RecordAnimation::Get, a kept animation is returned as is, with no Refresh call on later
// calls.
Handle<::Game::Animation> Metadata::FogControler::GetAnimation()
{
    // A slot of 0 or less means nothing has been made yet, as in SubView; the assignment keeps the
    // new reference in the view.
    if (animation.Slot() <= 0)
        animation = CreateAnimationFromRecord(&native->Template);
    return animation;
}

Handle<Metadata::WaveSource> CreateMetadataWaveSource(MetadataNative::WaveSource* record)
{
    return CreateObject<Metadata::WaveSource>(record);
}

Handle<Metadata::Water> CreateMetadataWater(MetadataNative::Water* record)
{
    return CreateObject<Metadata::Water>(record);
}

Handle<Metadata::WeatherEffectDesc> CreateMetadataWeatherEffectDesc(MetadataNative::WeatherEffectDesc* record)
{
    return CreateObject<Metadata::WeatherEffectDesc>(record);
}

Handle<Metadata::Lightning> CreateMetadataLightning(MetadataNative::Lightning* record)
{
    return CreateObject<Metadata::Lightning>(record);
}

Handle<Metadata::WeatherEffect> CreateMetadataWeatherEffect(MetadataNative::WeatherEffect* record)
{
    return CreateObject<Metadata::WeatherEffect>(record);
}

Handle<Metadata::FogControler> CreateMetadataFogControler(MetadataNative::FogControler* record)
{
    return CreateObject<Metadata::FogControler>(record);
}

Handle<Metadata::Weather> CreateMetadataWeather(MetadataNative::Weather* record)
{
    return CreateObject<Metadata::Weather>(record);
}

Handle<Metadata::AnimalSound> CreateMetadataAnimalSound(MetadataNative::AnimalSound* record)
{
    return CreateObject<Metadata::AnimalSound>(record);
}

Handle<Metadata::AnimalSounds> CreateMetadataAnimalSounds(MetadataNative::AnimalSounds* record)
{
    return CreateObject<Metadata::AnimalSounds>(record);
}

Handle<Metadata::LevelSoundSettings>
CreateMetadataLevelSoundSettings(MetadataNative::LevelSoundSettings* record)
{
    return CreateObject<Metadata::LevelSoundSettings>(record);
}

Handle<Metadata::Earthquake> CreateMetadataEarthquake(MetadataNative::Earthquake* record)
{
    return CreateObject<Metadata::Earthquake>(record);
}

Handle<Metadata::Skala23Setting> CreateMetadataSkala23Setting(MetadataNative::Skala23Setting* record)
{
    return CreateObject<Metadata::Skala23Setting>(record);
}

Handle<Metadata::StoneFallSettings> CreateMetadataStoneFallSettings(MetadataNative::StoneFallSettings* record)
{
    return CreateObject<Metadata::StoneFallSettings>(record);
}

// The new view's SplineCache starts empty; its destructor releases whatever was cached.
Handle<Metadata::LevelMap> CreateMetadataLevelMap(MetadataNative::LevelMap* record)
{
    return CreateObject<Metadata::LevelMap>(record);
}

Handle<Metadata::Level_Bonus_Settings>
CreateMetadataLevel_Bonus_Settings(MetadataNative::Level_Bonus_Settings* record)
{
    return CreateObject<Metadata::Level_Bonus_Settings>(record);
}

Handle<Metadata::LevelBonus> CreateMetadataLevelBonus(MetadataNative::LevelBonus* record)
{
    return CreateObject<Metadata::LevelBonus>(record);
}

Handle<Metadata::TutorialTip> CreateMetadataTutorialTip(MetadataNative::TutorialTip* record)
{
    return CreateObject<Metadata::TutorialTip>(record);
}

// Named CreateMeta rather than CreateMetadata, and the only factory here passed by address:
// GetInfoWindowTip below hands it to the cache.
Handle<Metadata::InfoWindowTip> CreateMetaInfoWindowTip(MetadataNative::InfoWindowTip* record)
{
    return CreateObject<Metadata::InfoWindowTip>(record);
}

// Calls the cache's Get with the factory function directly instead of ViewList::Item, which would
// build the view through a lambda. Either way each item gets a new InfoWindowTip over its record.
Handle<Metadata::InfoWindowTip> Metadata::Level::GetInfoWindowTip(int32_t index)
{
    return infoWindow.Get(native->InfoWindow, index, &CreateMetaInfoWindowTip);
}

// Each call gives a new Level view whose SubViews and ViewLists are all still empty.
Handle<Metadata::Level> CreateMetadataLevel(MetadataNative::Level* record)
{
    return CreateObject<Metadata::Level>(record);
}

} // namespace Game
