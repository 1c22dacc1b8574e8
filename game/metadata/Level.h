#pragma once

#include "game/metadata/Arrow.h"
#include "game/metadata/Earthquake.h"
#include "game/metadata/InfoWindow.h"
#include "game/metadata/LevelBonus.h"
#include "game/metadata/LevelBonusSettings.h"
#include "game/metadata/LevelMap.h"
#include "game/metadata/LevelSound.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/OtherSettingsLevel.h"
#include "game/metadata/Rock.h"
#include "game/metadata/Tutorial.h"
#include "game/metadata/Water.h"
#include "game/metadata/Weather.h"

namespace MetadataNative
{
// The level side of the metadata: what a level's own file sets. Its Read
// begins with the level reset, which restores every field and empties every
// list except the stone falls' SpawnMode and the sounds' Ambient and Music:
// those keep what the last file that gave them said.
class Level : public MetaRecord<Level>
{
public:
    Level() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Earthquake Earthquake;
    MetadataNative::Skala23Setting Skala23Setting;
    MetadataNative::Level_Arrow_Manager Level_Arrow_Manager;
    MetadataNative::Level_Bonus_Settings Level_Bonus_Settings;
    MetadataNative::LevelMap LevelMap;
    MetaList<TutorialTip> Tutorial;
    MetaList<InfoWindowTip> InfoWindow;
    // Bonus bar time in seconds and its entries, per time mode: relax,
    // normal, hardcore.
    int32_t BonusBarMaxTimeRelax;
    MetaList<LevelBonus> BonusesRelax;
    int32_t BonusBarMaxTime;
    MetaList<LevelBonus> Bonuses;
    int32_t BonusBarMaxTimeHardcore;
    MetaList<LevelBonus> BonusesHardcore;
    MetadataNative::StoneFallSettings StoneFallSettings;
    // Read by every build place when it is made.
    bool ChristmasDecorations;
    MetadataNative::Weather Weather;
    MetadataNative::Water Water;
    MetadataNative::BirdsSettings BirdsSettings;
    MetadataNative::FishSettings FishSettings;
    // The shop shows its sawmill item disabled.
    bool SawmillDisabled;
    // The level's fires do not count down.
    bool FireTimingDisabled;
    MetadataNative::LevelSoundSettings LevelSoundSettings;
};
} // namespace MetadataNative
