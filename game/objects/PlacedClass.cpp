/*
 * Maps an editor record to the class it creates and to the argument form that class's creator
 * takes. The record's type id is first looked up by binary search in a table sorted by id. Kinds
 * missing from the table go to a switch in which the record's variant picks the class. Class names
 * come from the same macro list that defines the PlacedClass enum, so the names and the enum
 * values stay in step.
 */
#include "game/objects/PlacedClass.h"

#include "game/types/Editor.h"

#include <algorithm>
#include <iterator>

namespace Game
{
namespace
{
// One table row: the kind's type id, which is the search key, the class it always makes, and what
// that class's creator is given.
struct PlainRow
{
    int32_t typeId;
    PlacedClass type;
    PlacedArgs args;
};

// The kinds whose class does not depend on the variant, in ascending order of type id.
constexpr PlainRow kPlainRows[] = {
    {2, PlacedClass::AnimationObject, PlacedArgs::ImagePath},
    {6, PlacedClass::Wave, PlacedArgs::EditorPlacement},
    {7, PlacedClass::Bridge, PlacedArgs::EditorPlacement},
    {9, PlacedClass::Tree, PlacedArgs::EditorPlacement},
    {10, PlacedClass::Bush, PlacedArgs::Screen},
    {11, PlacedClass::MainBuilding, PlacedArgs::EditorPlacement},
    {12, PlacedClass::Lily, PlacedArgs::Editor},
    {14, PlacedClass::BuildPlace, PlacedArgs::EditorPlacement},
    {18, PlacedClass::Nest, PlacedArgs::Screen},
    {19, PlacedClass::Fire, PlacedArgs::EditorPlacement},
    {20, PlacedClass::RoadPit, PlacedArgs::Editor},
    {21, PlacedClass::RoadPuddle, PlacedArgs::Nothing},
    {24, PlacedClass::EditParticlesObject, PlacedArgs::EditorPlacement},
    {25, PlacedClass::Geyser, PlacedArgs::Editor},
    {26, PlacedClass::ShuttleStation, PlacedArgs::EditorPlacement},
    {27, PlacedClass::DecorationObject, PlacedArgs::ScreenEditorPlacement},
    {28, PlacedClass::FishingNet, PlacedArgs::ScreenEditorPlacement},
    {29, PlacedClass::QuestChest, PlacedArgs::Editor},
    {30, PlacedClass::RoadThorns, PlacedArgs::Screen},
    {34, PlacedClass::QuestFlowers, PlacedArgs::Editor},
    {35, PlacedClass::HiddenPath, PlacedArgs::Editor},
    {36, PlacedClass::HiddenEntrance, PlacedArgs::Editor},
    {39, PlacedClass::Totem, PlacedArgs::EditorPlacement},
    {40, PlacedClass::Gate, PlacedArgs::Editor},
    {41, PlacedClass::TreasureChest, PlacedArgs::EditorPlacement},
    {42, PlacedClass::Waymark, PlacedArgs::Editor},
    {43, PlacedClass::Wisps, PlacedArgs::Nothing},
    {45, PlacedClass::TutorialZone, PlacedArgs::Placement},
    {46, PlacedClass::WheatField, PlacedArgs::Editor},
    {50, PlacedClass::DecorationNPC, PlacedArgs::EditorPlacement},
    {52, PlacedClass::BearObstacle, PlacedArgs::Editor},
    {56, PlacedClass::TimeArtefact, PlacedArgs::Editor},
    {58, PlacedClass::DecorationElk, PlacedArgs::Editor},
    {59, PlacedClass::DecorationGoose, PlacedArgs::Editor},
    {60, PlacedClass::DecorationHedgehog, PlacedArgs::Editor},
    {61, PlacedClass::DecorationButterfly, PlacedArgs::Editor},
    {62, PlacedClass::DecorationStoat, PlacedArgs::Editor},
    {63, PlacedClass::DecorationJumpingStoat, PlacedArgs::Editor},
    {64, PlacedClass::FishSpawnZone, PlacedArgs::Nothing},
    {65, PlacedClass::DecorationRabbit, PlacedArgs::Editor},
    {66, PlacedClass::DecorationFrog, PlacedArgs::Editor},
    {67, PlacedClass::DecorationEagleNest, PlacedArgs::Editor},
    {75, PlacedClass::MagicAcorn, PlacedArgs::Placement},
    {76, PlacedClass::ForestRestorator, PlacedArgs::Nothing},
    {77, PlacedClass::RoadIce, PlacedArgs::Nothing},
    {86, PlacedClass::RoadStone, PlacedArgs::Editor},
    {88, PlacedClass::Pontoon, PlacedArgs::Editor},
    {91, PlacedClass::RopeBridge, PlacedArgs::EditorPlacement},
    {94, PlacedClass::QuestCrateBox, PlacedArgs::Nothing},
    {95, PlacedClass::StonePillar, PlacedArgs::Editor},
    {96, PlacedClass::MapAttraction, PlacedArgs::Editor},
    {97, PlacedClass::BrokenBoat, PlacedArgs::Nothing},
    {98, PlacedClass::LevelCompletedWorkerZone, PlacedArgs::Nothing},
    {100, PlacedClass::Mushrooms, PlacedArgs::Nothing},
    {104, PlacedClass::SpiderObstacle, PlacedArgs::Editor},
    {105, PlacedClass::CaveDoor, PlacedArgs::Editor},
    {107, PlacedClass::RoomTop, PlacedArgs::Editor},
    {112, PlacedClass::StoneFall, PlacedArgs::EditorPlacement},
    {124, PlacedClass::DruidBearPlayground, PlacedArgs::EditorPlacement},
    {127, PlacedClass::Cole, PlacedArgs::Nothing},
    {134, PlacedClass::Ship, PlacedArgs::Placement},
    {135, PlacedClass::SnowMan, PlacedArgs::Nothing},
    {137, PlacedClass::RoadWeb, PlacedArgs::Editor},
    {139, PlacedClass::SuperSpider, PlacedArgs::Editor},
    {140, PlacedClass::SuperSpiderNest, PlacedArgs::Nothing},
    {141, PlacedClass::StaticNPC, PlacedArgs::Editor},
    {143, PlacedClass::ThatchedHut, PlacedArgs::EditorPlacement},
    {144, PlacedClass::Lian, PlacedArgs::Editor},
    {155, PlacedClass::Trader, PlacedArgs::EditorPlacement},
    {156, PlacedClass::BoatStation, PlacedArgs::Editor},
    {160, PlacedClass::Altar, PlacedArgs::EditorPlacement},
    {161, PlacedClass::Azteck, PlacedArgs::EditorPlacement},
    {162, PlacedClass::Diamond, PlacedArgs::Editor},
    {163, PlacedClass::InfoZone, PlacedArgs::Placement},
    {164, PlacedClass::Damb, PlacedArgs::Editor},
    {165, PlacedClass::DambWater, PlacedArgs::Nothing},
    {166, PlacedClass::TreeObstacle, PlacedArgs::Nothing},
    {167, PlacedClass::Hyiena, PlacedArgs::EditorPlacement},
    {169, PlacedClass::Wagon, PlacedArgs::Nothing},
    {170, PlacedClass::ElderHut, PlacedArgs::Nothing},
    {171, PlacedClass::Boiler, PlacedArgs::Nothing},
    {172, PlacedClass::ParsingShips, PlacedArgs::EditorPlacement},
    {173, PlacedClass::RandomGenerationNPC, PlacedArgs::Number},
    {175, PlacedClass::Big_Bridge, PlacedArgs::Nothing},
    {176, PlacedClass::RepairableBuilding, PlacedArgs::Editor},
    {177, PlacedClass::Canine, PlacedArgs::Editor},
    {178, PlacedClass::Leaf, PlacedArgs::EditorPlacement},
    {179, PlacedClass::ActiveShip, PlacedArgs::EditorPlacement},
    {180, PlacedClass::IceFloe, PlacedArgs::Editor},
    {181, PlacedClass::Mine, PlacedArgs::Editor},
    {182, PlacedClass::Goaf, PlacedArgs::Editor},
    {183, PlacedClass::Iceberg, PlacedArgs::Nothing},
    {184, PlacedClass::Gate2, PlacedArgs::Editor},
    {185, PlacedClass::YetiMapObject, PlacedArgs::EditorPlacement},
    {186, PlacedClass::YetiWaypoint, PlacedArgs::Nothing},
    {187, PlacedClass::YetiCaveObstacle, PlacedArgs::Nothing},
    {188, PlacedClass::YetiCave, PlacedArgs::Nothing},
    {189, PlacedClass::Almaz, PlacedArgs::EditorPlacement},
    {190, PlacedClass::TrolDruid, PlacedArgs::EditorPlacement},
    {191, PlacedClass::QueueHumans, PlacedArgs::EditorPlacement},
    {192, PlacedClass::Cocoon, PlacedArgs::EditorPlacement},
    {193, PlacedClass::TreasureBonusChest, PlacedArgs::EditorPlacement},
    {194, PlacedClass::Godsend, PlacedArgs::EditorPlacement},
    {195, PlacedClass::SliderObject, PlacedArgs::EditorPlacement},
    {197, PlacedClass::FishingBonus, PlacedArgs::ScreenEditorPlacement},
    {198, PlacedClass::DecorationPanda, PlacedArgs::EditorPlacement},
    {199, PlacedClass::DecorationPelican, PlacedArgs::EditorPlacement},
};

// Builds a result; number is meaningful only when args is PlacedArgs::Number, and it stays 0
// otherwise.
PlacedCreation Make(PlacedClass type, PlacedArgs args, int32_t number = 0)
{
    return PlacedCreation{type, args, number};
}

// The kinds whose class the variant picks; none for a variant their rows lack.
PlacedCreation ByVariant(int32_t typeId, int32_t variant)
{
    // Each case tests the variant in order, and the first match wins; a default-constructed result
    // has type None.
    switch (typeId)
    {
    case 8:
        // Only variant 41 makes an avalanche; every other variant, negative ones included, makes
        // RoadWoods.
        if (variant == 41)
            return Make(PlacedClass::Avalanche, PlacedArgs::Nothing);
        return Make(PlacedClass::RoadWoods, PlacedArgs::ScreenEditor);
    case 53:
        // The split is at 200: for example, variant 199 gives RoadSnow and variant 200 gives
        // SuperRoadSnow.
        if (variant >= 200)
            return Make(PlacedClass::SuperRoadSnow, PlacedArgs::Editor);
        return Make(PlacedClass::RoadSnow, PlacedArgs::Editor);
    case 138:
        if (variant == 1)
            return Make(PlacedClass::DecorationLizzard, PlacedArgs::Editor);
        if (variant == 2)
            return Make(PlacedClass::DecorationBeaver, PlacedArgs::Editor);
        // Variants other than 1 and 2, including 0, resolve to None.
        return {};
    case 157:
        if (variant == 1)
            return Make(PlacedClass::Head_Falls2, PlacedArgs::Nothing);
        return Make(PlacedClass::Head_Falls, PlacedArgs::Nothing);
    case 158:
        // Variants of 20 or more give the same class as type id 175 in the table.
        if (variant >= 20)
            return Make(PlacedClass::Big_Bridge, PlacedArgs::Nothing);
        return Make(PlacedClass::Fragment, PlacedArgs::Editor);
    case 159:
        if (variant == 0)
            return Make(PlacedClass::StatueWhole, PlacedArgs::Nothing);
        // Variants 1 to 4 are passed on as the part number, so variant 3 gives Statue_18lvl with
        // number 3; 5 or any negative variant gives None.
        if (variant >= 1 && variant <= 4)
            return Make(PlacedClass::Statue_18lvl, PlacedArgs::Number, variant);
        return {};
    case 168:
        if (variant == 0)
            return Make(PlacedClass::HyienaWayPoint, PlacedArgs::Nothing);
        // Only the exact values 0 and 1000 are recognised.
        if (variant == 1000)
            return Make(PlacedClass::DecorationComix, PlacedArgs::EditorPlacement);
        return {};
    case 174:
        // Variants 1 to 4 share one class and carry no number; 5 to 9 resolve to None.
        if (variant >= 1 && variant <= 4)
            return Make(PlacedClass::TrubesObstacles, PlacedArgs::EditorPlacement);
        // Variants 10 and 12 both make TreeOUT and differ only in the number, 0 and 1.
        if (variant == 10)
            return Make(PlacedClass::TreeOUT, PlacedArgs::Number, 0);
        if (variant == 11)
            return Make(PlacedClass::FieldObj, PlacedArgs::EditorPlacement);
        if (variant == 12)
            return Make(PlacedClass::TreeOUT, PlacedArgs::Number, 1);
        return {};
    default:
        return {};
    }
}

// Index 0 is an empty name for PlacedClass::None, the first enumerator, so each enum value can
// index its own name directly.
constexpr const char* kClassNames[] = {
    "",
#define VG_PLACED_NAME(Class) #Class,
    VG_PLACED_CLASSES(VG_PLACED_NAME)
#undef VG_PLACED_NAME
};
} // namespace

PlacedCreation ResolvePlacedRecord(const ObjectEditor* editor)
{
    // A null record resolves to None rather than being dereferenced.
    if (editor == nullptr)
        return {};
    const int32_t typeId = editor->GetTypeId();
    // lower_bound returns the first row whose id is not less than typeId, which is correct only
    // while kPlainRows stays in ascending id order; a row added out of order can make lookups
    // miss.
    const auto row = std::lower_bound(std::begin(kPlainRows), std::end(kPlainRows), typeId,
                                      [](const PlainRow& r, int32_t id) { return r.typeId < id; });
    // For an absent id the search lands on the next larger row: id 8 lands on the Tree row with id
    // 9, fails the equality test, and falls through to ByVariant.
    if (row != std::end(kPlainRows) && row->typeId == typeId)
    {
        // The row that uses PlacedArgs::Number in the table, id 173, passes the record's variant
        // as the number.
        if (row->args == PlacedArgs::Number)
            return Make(row->type, row->args, editor->variant);
        return Make(row->type, row->args);
    }
    // Ids missing from both the table and the switch come back as None.
    return ByVariant(typeId, editor->variant);
}

const char* PlacedClassName(PlacedClass type)
{
    const auto index = static_cast<size_t>(type);
    // Values outside the enum's range, and None itself, both give an empty string.
    return index < std::size(kClassNames) ? kClassNames[index] : "";
}
} // namespace Game
