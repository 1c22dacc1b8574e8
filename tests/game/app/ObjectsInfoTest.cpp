/*
 * Checks how Game::ObjectsInfo fills its five arrays of object records from the "objects" sheet of
 * settings.ods. The fixture writes a sheet into the engine folder, clears the table and reads the
 * sheet, and each case then looks at a few records reached by array and slot. The cases cover
 * which cell a column name reads, the defaults of empty or unreadable cells, repeated rows, near
 * keys and a missing file. A written-out list of every key with its array and slot then checks
 * that a full sheet lands in exactly the bound slots, and that the code's binding table matches
 * that list both ways.
 */
#include "game/app/ObjectsInfo.h"

#include "testkit/EngineFolderFixture.h"
#include "testkit/SpreadsheetWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>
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
    // Integer fields are widened to float so that one list can hold them all; the order is fixed,
    // so comparing two lists compares two records field by field, as the water factory case does.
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

// True only if every field, the spare words among them, equals 0; a record that no key reaches, or
// that no sheet filled, is expected to pass.
bool AllZero(const ObjectInfo& r)
{
    for (float f : Fields(r))
        if (f != 0.0f)
            return false;
    return true;
}

// Fixture whose Read may be called more than once on the same table, as each case of
// ColumnsAndCells does.
class ObjectsSheet : public EngineFolderTest
{
public:
    // Writes settings.ods with an "objects" sheet (header after the key column, rows of {key, cells})
    // and reads it into a table that was all zero; an empty header list writes no file at all.
    void Read(const Texts& header, const std::vector<Texts>& rows)
    {
        // Removing the file is how the case without a file is made; std::filesystem::remove does
        // nothing when no file is there.
        if (header.empty())
            std::filesystem::remove(program + "data/settings/settings.ods");
        else
        {
            std::vector<std::string> out;
            // The header row's first cell, "table_start", stands over the key column, so the names
            // line up with the cells after each row's key: with {"wood_cost"} and {"bush", "99"},
            // "99" sits under "wood_cost".
            Texts head{"table_start"};
            head.insert(head.end(), header.begin(), header.end());
            out.push_back(testkit::OdsTextRow(head));
            for (const Texts& r : rows)
                out.push_back(testkit::OdsTextRow(r));
            // The file is written with forward slashes under the program folder but opened below
            // with backslashes, the form the game uses for its file names.
            Put("data/settings/settings.ods",
                testkit::OdsZip(testkit::OdsContent({testkit::OdsTable("objects", out)})));
        }
        // Called after the file is written or removed and before the document is opened, the same
        // order UseTreeWithout keeps after it changes the program folder.
        fileForgetListings();
        OdsDocument document;
        document.Open(PoolString("data\\settings\\settings.ods"));
        // ResetData runs before every read, so nothing read earlier is kept. The defaults the
        // cases see, such as a people cost of 1 or a first level of -3, come from ReadSheet, since
        // without a file every field stays 0.
        info->ResetData();
        info->ReadSheet(document);
    }

    // Returns a reference into the table, so a check sees the latest Read; group runs from 0 to 4
    // and slot stays below that array's size.
    ObjectInfo& At(int32_t group, int32_t slot) { return info->Row(group, slot); }

    // One table for each fixture object, shared by every case of a test.
    std::unique_ptr<ObjectsInfo> info = std::make_unique<ObjectsInfo>();
};

