/*
 * Builds the key tables for the small tuning records. Each Schema maps the key text found in the
 * data to one member and selects ResetFirst, so a read starts from the record's reset values. Most
 * members are Game::IntPoint offsets or positions. Loki33 and TotemSettings also hold lists whose
 * items are read through the item type's own schema: Loki33Point here, and LightSource from the
 * presentation records. Each table is a function-local static, built on first use and shared by
 * every later read.
 */
#include "game/metadata/OtherSettingsRecords.h"

namespace MetadataNative
{
const MetaSchema& StairSettings::Schema()
{
    // A key's text must match the data exactly. A member left out of a table has no key, so it is
    // never filled from data.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"SelectionOffset", &StairSettings::SelectionOffset},
                                   }};
    return schema;
}

const MetaSchema& Sheep::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FeedTime", &Sheep::FeedTime},
                                       {u"SilverTime", &Sheep::SilverTime},
                                       {u"JailBreakTime", &Sheep::JailBreakTime},
                                   }};
    return schema;
}

const MetaSchema& Ship::Schema()
{
    // WaveOffset is a point and WaveRotation is a single float, so these two keys take values of
    // different shapes in the data.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"WaveOffset", &Ship::WaveOffset},
                                       {u"WaveRotation", &Ship::WaveRotation},
                                   }};
    return schema;
}

const MetaSchema& HiddenSwordKey::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"ArrowOffset", &HiddenSwordKey::ArrowOffset},
                                   }};
    return schema;
}

const MetaSchema& Loki39::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"EscapePoint", &Loki39::EscapePoint},
                                   }};
    return schema;
}

// Loki33Point is the item record of Loki33's EscapePoints list, so these two keys are read once
// per list item, not on Loki33 itself.
const MetaSchema& Loki33Point::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Flip", &Loki33Point::Flip},
                                       {u"Point", &Loki33Point::Point},
                                   }};
    return schema;
}

// EscapePoints is a MetaList<Loki33Point>. Under ResetFirst it is emptied before the read, and
// each item gets Flip and Point from the Loki33Point table. ChestOffset is a plain point beside
// the list.
const MetaSchema& Loki33::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"EscapePoints", &Loki33::EscapePoints},
                                       {u"ChestOffset", &Loki33::ChestOffset},
                                   }};
    return schema;
}

const MetaSchema& Loki38::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"EscapePoint", &Loki38::EscapePoint},
                                       {u"LokiOffset", &Loki38::LokiOffset},
                                   }};
    return schema;
}

const MetaSchema& MagicRay::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"CurvePos", &MagicRay::CurvePos},
                                       {u"EndPos", &MagicRay::EndPos},
                                       {u"LightPos", &MagicRay::LightPos},
                                   }};
    return schema;
}

const MetaSchema& BearFeederSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"BearSeatOffset", &BearFeederSettings::BearSeatOffset},
                                       {u"BearEatOffset", &BearFeederSettings::BearEatOffset},
                                       {u"BearGrowlOffset", &BearFeederSettings::BearGrowlOffset},
                                   }};
    return schema;
}

// ArrowOffset is also a key of HiddenSwordKey. Keys are looked up per schema, so the same text in
// two tables fills two unrelated members.
const MetaSchema& BuildPlaceSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"ArrowOffset", &BuildPlaceSettings::ArrowOffset},
                                       {u"TableOffset", &BuildPlaceSettings::TableOffset},
                                   }};
    return schema;
}

// LightSources holds LightSource items, each reading an Animation and a MetaColor through their
// own tables. FirstPoint and SecondPoint are int32 values, unlike the IntPoint offsets beside
// them.
const MetaSchema& TotemSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"LightSources", &TotemSettings::LightSources},
                                       {u"LightPillarOffset", &TotemSettings::LightPillarOffset},
                                       {u"FirstPoint", &TotemSettings::FirstPoint},
                                       {u"SecondPoint", &TotemSettings::SecondPoint},
                                   }};
    return schema;
}

// Of the five keys, only Rotation is a float. The offsets come in forward and back pairs, one
// plain pair and one pair for the wave.
const MetaSchema& FerrySettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"OffsetForward", &FerrySettings::OffsetForward},
                                       {u"OffsetBack", &FerrySettings::OffsetBack},
                                       {u"Rotation", &FerrySettings::Rotation},
                                       {u"WaveOffsetForward", &FerrySettings::WaveOffsetForward},
                                       {u"WaveOffsetBack", &FerrySettings::WaveOffsetBack},
                                   }};
    return schema;
}

const MetaSchema& FireSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"SnowOffset", &FireSettings::SnowOffset},
                                   }};
    return schema;
}

// Offsets and links alternate: three offsets and two links. There is no third link in the record
// or the table, so none can come from data.
const MetaSchema& PontoonSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FirstOffset", &PontoonSettings::FirstOffset},
                                       {u"FirstLink", &PontoonSettings::FirstLink},
                                       {u"SecondOffset", &PontoonSettings::SecondOffset},
                                       {u"SecondLink", &PontoonSettings::SecondLink},
                                       {u"ThirdOffset", &PontoonSettings::ThirdOffset},
                                   }};
    return schema;
}
} // namespace MetadataNative
