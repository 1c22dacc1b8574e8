/*
 * Declares a tutorial tip record and the two enums whose text arrays turn names in the data into
 * stored int32 codes. A name's code is its position in the array, so each array must follow its
 * enumerator order. The tip keeps Type and Trigger as plain int32, and casting them to TipType or
 * TutorialTrigger gives the matching enumerator.
 */
#pragma once

#include "core/PoolString.h"
#include "game/metadata/MetaRecord.h"

#include <iterator>

namespace MetadataNative
{
// The kind of tutorial item made for a tip.
enum class TipType : int32_t
{
    Click_11_lvl_1,
    Click_11_lvl_2,
    Info,
    Click,
    ShopTab,
    ShopItem,
    Goals,
    Time,
    Demolition
};
// Nine texts for nine enumerators, in the same order: Info is at 2, as TipType::Info is, and
// Demolition is at 8.
inline constexpr const char16_t* kTipTypeTexts[] = {u"Click_11_lvl_1", u"Click_11_lvl_2", u"Info",
                                                    u"Click",          u"ShopTab",        u"ShopItem",
                                                    u"Goals",          u"Time",           u"Demolition"};

// What shows a tutorial tip. Shares its texts, not its codes, with the
// information-window triggers.
enum class TutorialTrigger : int32_t
{
    // None is code 0, the first text of kTutorialTriggerTexts.
    None,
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
    WaterG,
    WaterGE,
    WaterE,
    WaterL,
    WaterLE,
    WorkerFree,
    ObjectAvailable,
    ObjectHasResources,
    BuildingCanRepair,
    BuildingCanDemolish,
    BuildingCanUpgraded,
    BuildingCanCollect
};
// Each text sits at its enumerator's value: FoodGE at 2, SilverGE at 17, WaterLE at 25 and
// BuildingCanCollect at 32.
inline constexpr const char16_t* kTutorialTriggerTexts[] = {u"None",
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
                                                            u"WorkerFree",
                                                            u"ObjectAvailable",
                                                            u"ObjectHasResources",
                                                            u"BuildingCanRepair",
                                                            u"BuildingCanDemolish",
                                                            u"BuildingCanUpgraded",
                                                            u"BuildingCanCollect"};
// Checks only the count (33 texts for codes 0 to 32), not the order. If an enumerator is added
// after BuildingCanCollect but this line still names BuildingCanCollect, a missing text for the
// new enumerator will pass the check.
static_assert(std::size(kTutorialTriggerTexts) == size_t(TutorialTrigger::BuildingCanCollect) + 1);

// One tutorial tip. Tutorial items keep a copy of theirs: a copy is a new
// record (no parent, first revision) with the same values.
class TutorialTip : public MetaRecord<TutorialTip>
{
public:
    TutorialTip() { Construct(); }
    // Declared so that a copy runs Construct instead of the implicit member-by-member copy.
    TutorialTip(const TutorialTip& other);
    static const MetaSchema& Schema();

    // Every field of the other tip; the text by value.
    void CopyFrom(const TutorialTip& other);

    // Key of the tip's text among the translated texts.
    PoolString Text;
    // A TipType code.
    int32_t Type;
    int32_t ZoneID;
    float Delay;
    // A TutorialTrigger code.
    int32_t Trigger;
    int32_t TriggerValue;
    bool WaitObject;
    bool WaitClickable;
    bool IsImportant;
};
} // namespace MetadataNative
