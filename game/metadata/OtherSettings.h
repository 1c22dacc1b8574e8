/*
 * Declares the object tuning records whose Schema functions give their field tables: two cranium
 * records of floats and float points, and OtherSettings, which holds one embedded record per
 * object variant. Every class calls Construct in its constructor body, after all members exist.
 * Construct writes the table's defaults into the members and makes this record the parent of the
 * embedded records. The members have no initializers of their own, so a member left out of its
 * class's table gets no default from Construct.
 */
#pragma once

#include "core/Maths.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/OtherSettingsRecords.h"
#include "game/metadata/Presentation.h"

// The tuning records of the level objects that are neither buildings nor
// bridges. Names are matched as written, "dealy", "moovive" and "moovie"
// included.
namespace MetadataNative
{
// The cranium waterfall.
class CraniumSettings : public MetaRecord<CraniumSettings>
{
public:
    CraniumSettings() { Construct(); }
    static const MetaSchema& Schema();

    float dealy_change_type_waterfall;
    float delay_visible_patches;
    float time_visible_patches;
    float delay_moovive_jaw;
    float time_moovie_jaw;
    // A FloatPoint member is one SimpleField whose Value holds both coordinates as x; y.
    FloatPoint Shake;
    FloatPoint PositionOffset;
};

// The cranium waterfall with sand: three groups of eight fields, a fourth of
// three, then the sand.
class CraniumSandSettings : public MetaRecord<CraniumSandSettings>
{
public:
    CraniumSandSettings() { Construct(); }
    static const MetaSchema& Schema();

    // Group 1 of the three eight-field groups; groups 2 and 3 repeat these names with their own
    // suffix.
    float dealy_change_type_waterfall_1;
    float live_change_type_waterfall1_1;
    float live_change_type_waterfall2_1;
    float delay_moovive_jaw_1;
    float time_moovie_jaw_1;
    FloatPoint Shake_1;
    FloatPoint Position_Start_Offset_1;
    FloatPoint Position_End_Offset_1;
    float dealy_change_type_waterfall_2;
    float live_change_type_waterfall1_2;
    float live_change_type_waterfall2_2;
    float delay_moovive_jaw_2;
    float time_moovie_jaw_2;
    FloatPoint Shake_2;
    FloatPoint Position_Start_Offset_2;
    FloatPoint Position_End_Offset_2;
    float dealy_change_type_waterfall_3;
    float live_change_type_waterfall1_3;
    float live_change_type_waterfall2_3;
    float delay_moovive_jaw_3;
    float time_moovie_jaw_3;
    FloatPoint Shake_3;
    FloatPoint Position_Start_Offset_3;
    FloatPoint Position_End_Offset_3;
    float dealy_change_type_waterfall_4;
    float live_change_type_waterfall1_4;
    float live_change_type_waterfall2_4;
    // The sand fields carry no group suffix.
    float del_sands;
    float live_sands;
    FloatPoint pos_sands;
};

// A row of several records of one class holds one record per variant: they
// share a class, never their data.
class OtherSettings : public MetaRecord<OtherSettings>
{
public:
    OtherSettings() { Construct(); }
    static const MetaSchema& Schema();

    // Declared in the same order as the table rows, which is the order in which Write emits them.
    MetadataNative::CraniumSandSettings CraniumSandSettings;
    MetadataNative::CraniumSettings CraniumSettings;
    // Nine StairSettings, one per suffix; each reads its own Field element.
    StairSettings StairSelectionOffset0;
    StairSettings StairSelectionOffset30;
    StairSettings StairSelectionOffset45;
    StairSettings StairSelectionOffset60;
    StairSettings StairSelectionOffset90;
    StairSettings StairSelectionOffset120;
    StairSettings StairSelectionOffset135;
    StairSettings StairSelectionOffset150;
    StairSettings StairSelectionOffset180;
    MetadataNative::Sheep Sheep;
    MetadataNative::Ship Ship;
    MetadataNative::HiddenSwordKey HiddenSwordKey;
    MetadataNative::Loki39 Loki39;
    MetadataNative::Loki33 Loki33;
    MetadataNative::Loki38 Loki38;
    // Both rays share the MagicRay class but are separate records under separate rows.
    MagicRay DruidRay;
    MagicRay LokRay;
    // Five BearFeeder and six WhiteBearFeeder records, all BearFeederSettings, each under its own
    // row text.
    BearFeederSettings BearFeeder_30;
    BearFeederSettings BearFeeder_60;
    BearFeederSettings BearFeeder_120;
    BearFeederSettings BearFeeder_150;
    BearFeederSettings BearFeeder_180;
    BearFeederSettings WhiteBearFeeder_0;
    BearFeederSettings WhiteBearFeeder_1;
    BearFeederSettings WhiteBearFeeder_2;
    BearFeederSettings WhiteBearFeeder_3;
    BearFeederSettings WhiteBearFeeder_4;
    BearFeederSettings WhiteBearFeeder_5;
    BuildPlaceSettings BuildPlace;
    TotemSettings Water_totem;
    TotemSettings Fire_totem;
    TotemSettings Air_totem;
    TotemSettings Nature_totem;
    FerrySettings FerrySettings_30;
    FerrySettings FerrySettings_150;
    MetadataNative::FireSettings FireSettings;
    // Its row text is ChristmasTreeSettings, not its class name.
    DecorLight ChristmasTreeSettings;
    PontoonSettings PontoonSettings_30;
    PontoonSettings PontoonSettings_45;
    PontoonSettings PontoonSettings_60;
    PontoonSettings PontoonSettings_120;
    PontoonSettings PontoonSettings_135;
    PontoonSettings PontoonSettings_150;
    // The _r set repeats the six suffixes above with separate records.
    PontoonSettings PontoonSettings_30_r;
    PontoonSettings PontoonSettings_45_r;
    PontoonSettings PontoonSettings_60_r;
    PontoonSettings PontoonSettings_120_r;
    PontoonSettings PontoonSettings_135_r;
    PontoonSettings PontoonSettings_150_r;
};
} // namespace MetadataNative