// Array and slot of the bound keys the cases read.
constexpr int32_t kFence[2] = {0, 12};
// Both keys are in array 0, as kTable lists them.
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
    // Each case runs on a table that has just read a bush row with 99 wood; see the loop below.
    const Case cases[] = {
        {"a repeated column ends at its later place",
         {"slots_number", "wood_cost", "x", "time_cost", "y", "wood_cost"},
         {{"bush", "2", "1", "", "2,5", "", "5"}},
         [](ObjectsSheet& t)
         {
             // The later "wood_cost" column, holding "5", wins over the earlier one holding "1".
             EXPECT_EQ(t.At(kBush[0], kBush[1]).woodCost, 5);
             // The cell "2,5" reads as 2.5, so a comma is taken as the decimal mark.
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
             // An empty cell gives 1 for people costs and -3 for the first level, where a missing
             // file gives 0.
             EXPECT_EQ(r.peopleCost, 1);
             EXPECT_EQ(r.availableFromLevel, -3);
             EXPECT_EQ(r.timeCost, 0.0f);
             // The cells "  " and "\t" count as empty too.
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
             // The second fence row's empty wood cell gives 0, not the first row's 4: a later row
             // is not merged with an earlier one.
             EXPECT_EQ(r.woodCost, 0);
             EXPECT_EQ(r.peopleCost, 1);
             EXPECT_EQ(r.slots, 9);
         }},
        {"water factory fills both of its records",
         {"wood_cost", "water_profit", "time_update"},
         {{"water factory", "3", "4", "0.5"}},
         [](ObjectsSheet& t)
         {
             // Both records bound to "water factory", array 3 slot 0 and array 4 slot 59, get the
             // row's values.
             EXPECT_EQ(t.At(3, 0).waterProfit, 4);
             EXPECT_EQ(Fields(t.At(3, 0)), Fields(t.At(4, 59)));
         }},
        {"keys match exactly",
         {"wood_cost"},
         {{"Bush", "3"}, {"bushes", "4"}, {"bus", "5"}},
         [](ObjectsSheet& t)
         {
             // Every slot of all five arrays is checked, since a wrong match could land anywhere.
             // With "Bush", "bushes" and "bus" nothing is read, and the 99 from the first sheet is
             // gone too.
             for (int32_t g = 0; g < 5; ++g)
                 for (int32_t s = 0; s < ObjectsInfo::kGroupSizes[g]; ++s)
                     EXPECT_TRUE(AllZero(t.At(g, s))) << g << "/" << s;
         }},
        {"a cell that is no number keeps the default",
         {"wood_cost", "peopels_cost"},
         {{"bush", "12a", "3x"}},
         [](ObjectsSheet& t)
         {
             // "12a" and "3x" are not read as 12 and 3: a cell with anything after its number
             // keeps the column default.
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
             // AllZero already covers peopleCost; this line shows that the default of 1 comes only
             // with a sheet.
             EXPECT_TRUE(AllZero(t.At(kBush[0], kBush[1])));
             EXPECT_EQ(t.At(kBush[0], kBush[1]).peopleCost, 0);
         }},
    };
    for (const Case& c : cases)
    {
        // Failures carry the case's words, so a failing case can be told apart in the loop.
        SCOPED_TRACE(c.what);
        // A sheet with values in every field first, to show what the case's reading keeps.
        Read({"wood_cost"}, {{"bush", "99"}});
        // The case's own sheet, which must replace everything the first one left.
        Read(c.header, c.rows);
        c.check(*this);
    }
}

