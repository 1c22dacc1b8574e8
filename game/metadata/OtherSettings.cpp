/*
 * Field tables of the tuning records: two cranium records made of floats and float points, and
 * OtherSettings, which embeds one record per object variant. Each table is built once, on the
 * first call of its Schema. It then serves Construct, Read, Write and Reset alike, so changing a
 * row changes all four. No row supplies a default, so every value starts at its kind's zero. Rows
 * are listed in member order, which is also the order in which Write emits them.
 */
#include "game/metadata/OtherSettings.h"

namespace MetadataNative
{
// Constructing a CraniumSettings calls this through Construct. Because gMetadata is built before
// main, the first call happens during static initialization. The function-local static makes the
// table exist on that first use, whatever order files are initialized in.
const MetaSchema& CraniumSettings::Schema()
{
    // Seven rows for seven members. Read compares the row text exactly against the Name attribute
    // in the file, and Write puts the same text there. A member may therefore be renamed only if
    // its row text stays. The five float rows each write as one SimpleField. Shake and
    // PositionOffset, being FloatPoint, each write as a single Value of x, "; " and y.
    static const MetaSchema schema{
        MetaReadMode::ResetFirst,
        {
            {u"dealy_change_type_waterfall", &CraniumSettings::dealy_change_type_waterfall},
            {u"delay_visible_patches", &CraniumSettings::delay_visible_patches},
            {u"time_visible_patches", &CraniumSettings::time_visible_patches},
            {u"delay_moovive_jaw", &CraniumSettings::delay_moovive_jaw},
            {u"time_moovie_jaw", &CraniumSettings::time_moovie_jaw},
            {u"Shake", &CraniumSettings::Shake},
            {u"PositionOffset", &CraniumSettings::PositionOffset},
        }};
    return schema;
}

// Same pattern for the sand variant; its table holds thirty rows, one per member.
const MetaSchema& CraniumSandSettings::Schema()
{
    // Rows come in groups by suffix. _1, _2 and _3 each hold five floats and three points, and _4
    // holds only the three waterfall floats. del_sands, live_sands and pos_sands follow with no
    // suffix. A row pairs its text with whichever member it names, so a row aimed at the wrong
    // suffix reads and writes that member under the other name.
    static const MetaSchema schema{
        MetaReadMode::ResetFirst,
        {
            {u"dealy_change_type_waterfall_1", &CraniumSandSettings::dealy_change_type_waterfall_1},
            {u"live_change_type_waterfall1_1", &CraniumSandSettings::live_change_type_waterfall1_1},
            {u"live_change_type_waterfall2_1", &CraniumSandSettings::live_change_type_waterfall2_1},
            {u"delay_moovive_jaw_1", &CraniumSandSettings::delay_moovive_jaw_1},
            {u"time_moovie_jaw_1", &CraniumSandSettings::time_moovie_jaw_1},
            {u"Shake_1", &CraniumSandSettings::Shake_1},
            {u"Position_Start_Offset_1", &CraniumSandSettings::Position_Start_Offset_1},
            {u"Position_End_Offset_1", &CraniumSandSettings::Position_End_Offset_1},
            {u"dealy_change_type_waterfall_2", &CraniumSandSettings::dealy_change_type_waterfall_2},
            {u"live_change_type_waterfall1_2", &CraniumSandSettings::live_change_type_waterfall1_2},
            {u"live_change_type_waterfall2_2", &CraniumSandSettings::live_change_type_waterfall2_2},
            {u"delay_moovive_jaw_2", &CraniumSandSettings::delay_moovive_jaw_2},
            {u"time_moovie_jaw_2", &CraniumSandSettings::time_moovie_jaw_2},
            {u"Shake_2", &CraniumSandSettings::Shake_2},
            {u"Position_Start_Offset_2", &CraniumSandSettings::Position_Start_Offset_2},
            {u"Position_End_Offset_2", &CraniumSandSettings::Position_End_Offset_2},
            {u"dealy_change_type_waterfall_3", &CraniumSandSettings::dealy_change_type_waterfall_3},
            {u"live_change_type_waterfall1_3", &CraniumSandSettings::live_change_type_waterfall1_3},
            {u"live_change_type_waterfall2_3", &CraniumSandSettings::live_change_type_waterfall2_3},
            {u"delay_moovive_jaw_3", &CraniumSandSettings::delay_moovive_jaw_3},
            {u"time_moovie_jaw_3", &CraniumSandSettings::time_moovie_jaw_3},
            {u"Shake_3", &CraniumSandSettings::Shake_3},
            {u"Position_Start_Offset_3", &CraniumSandSettings::Position_Start_Offset_3},
            {u"Position_End_Offset_3", &CraniumSandSettings::Position_End_Offset_3},
            {u"dealy_change_type_waterfall_4", &CraniumSandSettings::dealy_change_type_waterfall_4},
            {u"live_change_type_waterfall1_4", &CraniumSandSettings::live_change_type_waterfall1_4},
            {u"live_change_type_waterfall2_4", &CraniumSandSettings::live_change_type_waterfall2_4},
            {u"del_sands", &CraniumSandSettings::del_sands},
            {u"live_sands", &CraniumSandSettings::live_sands},
            {u"pos_sands", &CraniumSandSettings::pos_sands},
        }};
    return schema;
}

// Table of the record that embeds the variants: 51 rows, one per member, every one of them an
// embedded record.
const MetaSchema& OtherSettings::Schema()
{
    // Each row writes as a Field element carrying the row name, with whatever the embedded
    // record's own table writes inside it. With ResetFirst, reading resets all 51 records first.
    // Variants of one class differ only by row text: the nine StairSettings, the twelve
    // PontoonSettings and the eleven BearFeederSettings. Each text must therefore name a distinct
    // member, or two elements would land in one record. The ChristmasTreeSettings row shows that
    // the text follows the file, not the member's class, which is DecorLight.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"CraniumSandSettings", &OtherSettings::CraniumSandSettings},
                                       {u"CraniumSettings", &OtherSettings::CraniumSettings},
                                       {u"StairSelectionOffset0", &OtherSettings::StairSelectionOffset0},
                                       {u"StairSelectionOffset30", &OtherSettings::StairSelectionOffset30},
                                       {u"StairSelectionOffset45", &OtherSettings::StairSelectionOffset45},
                                       {u"StairSelectionOffset60", &OtherSettings::StairSelectionOffset60},
                                       {u"StairSelectionOffset90", &OtherSettings::StairSelectionOffset90},
                                       {u"StairSelectionOffset120", &OtherSettings::StairSelectionOffset120},
                                       {u"StairSelectionOffset135", &OtherSettings::StairSelectionOffset135},
                                       {u"StairSelectionOffset150", &OtherSettings::StairSelectionOffset150},
                                       {u"StairSelectionOffset180", &OtherSettings::StairSelectionOffset180},
                                       {u"Sheep", &OtherSettings::Sheep},
                                       {u"Ship", &OtherSettings::Ship},
                                       {u"HiddenSwordKey", &OtherSettings::HiddenSwordKey},
                                       {u"Loki39", &OtherSettings::Loki39},
                                       {u"Loki33", &OtherSettings::Loki33},
                                       {u"Loki38", &OtherSettings::Loki38},
                                       {u"DruidRay", &OtherSettings::DruidRay},
                                       {u"LokRay", &OtherSettings::LokRay},
                                       {u"BearFeeder_30", &OtherSettings::BearFeeder_30},
                                       {u"BearFeeder_60", &OtherSettings::BearFeeder_60},
                                       {u"BearFeeder_120", &OtherSettings::BearFeeder_120},
                                       {u"BearFeeder_150", &OtherSettings::BearFeeder_150},
                                       {u"BearFeeder_180", &OtherSettings::BearFeeder_180},
                                       {u"WhiteBearFeeder_0", &OtherSettings::WhiteBearFeeder_0},
                                       {u"WhiteBearFeeder_1", &OtherSettings::WhiteBearFeeder_1},
                                       {u"WhiteBearFeeder_2", &OtherSettings::WhiteBearFeeder_2},
                                       {u"WhiteBearFeeder_3", &OtherSettings::WhiteBearFeeder_3},
                                       {u"WhiteBearFeeder_4", &OtherSettings::WhiteBearFeeder_4},
                                       {u"WhiteBearFeeder_5", &OtherSettings::WhiteBearFeeder_5},
                                       {u"BuildPlace", &OtherSettings::BuildPlace},
                                       {u"Water_totem", &OtherSettings::Water_totem},
                                       {u"Fire_totem", &OtherSettings::Fire_totem},
                                       {u"Air_totem", &OtherSettings::Air_totem},
                                       {u"Nature_totem", &OtherSettings::Nature_totem},
                                       {u"FerrySettings_30", &OtherSettings::FerrySettings_30},
                                       {u"FerrySettings_150", &OtherSettings::FerrySettings_150},
                                       {u"FireSettings", &OtherSettings::FireSettings},
                                       {u"ChristmasTreeSettings", &OtherSettings::ChristmasTreeSettings},
                                       {u"PontoonSettings_30", &OtherSettings::PontoonSettings_30},
                                       {u"PontoonSettings_45", &OtherSettings::PontoonSettings_45},
                                       {u"PontoonSettings_60", &OtherSettings::PontoonSettings_60},
                                       {u"PontoonSettings_120", &OtherSettings::PontoonSettings_120},
                                       {u"PontoonSettings_135", &OtherSettings::PontoonSettings_135},
                                       {u"PontoonSettings_150", &OtherSettings::PontoonSettings_150},
                                       {u"PontoonSettings_30_r", &OtherSettings::PontoonSettings_30_r},
                                       {u"PontoonSettings_45_r", &OtherSettings::PontoonSettings_45_r},
                                       {u"PontoonSettings_60_r", &OtherSettings::PontoonSettings_60_r},
                                       {u"PontoonSettings_120_r", &OtherSettings::PontoonSettings_120_r},
                                       {u"PontoonSettings_135_r", &OtherSettings::PontoonSettings_135_r},
                                       {u"PontoonSettings_150_r", &OtherSettings::PontoonSettings_150_r},
                                   }};
    return schema;
}
} // namespace MetadataNative
