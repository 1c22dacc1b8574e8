#include "game/app/ObjectsInfo.h"

#include "testkit/EngineFolderFixture.h"
#include "testkit/SpreadsheetWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Game::ObjectInfo;
using Game::ObjectsInfo;

namespace
{
using Texts = std::vector<std::string>;

// Every data field of a record, spare words included.
std::vector<float> Fields(const ObjectInfo& r)
{
    return {r.timeCost,
            float(r.woodCost),
            float(r.stoneCost),
            float(r.silverCost),
            float(r.foodCost),
            float(r.peopleCost),
            float(r.woodProfit),
            float(r.stoneProfit),
            float(r.silverProfit),
            float(r.foodProfit),
            r.collectTime,
            float(r.collectPeople),
            float(r.collectFood),
            float(r.collectWood),
            float(r.collectStone),
            float(r.collectSilver),
            r.updateTime,
            r.demolitionTime,
            float(r.demolitionWoodCost),
            float(r.demolitionStoneCost),
            float(r.demolitionSilverCost),
            float(r.demolitionFoodCost),
            float(r.demolitionPeopleCost),
            float(r.demolitionWoodProfit),
            float(r.demolitionStoneProfit),
            float(r.demolitionSilverProfit),
            float(r.demolitionFoodProfit),
            float(r.spare[0]),
            float(r.spare[1]),
            float(r.spare[2]),
            float(r.spare[3]),
            float(r.spare[4]),
            float(r.spare[5]),
            float(r.slots),
            float(r.availableFromLevel),
            float(r.waterCost),
            float(r.collectWater),
            float(r.waterProfit),
            float(r.demolitionWaterCost),
            float(r.demolitionWaterProfit)};
}

bool AllZero(const ObjectInfo& r)
{
    for (float f : Fields(r))
        if (f != 0.0f)
            return false;
    return true;
}

class ObjectsSheet : public EngineFolderTest
{
public:
    // Writes settings.ods with an "objects" sheet (header after the key column, rows of {key, cells})
    // and reads it into a table that was all zero; an empty header list writes no file at all.
    void Read(const Texts& header, const std::vector<Texts>& rows)
    {
        if (header.empty())
            std::filesystem::remove(program + "data/settings/settings.ods");
        else
        {
            std::vector<std::string> out;
            Texts head{"table_start"};
            head.insert(head.end(), header.begin(), header.end());
            out.push_back(testkit::OdsTextRow(head));
            for (const Texts& r : rows)
                out.push_back(testkit::OdsTextRow(r));
            Put("data/settings/settings.ods",
                testkit::OdsZip(testkit::OdsContent({testkit::OdsTable("objects", out)})));
        }
        fileForgetListings();
        OdsDocument document;
        document.Open(PoolString("data\\settings\\settings.ods"));
        info->ResetData();
        info->ReadSheet(document);
    }

    ObjectInfo& At(int32_t group, int32_t slot) { return info->Row(group, slot); }

    std::unique_ptr<ObjectsInfo> info = std::make_unique<ObjectsInfo>();
};

// Array and slot of the bound keys the cases read.
constexpr int32_t kFence[2] = {0, 12};
constexpr int32_t kBush[2] = {0, 15};
} // namespace

