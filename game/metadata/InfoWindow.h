/*
 * Declares the triggers that can show an information window, their file texts in code order, and
 * the record that reads one window from a level's metadata. The record stores a trigger as its
 * code, so the enum and the text table must keep the same order. The static_assert below keeps
 * their lengths equal.
 */
#pragma once

#include "core/PoolString.h"
#include "game/metadata/MetaRecord.h"
#include "game/objects/IntPoint.h"

#include <iterator>

namespace MetadataNative
{
// What shows an information window. "Timer" exists only here, so the texts
// shared with the tutorial triggers have other codes.
enum class InfoWindowTrigger : int32_t
{
    None,
    Timer,
    // Each resource takes five codes with the suffixes G, GE, E, L and LE in that order, so Food
    // runs from 2 to 6 and Wood from 7 to 11.
    FoodG,
    FoodGE,
    FoodE,
    FoodL,
    FoodLE,
    WoodG,
    WoodGE,
    WoodE,
    WoodL,
    WoodLE,
    StoneG,
    StoneGE,
    StoneE,
    StoneL,
    StoneLE,
    SilverG,
    SilverGE,
    SilverE,
    SilverL,
    SilverLE,
    // Water is the fifth resource group, codes 22 to 26.
    WaterG,
    WaterGE,
    WaterE,
    WaterL,
    WaterLE,
    ObjectAvailable,
    // Must stay last, because the static_assert below measures the table against it.
    BuildingCanUpgraded
};
// Indexed by InfoWindowTrigger code: 29 texts for codes 0 to 28.
inline constexpr const char16_t* kInfoWindowTriggerTexts[] = {u"None",
                                                              u"Timer",
                                                              u"FoodG",
                                                              u"FoodGE",
                                                              u"FoodE",
                                                              u"FoodL",
                                                              u"FoodLE",
                                                              u"WoodG",
                                                              u"WoodGE",
                                                              u"WoodE",
                                                              u"WoodL",
                                                              u"WoodLE",
                                                              u"StoneG",
                                                              u"StoneGE",
                                                              u"StoneE",
                                                              u"StoneL",
                                                              u"StoneLE",
                                                              u"SilverG",
                                                              u"SilverGE",
                                                              u"SilverE",
                                                              u"SilverL",
                                                              u"SilverLE",
                                                              u"WaterG",
                                                              u"WaterGE",
                                                              u"WaterE",
                                                              u"WaterL",
                                                              u"WaterLE",
                                                              u"ObjectAvailable",
                                                              u"BuildingCanUpgraded"};
// Checks only the count, so swapping two texts would still compile and map a file's trigger to the
// wrong code.
static_assert(std::size(kInfoWindowTriggerTexts) == size_t(InfoWindowTrigger::BuildingCanUpgraded) + 1);

// One information window of a level.
class InfoWindowTip : public MetaRecord<InfoWindowTip>
{
public:
    // The constructor runs Construct, as every record here does, before any Read can fill the
    // fields.
    InfoWindowTip() { Construct(); }
    static const MetaSchema& Schema();

    // Key of the window's text among the translated texts.
    PoolString Text;
    Game::IntPoint Margin;
    PoolString Images;
    float Delay;
    // An InfoWindowTrigger code.
    int32_t Trigger;
    int32_t Value;
};
} // namespace MetadataNative
