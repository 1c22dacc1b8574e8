/*
 * Builds the read tables for the level's birds and fish records. Each Schema pairs a UTF-16 key
 * with the member it fills and sets the read mode, which is ResetFirst for both records.
 */
#include "game/metadata/OtherSettingsLevel.h"

namespace MetadataNative
{
const MetaSchema& BirdsSettings::Schema()
{
    // This table is built on the first call and returned by reference after that, so every
    // BirdsSettings read uses the same table. The seven bird flags are bools, Chance is a float
    // and Value is an int32.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Owl", &BirdsSettings::Owl},
                                       {u"Eagle", &BirdsSettings::Eagle},
                                       {u"OwlSE", &BirdsSettings::OwlSE},
                                       {u"WhiteOwlSE", &BirdsSettings::WhiteOwlSE},
                                       {u"Pelican", &BirdsSettings::Pelican},
                                       {u"Bat", &BirdsSettings::Bat},
                                       {u"BatSE", &BirdsSettings::BatSE},
                                       {u"Time", &BirdsSettings::Time},
                                       {u"Chance", &BirdsSettings::Chance},
                                       {u"Value", &BirdsSettings::Value},
                                   }};
    return schema;
}

const MetaSchema& FishSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Time", &FishSettings::Time},
                                       {u"Chance", &FishSettings::Chance},
                                   }};
    return schema;
}
} // namespace MetadataNative
