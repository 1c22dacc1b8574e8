/*
 * Clears balance records back to their defaults and maps a cost-set number to one record's
 * matching fields. Row reaches a record through a five-entry table of the group arrays, so group 0
 * is group1 and group 4 is group5.
 */
#include "game/app/ObjectsInfo.h"

namespace Game
{
void ObjectInfo::ResetData()
{
    // Assigning a fresh row copies the data fields only; the own handle stays.
    const int32_t own = ownHandle;
    *this = ObjectInfo();
    ownHandle = own;
}

void ObjectsInfo::ResetData()
{
    for (ObjectInfo& row : group1)
        row.ResetData();
    for (ObjectInfo& row : group2)
        row.ResetData();
    for (ObjectInfo& row : group3)
        row.ResetData();
    for (ObjectInfo& row : group4)
        row.ResetData();
    for (ObjectInfo& row : group5)
        row.ResetData();
    // The column cache returns to 0 as well, so a later sheet that lacks a name reads column 0 for
    // it.
    for (int32_t& index : columnIndex)
        index = 0;
}

ObjectInfo& ObjectsInfo::Row(int32_t group, int32_t slot)
{
    ObjectInfo* const groups[5] = {group1, group2, group3, group4, group5};
    return groups[group][slot];
}
// Set 0 copies the build costs, 1 the demolition costs and time, 2 the collection costs and time,
// each in CostSet's field order with valid set; any other number gives the all-zero default with
// valid false. No profit field is in any set.
CostSet CostSetOf(const ObjectInfo& row, int32_t set)
{
    switch (set)
    {
    case 0:
        return {row.foodCost, row.woodCost, row.stoneCost, row.silverCost, row.waterCost, row.peopleCost, row.timeCost,
                true};
    case 1:
        return {row.demolitionFoodCost,   row.demolitionWoodCost,  row.demolitionStoneCost,
                row.demolitionSilverCost, row.demolitionWaterCost, row.demolitionPeopleCost,
                row.demolitionTime,       true};
    case 2:
        return {row.collectFood,   row.collectWood,   row.collectStone, row.collectSilver,
                row.collectWater, row.collectPeople, row.collectTime,  true};
    default:
        return {};
    }
}
} // namespace Game
