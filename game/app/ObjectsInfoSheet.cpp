/*
 * Fills the object balance records from the sheet "objects" of the settings spreadsheet. Two
 * tables drive it: kColumns ties each header name to an int or float member of ObjectInfo through
 * a member pointer, and kKeyBindings ties each row key to a fixed group and slot. ReadSheet first
 * caches where each known name sits in the header, then hands every row whose key matches a
 * binding to ReadRecord, which reads all 34 columns through that cache. The cache has to be built
 * before any record is read, since ReadRecord looks up no names itself.
 */
#include "game/app/ObjectsInfo.h"

#include "game/app/SheetCells.h"

#include <cstring>

namespace Game
{
namespace
{
// Used to find the sheet and put into each row's cell place for the cell readers.
constexpr const char* kObjectsSettingsFile = "data\\settings\\settings.ods";
constexpr const char* kObjectsSheetName = "objects";

// A column of the sheet and the field it fills, with the default of an empty cell.
struct Column
{
    const char* name;
    int32_t ObjectInfo::*intField;
    float ObjectInfo::*floatField;
    int32_t fallback;
};

// Most columns take 0; four pass their own: 1 for the three worker counts and -3 for
// available_on_level.
constexpr Column Int(const char* name, int32_t ObjectInfo::*field, int32_t fallback = 0)
{
    return {name, field, nullptr, fallback};
}

// A float column carries fallback 0, which ReadRecord never uses: it passes 0.0f for every float
// cell.
constexpr Column Float(const char* name, float ObjectInfo::*field)
{
    return {name, nullptr, field, 0};
}

// The spellings are the sheet's own.
const Column kColumns[ObjectsInfo::kColumnCount] = {
    Float("time_cost", &ObjectInfo::timeCost),
    Int("wood_cost", &ObjectInfo::woodCost),
    Int("stone_cost", &ObjectInfo::stoneCost),
    Int("silver_cost", &ObjectInfo::silverCost),
    Int("food_cost", &ObjectInfo::foodCost),
    Int("peopels_cost", &ObjectInfo::peopleCost, 1),
    Int("wood_profit", &ObjectInfo::woodProfit),
    Int("stone_profit", &ObjectInfo::stoneProfit),
    Int("silver_profit", &ObjectInfo::silverProfit),
    Int("food_profit", &ObjectInfo::foodProfit),
    Float("time collect cost", &ObjectInfo::collectTime),
    Int("peoples collect cost", &ObjectInfo::collectPeople, 1),
    Int("food collect cost", &ObjectInfo::collectFood),
    Int("wood collect cost", &ObjectInfo::collectWood),
    Int("stone collect cost", &ObjectInfo::collectStone),
    Int("silver collect cost", &ObjectInfo::collectSilver),
    Float("time_update", &ObjectInfo::updateTime),
    Float("demolition_time_cost", &ObjectInfo::demolitionTime),
    Int("demolition_wood_cost", &ObjectInfo::demolitionWoodCost),
    Int("demolition_stone_cost", &ObjectInfo::demolitionStoneCost),
    Int("demolition_silver_cost", &ObjectInfo::demolitionSilverCost),
    Int("demolition_food_cost", &ObjectInfo::demolitionFoodCost),
    Int("demolition_peopels_cost", &ObjectInfo::demolitionPeopleCost, 1),
    Int("demolition_wood_profit", &ObjectInfo::demolitionWoodProfit),
    Int("demolition_stone_profit", &ObjectInfo::demolitionStoneProfit),
    Int("demolition_silver_profit", &ObjectInfo::demolitionSilverProfit),
    Int("demolition_food_profit", &ObjectInfo::demolitionFoodProfit),
    Int("slots_number", &ObjectInfo::slots),
    Int("available_on_level", &ObjectInfo::availableFromLevel, -3),
    Int("water_cost", &ObjectInfo::waterCost),
    Int("water_collect_cost", &ObjectInfo::collectWater),
    Int("water_profit", &ObjectInfo::waterProfit),
    Int("demolition_water_cost", &ObjectInfo::demolitionWaterCost),
    Int("demolition_water_profit", &ObjectInfo::demolitionWaterProfit),
};
} // namespace

// An index outside 0 to 33, such as -1 or 34, gives an empty string rather than null.
const char* ObjectsInfo::ColumnName(int32_t index)
{
    return index >= 0 && index < kColumnCount ? kColumns[index].name : "";
}

// Keys are matched exactly, case and blanks included.
const ObjectsInfo::KeyBinding ObjectsInfo::kKeyBindings[] = {
    {"road_woods", 0, 0},
    {"road_woods_big", 0, 1},
    {"road_pit_big", 0, 2},
    {"road_pit", 0, 3},
    {"road_pit_small", 0, 4},
    {"road_puddle", 0, 5},
    {"road_thorns", 0, 6},
    {"tree", 0, 7},
    {"fire", 0, 8},
    {"bridge", 0, 9},
    {"long_bridge", 0, 10},
    {"stair", 0, 11},
    {"fence", 0, 12},
    {"big fence", 0, 13},
    {"shuttle_station", 0, 14},
    {"bush", 0, 15},
    {"nest", 0, 16},
    {"fishing_net", 0, 17},
    {"deck", 0, 18},
    {"main building", 0, 19},
    {"house1", 0, 20},
    {"house2", 0, 21},
    {"house3", 0, 22},
    {"house4", 0, 23},
    {"house5", 0, 24},
    {"house6", 0, 25},
    {"foodfactory1", 0, 26},
    {"woodfactory1", 0, 27},
    {"stonefactory1", 0, 28},
    {"foodfactory2", 0, 29},
    {"woodfactory2", 0, 30},
    {"stonefactory2", 0, 31},
    {"house1up2", 1, 0},
    {"house1up3", 1, 1},
    {"house2up2", 1, 2},
    {"house2up3", 1, 3},
    {"house3up2", 1, 4},
    {"house3up3", 1, 5},
    {"house4up2", 1, 6},
    {"house4up3", 1, 7},
    {"house5up2", 1, 8},
    {"house5up3", 1, 9},
    {"house6up2", 1, 10},
    {"house6up3", 1, 11},
    {"main building up2", 2, 0},
    {"main building up3", 2, 1},
    {"main building up4", 2, 2},
    {"main building up5", 2, 3},
    {"main building up6", 2, 4},
    {"quest_chest", 2, 5},
    {"quest flowers", 2, 10},
    {"druid hut", 2, 12},
    {"totem", 2, 13},
    {"tutorial end gate", 2, 14},
    {"treasure chest normal", 2, 15},
    {"waymark", 2, 16},
    {"wheat field", 2, 17},
    {"big statue fragment", 2, 19},
    {"statue fragment", 2, 20},
    {"Statue_1", 2, 22},
    {"Statue_2", 2, 23},
    {"Statue_3", 2, 24},
    {"bear", 2, 27},
    {"road snow small", 2, 28},
    {"road snow", 2, 29},
    {"road snow big", 2, 30},
    {"stone bridge", 2, 35},
    {"time artefact", 2, 36},
    {"stone bridge small", 2, 39},
    {"big fire", 2, 40},
    {"cave obstacle", 2, 42},
    {"magic acorn", 2, 45},
    {"forest restorator", 2, 46},
    {"road ice", 2, 47},
    {"road stone big", 2, 59},
    {"road stone", 2, 60},
    {"road stone small", 2, 61},
    {"pontoon", 2, 65},
    {"Damb", 2, 66},
    {"rope bridge", 2, 67},
    {"crate box", 2, 70},
    {"stone pillar", 2, 71},
    {"broken tower", 2, 72},
    {"spider obstacle", 2, 75},
    {"stone fall", 2, 79},
    {"cole place", 2, 83},
    {"sprout", 2, 84},
    {"cole", 2, 85},
    {"cole weed", 2, 86},
    {"ship stage0", 2, 89},
    {"ship stage1", 2, 90},
    {"ship place", 2, 91},
    {"snowman0", 2, 92},
    {"snowman1", 2, 93},
    {"snowman2", 2, 94},
    {"road web", 2, 99},
    {"super spider nest", 2, 100},
    {"big road web", 2, 101},
    {"evil shaman", 2, 102},
    {"good shaman", 2, 103},
    {"thatched hut", 2, 104},
    {"lian top", 2, 105},
    {"lian down", 2, 106},
    {"water factory", 3, 0},
    {"burning tree", 3, 1},
    {"simple npc", 3, 2},
    {"boat station", 3, 3},
    {"head falls", 3, 4},
    {"Altar", 3, 5},
    {"Statue_4", 3, 6},
    {"Azteck", 3, 7},
    {"Diamond", 3, 8},
    {"house1_fire", 3, 9},
    {"house1_charred", 3, 10},
    {"house2_fire", 3, 11},
    {"house2_charred", 3, 12},
    {"woodfactory1_fire", 3, 13},
    {"woodfactory1_charred", 3, 14},
    {"foodfactory1_fire", 3, 15},
    {"foodfactory1_charred", 3, 16},
    {"lian type 2", 3, 17},
    {"lian type 3", 3, 18},
    {"tree_obstacle", 3, 19},
    {"road stone big sands", 3, 20},
    {"road stone sands", 3, 21},
    {"road stone small sands", 3, 22},
    {"hyiena", 3, 23},
    {"building elder 1", 3, 24},
    {"building elder 2", 3, 25},
    {"wagon 1", 3, 26},
    {"wagon 2", 3, 27},
    {"wagon 3", 3, 28},
    {"wagon 4", 3, 29},
    {"foodfactory3", 3, 30},
    {"elder", 3, 31},
    {"trader", 3, 32},
    {"tixic plants", 3, 33},
    {"cool tree", 3, 34},
    {"Azteck_ill", 3, 35},
    {"Azteck2", 3, 36},
    {"boiler", 3, 37},
    {"parsing ship_1_1", 3, 38},
    {"parsing ship_1_2", 3, 39},
    {"parsing ship_1_3", 3, 40},
    {"parsing ship_2_1", 3, 41},
    {"parsing ship_2_2", 3, 42},
    {"parsing ship_2_3", 3, 43},
    {"parsing ship_3_1", 3, 44},
    {"parsing ship_3_2", 3, 45},
    {"parsing ship_3_3", 3, 46},
    {"parsing ship_4_1", 3, 47},
    {"parsing ship_4_2", 3, 48},
    {"parsing ship_4_3", 3, 49},
    {"parsing ship_5_1", 3, 50},
    {"parsing ship_5_2", 3, 51},
    {"parsing ship_5_3", 3, 52},
    {"child boy", 4, 0},
    {"earth_obstacle", 4, 1},
    {"watering_humans", 4, 2},
    {"masgic_stone", 4, 3},
    {"road_trol_stone", 4, 4},
    {"open_great_wall", 4, 5},
    {"little_fish", 4, 6},
    {"meddium_fish", 4, 7},
    {"big_mother_fack_fish", 4, 8},
    {"godsend_barall", 4, 9},
    {"cocoon_open_price", 4, 10},
    {"Diamond1", 4, 11},
    {"greeb_price", 4, 12},
    {"Diamond2", 4, 13},
    {"Diamond3", 4, 14},
    {"Diamond4", 4, 15},
    {"Diamond5", 4, 16},
    {"trol_druid", 4, 17},
    {"almaz", 4, 18},
    {"trol_fire_simbol", 4, 19},
    {"trol_fire", 4, 20},
    {"totem_1", 4, 21},
    {"mine", 4, 22},
    {"goaf_0", 4, 23},
    {"kill_trol", 4, 24},
    {"goaf_1", 4, 25},
    {"goaf_2", 4, 26},
    {"iceberg", 4, 27},
    {"stone_gate", 4, 28},
    {"stone_gate_insert_stones", 4, 29},
    {"big_snowdrift_0", 4, 30},
    {"big_snowdrift_1", 4, 31},
    {"big_snowdrift_2", 4, 32},
    {"map parsing ship", 4, 33},
    {"tamohawk", 4, 34},
    {"random generation point", 4, 35},
    {"Statue_18lvl_1_1", 4, 36},
    {"Statue_18lvl_1_2", 4, 37},
    {"Statue_18lvl_2_1", 4, 38},
    {"Statue_18lvl_2_2", 4, 39},
    {"Statue_18lvl_2_3", 4, 40},
    {"Fire Decor Burning", 4, 41},
    {"Fire Decor Charred", 4, 42},
    {"Altar 2", 4, 43},
    {"ship stage2", 4, 44},
    {"ship stage3", 4, 45},
    {"ship stage resource 0", 4, 46},
    {"ship stage resource 1", 4, 47},
    {"ship stage resource 2", 4, 48},
    {"ship end", 4, 49},
    {"Read_Beard", 4, 50},
    {"trash_1", 4, 51},
    {"trash_2", 4, 52},
    {"trash_3", 4, 53},
    {"obstacle_0", 4, 54},
    {"obstacle_1", 4, 55},
    {"obstacle_2", 4, 56},
    {"obstacle_3", 4, 57},
    {"sands obstacle", 4, 58},
    {"water factory", 4, 59},
    {"part of the trube", 4, 60},
    {"facture", 4, 61},
    {"obstacles lvl 23", 4, 62},
    {"trash field", 4, 63},
    {"field", 4, 64},
    {"big_bridge_1", 4, 65},
    {"big_bridge_2", 4, 66},
    {"big_bridge_3", 4, 67},
    {"ice_floe_1", 4, 68},
    {"ice_floe_2", 4, 69},
    {"canine_fire_bottom", 4, 70},
    {"canine_fire_top", 4, 71},
    {"ship_restore", 4, 72},
    {"repair_statue2_0", 4, 73},
    {"repair_statue2_1", 4, 74},
    {"brown_huiena", 4, 75},
    {"chine_haus_1", 4, 76},
    {"chine_haus_2", 4, 77},
    {"canine_top_1", 4, 78},
    {"canine_top_2", 4, 79},
    {"canine_bottom_1", 4, 80},
    {"canine_bottom_2", 4, 81},
    {"pitcher", 4, 83},
};
// Counted from the array's size, so adding or removing a binding needs no other edit. Slots no
// binding names, such as group 2 slots 6 to 9 or group 4 slot 82, are never filled from the sheet.
const int32_t ObjectsInfo::kKeyBindingCount = int32_t(sizeof(kKeyBindings) / sizeof(kKeyBindings[0]));

// A linear strcmp over the bindings that returns the first match; for "water factory", bound
// twice, that is group 3 slot 0, never group 4 slot 59, though ReadSheet fills both. The key is
// passed straight to strcmp, so it must not be null.
ObjectInfo* ObjectsInfo::FindRow(const char* key)
{
    for (int32_t b = 0; b < kKeyBindingCount; ++b)
        if (std::strcmp(key, kKeyBindings[b].key) == 0)
            return &Row(kKeyBindings[b].group, kKeyBindings[b].slot);
    return nullptr;
}

void ObjectsInfo::ReadSheet(const OdsDocument& document)
{
    // Without the sheet nothing changes, not even the column cache.
    const OdsTable* sheet = FindSettingsSheet(document, kObjectsSheetName, kObjectsSettingsFile);
    if (!sheet)
        return;
    // A name the header lacks keeps its index (0 after the reset); a repeated one ends at its later column.
    for (int32_t c = 0; c < sheet->columnNames.Count(); ++c)
    {
        // Each header name is tested against all 34 known names; a header column that matches none
        // is ignored.
        const PoolString& name = sheet->columnNames.At(c);
        for (int32_t k = 0; k < kColumnCount; ++k)
            if (PoolString::Equals(name, PoolString(kColumns[k].name)))
                columnIndex[k] = c;
    }
    // Every binding is tested for each row, not only until the first match, so one row can fill
    // two records.
    for (int32_t row = 0; row < sheet->rowNames.Count(); ++row)
    {
        const PoolString& key = sheet->RowNameAt(row);
        for (int32_t b = 0; b < kKeyBindingCount; ++b)
            if (PoolString::Equals(key, PoolString(kKeyBindings[b].key)))
                ReadRecord(*sheet, row, Row(kKeyBindings[b].group, kKeyBindings[b].slot));
    }
}

// Reads each cached column into its member, int or float as the column table says, then clears the
// one field no column feeds.
void ObjectsInfo::ReadRecord(const OdsTable& sheet, int32_t row, ObjectInfo& record) const
{
    const OdsTable::Row& cells = sheet.RowAt(row);
    // Names the file, sheet and row key of this row; it goes to every cell read together with the
    // column name.
    const SheetCellPlace place{kObjectsSettingsFile, kObjectsSheetName, sheet.RowNameAt(row)};
    for (int32_t k = 0; k < kColumnCount; ++k)
    {
        const Column& column = kColumns[k];
        if (column.intField)
            record.*column.intField = ReadIntCell(cells, columnIndex[k], column.fallback, place, column.name);
        else
            record.*column.floatField = ReadFloatCell(cells, columnIndex[k], 0.0f, place, column.name);
    }
    // spare has no column, so each fill clears it and a reread record keeps nothing from before.
    for (int32_t& word : record.spare)
        word = 0;
}
} // namespace Game
