#pragma once

#include "core/Handle.h"
#include "engine/data/OdsDocument.h"

#include <cstdint>

namespace Game
{
// The balance row of one object kind: three cost sets and two profit sets, filled from the
// balance spreadsheet. Plain fields only.
class ObjectInfo : public __BaseClass__
{
public:
    ObjectInfo() = default;
    ObjectInfo(const ObjectInfo&) = default;
    ObjectInfo& operator=(const ObjectInfo&) = default;
    ~ObjectInfo() override = default;

    // Every data field 0, for the balance reader (the record itself stays intact).
    void ResetData();

    float timeCost = 0.0f;
    int32_t woodCost = 0;
    int32_t stoneCost = 0;
    int32_t silverCost = 0;
    int32_t foodCost = 0;
    int32_t peopleCost = 0;
    int32_t woodProfit = 0;
    int32_t stoneProfit = 0;
    int32_t silverProfit = 0;
    int32_t foodProfit = 0;
    float collectTime = 0.0f;
    int32_t collectPeople = 0;
    int32_t collectFood = 0;
    int32_t collectWood = 0;
    int32_t collectStone = 0;
    int32_t collectSilver = 0;
    float updateTime = 0.0f;
    float demolitionTime = 0.0f;
    int32_t demolitionWoodCost = 0;
    int32_t demolitionStoneCost = 0;
    int32_t demolitionSilverCost = 0;
    int32_t demolitionFoodCost = 0;
    int32_t demolitionPeopleCost = 0;
    int32_t demolitionWoodProfit = 0;
    int32_t demolitionStoneProfit = 0;
    int32_t demolitionSilverProfit = 0;
    int32_t demolitionFoodProfit = 0;
    int32_t spare[6] = {};
    int32_t slots = 0;
    int32_t availableFromLevel = 0;
    int32_t waterCost = 0;
    int32_t collectWater = 0;
    int32_t waterProfit = 0;
    int32_t demolitionWaterCost = 0;
    int32_t demolitionWaterProfit = 0;
};

// One cost set of a row: 0 the build costs, 1 the demolition, 2 the collection; its five amounts
// (food, wood, stone, silver, water), its workers and its time. Any other set is not valid.
struct CostSet
{
    int32_t food = 0;
    int32_t wood = 0;
    int32_t stone = 0;
    int32_t silver = 0;
    int32_t water = 0;
    int32_t workers = 0;
    float time = 0.0f;
    bool valid = false;
};
CostSet CostSetOf(const ObjectInfo& row, int32_t set);

// The balance rows of every object kind, at fixed places that never move: objects keep plain
// pointers to their row.
class ObjectsInfo : public __BaseClass__
{
public:
    static constexpr int32_t kGroupSizes[5] = {32, 12, 108, 53, 84};
    static constexpr int32_t kRowCount = 289;
    static constexpr int32_t kColumnCount = 34;

    // The sheet's column name of the index (0 to kColumnCount - 1), as the reader looks it up.
    static const char* ColumnName(int32_t index);

    ObjectsInfo() = default;
    ObjectsInfo(const ObjectsInfo&) = delete;
    ObjectsInfo& operator=(const ObjectsInfo&) = delete;
    ~ObjectsInfo() override = default;

    // Every row's data and every cached column index 0, for the balance reader.
    void ResetData();

    // Row `slot` of group `group` (0 to 4); no bounds test.
    ObjectInfo& Row(int32_t group, int32_t slot);
    // The row a key of the sheet fills, null for a key without one; matched exactly.
    ObjectInfo* FindRow(const char* key);

    // A row key of the sheet "objects" and the record it fills ("water factory" fills two).
    struct KeyBinding
    {
        const char* key;
        int8_t group;
        int16_t slot;
    };
    static const KeyBinding kKeyBindings[];
    static const int32_t kKeyBindingCount;

    // Fills the records from the document's sheet "objects": the header names the columns, each row
    // whose key is bound fills its records (a later row of the same key wins). Without the sheet every
    // record keeps what it had.
    void ReadSheet(const OdsDocument& document);
    // Fills the record from data row `row` of the sheet through the column cache.
    void ReadRecord(const OdsTable& sheet, int32_t row, ObjectInfo& record) const;

    ObjectInfo group1[32];
    ObjectInfo group2[12];
    ObjectInfo group3[108];
    ObjectInfo group4[53];
    ObjectInfo group5[84];
    // Index of each recognised column in the sheet's header.
    int32_t columnIndex[kColumnCount] = {};
};
} // namespace Game