namespace
{
// Every row key with its array and slot, written out: arrays of 32, 12, 108, 53 and 84 records;
// "water factory" is bound twice.
struct Bound
{
int32_t group;
int32_t slot;
const char* key;
};
// The list has 239 entries for the 289 records of the five arrays. Because "water factory" is both
// 3/0 and 4/59, it holds 238 distinct keys, and 50 records are left without a key.
const Bound kTable[] = {
    {0, 0, "road_woods"}, {0, 1, "road_woods_big"}, {0, 2, "road_pit_big"}, {0, 3, "road_pit"},
    {0, 4, "road_pit_small"}, {0, 5, "road_puddle"}, {0, 6, "road_thorns"}, {0, 7, "tree"},
    {0, 8, "fire"}, {0, 9, "bridge"}, {0, 10, "long_bridge"}, {0, 11, "stair"},
    {0, 12, "fence"}, {0, 13, "big fence"}, {0, 14, "shuttle_station"}, {0, 15, "bush"},
    {0, 16, "nest"}, {0, 17, "fishing_net"}, {0, 18, "deck"}, {0, 19, "main building"},
    {0, 20, "house1"}, {0, 21, "house2"}, {0, 22, "house3"}, {0, 23, "house4"},
    {0, 24, "house5"}, {0, 25, "house6"}, {0, 26, "foodfactory1"}, {0, 27, "woodfactory1"},
    {0, 28, "stonefactory1"}, {0, 29, "foodfactory2"}, {0, 30, "woodfactory2"}, {0, 31, "stonefactory2"},
    {1, 0, "house1up2"}, {1, 1, "house1up3"}, {1, 2, "house2up2"}, {1, 3, "house2up3"},
    {1, 4, "house3up2"}, {1, 5, "house3up3"}, {1, 6, "house4up2"}, {1, 7, "house4up3"},
    {1, 8, "house5up2"}, {1, 9, "house5up3"}, {1, 10, "house6up2"}, {1, 11, "house6up3"},
    {2, 0, "main building up2"}, {2, 1, "main building up3"}, {2, 2, "main building up4"}, {2, 3, "main building up5"},
    {2, 4, "main building up6"}, {2, 5, "quest_chest"}, {2, 10, "quest flowers"}, {2, 12, "druid hut"},
    {2, 13, "totem"}, {2, 14, "tutorial end gate"}, {2, 15, "treasure chest normal"}, {2, 16, "waymark"},
    {2, 17, "wheat field"}, {2, 19, "big statue fragment"}, {2, 20, "statue fragment"}, {2, 22, "Statue_1"},
    {2, 23, "Statue_2"}, {2, 24, "Statue_3"}, {2, 27, "bear"}, {2, 28, "road snow small"},
    {2, 29, "road snow"}, {2, 30, "road snow big"}, {2, 35, "stone bridge"}, {2, 36, "time artefact"},
    {2, 39, "stone bridge small"}, {2, 40, "big fire"}, {2, 42, "cave obstacle"}, {2, 45, "magic acorn"},
    {2, 46, "forest restorator"}, {2, 47, "road ice"}, {2, 59, "road stone big"}, {2, 60, "road stone"},
    {2, 61, "road stone small"}, {2, 65, "pontoon"}, {2, 66, "Damb"}, {2, 67, "rope bridge"},
    {2, 70, "crate box"}, {2, 71, "stone pillar"}, {2, 72, "broken tower"}, {2, 75, "spider obstacle"},
    {2, 79, "stone fall"}, {2, 83, "cole place"}, {2, 84, "sprout"}, {2, 85, "cole"},
    {2, 86, "cole weed"}, {2, 89, "ship stage0"}, {2, 90, "ship stage1"}, {2, 91, "ship place"},
    {2, 92, "snowman0"}, {2, 93, "snowman1"}, {2, 94, "snowman2"}, {2, 99, "road web"},
    {2, 100, "super spider nest"}, {2, 101, "big road web"}, {2, 102, "evil shaman"}, {2, 103, "good shaman"},
    {2, 104, "thatched hut"}, {2, 105, "lian top"}, {2, 106, "lian down"}, {3, 0, "water factory"},
    {3, 1, "burning tree"}, {3, 2, "simple npc"}, {3, 3, "boat station"}, {3, 4, "head falls"},
    {3, 5, "Altar"}, {3, 6, "Statue_4"}, {3, 7, "Azteck"}, {3, 8, "Diamond"},
    {3, 9, "house1_fire"}, {3, 10, "house1_charred"}, {3, 11, "house2_fire"}, {3, 12, "house2_charred"},
    {3, 13, "woodfactory1_fire"}, {3, 14, "woodfactory1_charred"}, {3, 15, "foodfactory1_fire"}, {3, 16, "foodfactory1_charred"},
    {3, 17, "lian type 2"}, {3, 18, "lian type 3"}, {3, 19, "tree_obstacle"}, {3, 20, "road stone big sands"},
    {3, 21, "road stone sands"}, {3, 22, "road stone small sands"}, {3, 23, "hyiena"}, {3, 24, "building elder 1"},
    {3, 25, "building elder 2"}, {3, 26, "wagon 1"}, {3, 27, "wagon 2"}, {3, 28, "wagon 3"},
    {3, 29, "wagon 4"}, {3, 30, "foodfactory3"}, {3, 31, "elder"}, {3, 32, "trader"},
    {3, 33, "tixic plants"}, {3, 34, "cool tree"}, {3, 35, "Azteck_ill"}, {3, 36, "Azteck2"},
    {3, 37, "boiler"}, {3, 38, "parsing ship_1_1"}, {3, 39, "parsing ship_1_2"}, {3, 40, "parsing ship_1_3"},
    {3, 41, "parsing ship_2_1"}, {3, 42, "parsing ship_2_2"}, {3, 43, "parsing ship_2_3"}, {3, 44, "parsing ship_3_1"},
    {3, 45, "parsing ship_3_2"}, {3, 46, "parsing ship_3_3"}, {3, 47, "parsing ship_4_1"}, {3, 48, "parsing ship_4_2"},
    {3, 49, "parsing ship_4_3"}, {3, 50, "parsing ship_5_1"}, {3, 51, "parsing ship_5_2"}, {3, 52, "parsing ship_5_3"},
    {4, 0, "child boy"}, {4, 1, "earth_obstacle"}, {4, 2, "watering_humans"}, {4, 3, "masgic_stone"},
    {4, 4, "road_trol_stone"}, {4, 5, "open_great_wall"}, {4, 6, "little_fish"}, {4, 7, "meddium_fish"},
    {4, 8, "big_mother_fack_fish"}, {4, 9, "godsend_barall"}, {4, 10, "cocoon_open_price"}, {4, 11, "Diamond1"},
    {4, 12, "greeb_price"}, {4, 13, "Diamond2"}, {4, 14, "Diamond3"}, {4, 15, "Diamond4"},
    {4, 16, "Diamond5"}, {4, 17, "trol_druid"}, {4, 18, "almaz"}, {4, 19, "trol_fire_simbol"},
    {4, 20, "trol_fire"}, {4, 21, "totem_1"}, {4, 22, "mine"}, {4, 23, "goaf_0"},
    {4, 24, "kill_trol"}, {4, 25, "goaf_1"}, {4, 26, "goaf_2"}, {4, 27, "iceberg"},
    {4, 28, "stone_gate"}, {4, 29, "stone_gate_insert_stones"}, {4, 30, "big_snowdrift_0"}, {4, 31, "big_snowdrift_1"},
    {4, 32, "big_snowdrift_2"}, {4, 33, "map parsing ship"}, {4, 34, "tamohawk"}, {4, 35, "random generation point"},
    {4, 36, "Statue_18lvl_1_1"}, {4, 37, "Statue_18lvl_1_2"}, {4, 38, "Statue_18lvl_2_1"}, {4, 39, "Statue_18lvl_2_2"},
    {4, 40, "Statue_18lvl_2_3"}, {4, 41, "Fire Decor Burning"}, {4, 42, "Fire Decor Charred"}, {4, 43, "Altar 2"},
    {4, 44, "ship stage2"}, {4, 45, "ship stage3"}, {4, 46, "ship stage resource 0"}, {4, 47, "ship stage resource 1"},
    {4, 48, "ship stage resource 2"}, {4, 49, "ship end"}, {4, 50, "Read_Beard"}, {4, 51, "trash_1"},
    {4, 52, "trash_2"}, {4, 53, "trash_3"}, {4, 54, "obstacle_0"}, {4, 55, "obstacle_1"},
    {4, 56, "obstacle_2"}, {4, 57, "obstacle_3"}, {4, 58, "sands obstacle"}, {4, 59, "water factory"},
    {4, 60, "part of the trube"}, {4, 61, "facture"}, {4, 62, "obstacles lvl 23"}, {4, 63, "trash field"},
    {4, 64, "field"}, {4, 65, "big_bridge_1"}, {4, 66, "big_bridge_2"}, {4, 67, "big_bridge_3"},
    {4, 68, "ice_floe_1"}, {4, 69, "ice_floe_2"}, {4, 70, "canine_fire_bottom"}, {4, 71, "canine_fire_top"},
    {4, 72, "ship_restore"}, {4, 73, "repair_statue2_0"}, {4, 74, "repair_statue2_1"}, {4, 75, "brown_huiena"},
    {4, 76, "chine_haus_1"}, {4, 77, "chine_haus_2"}, {4, 78, "canine_top_1"}, {4, 79, "canine_top_2"},
    {4, 80, "canine_bottom_1"}, {4, 81, "canine_bottom_2"}, {4, 83, "pitcher"},
};
} // namespace

