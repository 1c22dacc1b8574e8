/*
 * Defines the field tables of the level's bonus settings and of every record nested in them, each
 * built once on its first call. Level_Bonus_Settings is what the level embeds; it holds the queue,
 * the treasure ranges and the fishing bonus, and these in turn hold ranges, fish values and ring
 * counts. Only the two outer tables reset before reading. The inner tables read Plain and rely on
 * an outer reset having already restored their values.
 */
#include "game/metadata/LevelBonusSettings.h"

namespace MetadataNative
{
const MetaSchema& Level_Bonus_Limmit::Schema()
{
    // The bounds are read independently. A file giving only Max leaves Min at the value the
    // owner's reset restored, 0.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Min", &Level_Bonus_Limmit::Min},
                                       {u"Max", &Level_Bonus_Limmit::Max},
                                   }};
    return schema;
}

const MetaSchema& Level_Bonus_Queue_Humans::Schema()
{
    // The row name must be spelled "limmit" as in the file, because Find compares names exactly,
    // with no case folding.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"CountHumans", &Level_Bonus_Queue_Humans::CountHumans},
                                       {u"limmit", &Level_Bonus_Queue_Humans::limmit},
                                       {u"Speed", &Level_Bonus_Queue_Humans::Speed},
                                   }};
    return schema;
}

const MetaSchema& Level_Bonus_Treasure::Schema()
{
    // Each range is read only from a "Field" element. Any other element is skipped whole, and the
    // range keeps its reset value.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Level_Bonus_Limmit1", &Level_Bonus_Treasure::Level_Bonus_Limmit1},
                                       {u"Level_Bonus_Limmit2", &Level_Bonus_Treasure::Level_Bonus_Limmit2},
                                       {u"Level_Bonus_Limmit3", &Level_Bonus_Treasure::Level_Bonus_Limmit3},
                                   }};
    return schema;
}

const MetaSchema& Fish::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Min", &Fish::Min},
                                       {u"Med", &Fish::Med},
                                       {u"Max", &Fish::Max},
                                   }};
    return schema;
}

const MetaSchema& Bonus_Fishing_Setting::Schema()
{
    // Read inside Level_Bonus_Fishing, whose reset has already restored both ranges and the fish
    // values before this record's Read starts.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Diffuse", &Bonus_Fishing_Setting::Diffuse},
                                       {u"Delay", &Bonus_Fishing_Setting::Delay},
                                       {u"Fish", &Bonus_Fishing_Setting::Fish},
                                   }};
    return schema;
}

const MetaSchema& Fishing_Setting_Rings::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"CountRings1", &Fishing_Setting_Rings::CountRings1},
                                       {u"CountRings2", &Fishing_Setting_Rings::CountRings2},
                                       {u"CountRings3", &Fishing_Setting_Rings::CountRings3},
                                   }};
    return schema;
}

const MetaSchema& Level_Bonus_Fishing::Schema()
{
    // Read inside Level_Bonus_Settings, the fishing bonus is reset twice: once by its owner's
    // reset, and again here. The second reset makes a second fishing element within one settings
    // element replace the first rather than merge with it.
    static const MetaSchema schema{
        MetaReadMode::ResetFirst,
        {
            {u"Level_Bonus_Fishing1", &Level_Bonus_Fishing::Level_Bonus_Fishing1},
            {u"Level_Bonus_Fishing2", &Level_Bonus_Fishing::Level_Bonus_Fishing2},
            {u"Level_Bonus_Fishing3", &Level_Bonus_Fishing::Level_Bonus_Fishing3},
            {u"Fishing_Setting_Rings", &Level_Bonus_Fishing::Fishing_Setting_Rings},
        }};
    return schema;
}

const MetaSchema& Level_Bonus_Settings::Schema()
{
    // Example: a level file has two Level_Bonus_Settings elements, the first with DiamonFactor1
    // set to 5 and the second without it. DiamonFactor1 ends at 0, because the second Read resets
    // everything before its loop.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Level_Bonus", &Level_Bonus_Settings::Level_Bonus},
                                       {u"DiamonFactor1", &Level_Bonus_Settings::DiamonFactor1},
                                       {u"DiamonFactor2", &Level_Bonus_Settings::DiamonFactor2},
                                       {u"DiamonFactor3", &Level_Bonus_Settings::DiamonFactor3},
                                       {u"Queue_Humans", &Level_Bonus_Settings::Queue_Humans},
                                       {u"Level_Bonus_Treasure", &Level_Bonus_Settings::Level_Bonus_Treasure},
                                       {u"Level_Bonus_Fishing", &Level_Bonus_Settings::Level_Bonus_Fishing},
                                   }};
    return schema;
}
} // namespace MetadataNative