TEST_F(ObjectsSheet, ColumnsAndCells)
{
    using Check = std::function<void(ObjectsSheet&)>;
    struct Case
    {
        const char* what;
        Texts header;
        std::vector<Texts> rows;
        Check check;
    };
    const Case cases[] = {
        {"a repeated column ends at its later place",
         {"slots_number", "wood_cost", "x", "time_cost", "y", "wood_cost"},
         {{"bush", "2", "1", "", "2,5", "", "5"}},
         [](ObjectsSheet& t)
         {
             EXPECT_EQ(t.At(kBush[0], kBush[1]).woodCost, 5);
             EXPECT_EQ(t.At(kBush[0], kBush[1]).timeCost, 2.5f);
             EXPECT_EQ(t.At(kBush[0], kBush[1]).slots, 2);
         }},
        {"empty and blank cells give the column defaults",
         {"peopels_cost", "available_on_level", "time_cost", "demolition_peopels_cost",
          "peoples collect cost", "slots_number"},
         {{"bush", "", "", "", "  ", "\t", "3"}},
         [](ObjectsSheet& t)
         {
             const ObjectInfo& r = t.At(kBush[0], kBush[1]);
             EXPECT_EQ(r.peopleCost, 1);
             EXPECT_EQ(r.availableFromLevel, -3);
             EXPECT_EQ(r.timeCost, 0.0f);
             EXPECT_EQ(r.demolitionPeopleCost, 1);
             EXPECT_EQ(r.collectPeople, 1);
             EXPECT_EQ(r.slots, 3);
             EXPECT_EQ(r.woodCost, 0); // no "wood_cost" column: read from the first
         }},
        {"a missing column reads the first",
         {"wood_cost", "stone_cost"},
         {{"bush", "7", "8"}},
         [](ObjectsSheet& t) { EXPECT_EQ(t.At(kBush[0], kBush[1]).slots, 7); }},
        {"a later row of the same key replaces every field",
         {"wood_cost", "peopels_cost", "slots_number"},
         {{"fence", "4", "5", "6"}, {"fence", "", "", "9"}},
         [](ObjectsSheet& t)
         {
             const ObjectInfo& r = t.At(kFence[0], kFence[1]);
             EXPECT_EQ(r.woodCost, 0);
             EXPECT_EQ(r.peopleCost, 1);
             EXPECT_EQ(r.slots, 9);
         }},
        {"water factory fills both of its records",
         {"wood_cost", "water_profit", "time_update"},
         {{"water factory", "3", "4", "0.5"}},
         [](ObjectsSheet& t)
         {
             EXPECT_EQ(t.At(3, 0).waterProfit, 4);
             EXPECT_EQ(Fields(t.At(3, 0)), Fields(t.At(4, 59)));
         }},
        {"keys match exactly",
         {"wood_cost"},
         {{"Bush", "3"}, {"bushes", "4"}, {"bus", "5"}},
         [](ObjectsSheet& t)
         {
             for (int32_t g = 0; g < 5; ++g)
                 for (int32_t s = 0; s < ObjectsInfo::kGroupSizes[g]; ++s)
                     EXPECT_TRUE(AllZero(t.At(g, s))) << g << "/" << s;
         }},
        {"a cell that is no number keeps the default",
         {"wood_cost", "peopels_cost"},
         {{"bush", "12a", "3x"}},
         [](ObjectsSheet& t)
         {
             EXPECT_EQ(t.At(kBush[0], kBush[1]).woodCost, 0);
             EXPECT_EQ(t.At(kBush[0], kBush[1]).peopleCost, 1);
         }},
        {"a header without columns is no sheet",
         {""},
         {{"bush"}},
         [](ObjectsSheet& t) { EXPECT_TRUE(AllZero(t.At(kBush[0], kBush[1]))); }},
        {"without the file every field stays 0",
         {},
         {},
         [](ObjectsSheet& t)
         {
             EXPECT_TRUE(AllZero(t.At(kBush[0], kBush[1])));
             EXPECT_EQ(t.At(kBush[0], kBush[1]).peopleCost, 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A sheet with values in every field first, to show what the case's reading keeps.
        Read({"wood_cost"}, {{"bush", "99"}});
        Read(c.header, c.rows);
        c.check(*this);
    }
}

TEST_F(ObjectsSheet, ReadRecordsKeepSpareWordsAndUnboundSlotsZero)
{
    Texts header;
    for (const char* name : {"wood_cost", "time_cost", "slots_number", "demolition_water_profit"})
        header.push_back(name);
    std::vector<Texts> rows;
    for (int32_t b = 0; b < ObjectsInfo::kKeyBindingCount; ++b)
        rows.push_back({ObjectsInfo::kKeyBindings[b].key, "2", "1.5", "3", "4"});
    Read(header, rows);
    std::set<std::pair<int32_t, int32_t>> bound;
    for (int32_t b = 0; b < ObjectsInfo::kKeyBindingCount; ++b)
        bound.insert({ObjectsInfo::kKeyBindings[b].group, ObjectsInfo::kKeyBindings[b].slot});
    for (int32_t g = 0; g < 5; ++g)
    {
        for (int32_t s = 0; s < ObjectsInfo::kGroupSizes[g]; ++s)
        {
            const ObjectInfo& r = At(g, s);
            if (!bound.count({g, s}))
            {
                EXPECT_TRUE(AllZero(r)) << g << "/" << s;
                continue;
            }
            EXPECT_EQ(r.woodCost, 2);
            EXPECT_EQ(r.timeCost, 1.5f);
            EXPECT_EQ(r.demolitionWaterProfit, 4);
            // Columns the header lacks are read from the first.
            EXPECT_EQ(r.peopleCost, 2);
            for (int32_t word : r.spare)
                EXPECT_EQ(word, 0);
        }
    }
}

TEST(ObjectsInfo, KeyBindingTable)
{
    std::set<std::string> keys;
    std::set<std::pair<int32_t, int32_t>> slots;
    int32_t perGroup[5] = {};
    int32_t waterFactory = 0;
    for (int32_t b = 0; b < ObjectsInfo::kKeyBindingCount; ++b)
    {
        const ObjectsInfo::KeyBinding& k = ObjectsInfo::kKeyBindings[b];
        keys.insert(k.key);
        ASSERT_GE(k.group, 0);
        ASSERT_LT(k.group, 5);
        ASSERT_GE(k.slot, 0);
        ASSERT_LT(k.slot, ObjectsInfo::kGroupSizes[k.group]);
        EXPECT_TRUE(slots.insert({k.group, k.slot}).second) << k.key;
        ++perGroup[k.group];
        waterFactory += std::strcmp(k.key, "water factory") == 0;
    }
    EXPECT_EQ(keys.size(), 238u);
    EXPECT_EQ(waterFactory, 2);
    const int32_t expected[5] = {32, 12, 59, 53, 83};
    for (int32_t g = 0; g < 5; ++g)
        EXPECT_EQ(perGroup[g], expected[g]) << g;
    EXPECT_EQ(ObjectsInfo::kGroupSizes[0] + ObjectsInfo::kGroupSizes[1] + ObjectsInfo::kGroupSizes[2] +
                  ObjectsInfo::kGroupSizes[3] + ObjectsInfo::kGroupSizes[4],
              289);
}