// Each key row gives 2 wood, 1.5 time, 3 slots and 4 demolition water profit. Both water factory
// rows are alike, so every bound record should show those values.
TEST_F(ObjectsSheet, ReadRecordsKeepSpareWordsAndUnboundSlotsZero)
{
    Texts header;
    for (const char* name : {"wood_cost", "time_cost", "slots_number", "demolition_water_profit"})
        header.push_back(name);
    std::vector<Texts> rows;
    // Every row carries the same cells, so any bound slot can be checked against the same numbers.
    for (const Bound& b : kTable)
        rows.push_back({b.key, "2", "1.5", "3", "4"});
    Read(header, rows);
    // The slots no key names, written out: array 3 (group 2) and the one of array 5 (group 4).
    std::set<std::pair<int32_t, int32_t>> unbound;
    // The ranges include both ends and cover 49 slots of array 3.
    for (const auto& [from, to] : std::vector<std::pair<int32_t, int32_t>>{
             {6, 9}, {11, 11}, {18, 18}, {21, 21}, {25, 26}, {31, 34}, {37, 38}, {41, 41}, {43, 44}, {48, 58},
             {62, 64}, {68, 69}, {73, 74}, {76, 78}, {80, 82}, {87, 88}, {95, 98}, {107, 107}})
        for (int32_t s = from; s <= to; ++s)
            unbound.insert({2, s});
    unbound.insert({4, 82});
    // The 49 slots of array 3 plus slot 82 of array 5 make 50, which is 289 records less the 239
    // entries of kTable.
    EXPECT_EQ(unbound.size(), 50u);
    // The sizes are written out rather than read from kGroupSizes; KeyBindingTable checks that the
    // two agree.
    const int32_t sizes[5] = {32, 12, 108, 53, 84};
    for (int32_t g = 0; g < 5; ++g)
    {
        for (int32_t s = 0; s < sizes[g]; ++s)
        {
            const ObjectInfo& r = At(g, s);
            // An unbound slot must stay zero in every field, which shows the read wrote nothing
            // there.
            if (unbound.count({g, s}))
            {
                EXPECT_TRUE(AllZero(r)) << g << "/" << s;
                continue;
            }
            EXPECT_EQ(r.woodCost, 2) << g << "/" << s;
            EXPECT_EQ(r.timeCost, 1.5f) << g << "/" << s;
            EXPECT_EQ(r.demolitionWaterProfit, 4) << g << "/" << s;
            // Columns the header lacks are read from the first.
            EXPECT_EQ(r.peopleCost, 2) << g << "/" << s;
            // A read never sets the spare words, even when every key is present.
            for (int32_t word : r.spare)
                EXPECT_EQ(word, 0);
        }
    }
}

// Compares the binding table in ObjectsInfo with kTable as sets of (array, slot, key) in both
// directions, and checks that each binding names a slot inside its array.
TEST(ObjectsInfo, KeyBindingTable)
{
    using Entry = std::tuple<int32_t, int32_t, std::string>;
    std::set<Entry> written;
    for (const Bound& b : kTable)
        written.insert({b.group, b.slot, b.key});
    std::set<Entry> bound;
    std::set<std::pair<int32_t, int32_t>> slots;
    for (int32_t b = 0; b < ObjectsInfo::kKeyBindingCount; ++b)
    {
        const ObjectsInfo::KeyBinding& k = ObjectsInfo::kKeyBindings[b];
        // The group is asserted to be in range before its size is looked up in kGroupSizes below,
        // so a bad group stops the test instead of indexing past the sizes.
        ASSERT_GE(k.group, 0);
        ASSERT_LT(k.group, 5);
        ASSERT_GE(k.slot, 0);
        ASSERT_LT(k.slot, ObjectsInfo::kGroupSizes[k.group]);
        // No two bindings may share a record; the two water factory bindings pass because their
        // slots differ.
        EXPECT_TRUE(slots.insert({k.group, k.slot}).second) << k.key;
        bound.insert({k.group, k.slot, k.key});
    }
    // Sets drop repeats, so the counts are compared as well: 239 bindings, one for each kTable
    // entry.
    EXPECT_EQ(int32_t(std::size(kTable)), ObjectsInfo::kKeyBindingCount);
    // Each written entry must be bound; the loop after this one checks the other direction, so
    // together they leave no entry on only one side.
    for (const Entry& e : written)
        EXPECT_TRUE(bound.count(e)) << "missing " << std::get<0>(e) << "/" << std::get<1>(e) << " " << std::get<2>(e);
    for (const Entry& e : bound)
        EXPECT_TRUE(written.count(e)) << "extra " << std::get<0>(e) << "/" << std::get<1>(e) << " " << std::get<2>(e);
    // The same sizes the read test walks, here held against the code's own table.
    const int32_t sizes[5] = {32, 12, 108, 53, 84};
    for (int32_t g = 0; g < 5; ++g)
        EXPECT_EQ(ObjectsInfo::kGroupSizes[g], sizes[g]) << g;
}
