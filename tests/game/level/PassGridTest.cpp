/*
 * Checks loading a pass grid from map files and the grid's cell access. Every load, whatever the
 * source size, yields 102 x 76 cells over the 1024 x 768 area, sampled or repeated from the source
 * and remapped by file version; a missing file gives an all-impassable grid, while cut files and
 * bad sizes throw 0. Further tests cover the resource slot a created grid registers, point-to-cell
 * clamping with out-of-range checks, and the pass-map table that shares grids by lower-cased name.
 */
#include "game/level/PassGrid.h"
#include "game/presentation/ResourceTables.h"

#include "testkit/EngineFolderFixture.h"
#include "testkit/MapFileWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{
class PassGridLoadTest : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        MemoryManager::ResetForTests();
        RegisterTerrainTypes();
    }
    void TearDown() override
    {
        MemoryManager::ResetForTests();
        EngineFolderTest::TearDown();
    }

    // Loads bytes written as data\x.map; the int thrown, or -1 when loading succeeded.
    int Load(PassGrid& grid, const std::string& bytes)
    {
        // The file is written as data/x.map and loaded through the backslash name.
        Put("data/x.map", bytes);
        // Called after each write so the load finds the new file.
        fileForgetListings();
        try
        {
            grid.Load(PoolString("data\\x.map"), 1024.0f, 768.0f);
        }
        catch (int e)
        {
            // Loading reports failure by throwing an int, which is returned unchanged.
            return e;
        }
        return -1;
    }
};

std::vector<uint8_t> Pattern(int32_t w, int32_t h)
{
    std::vector<uint8_t> bytes(size_t(w * h));
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c)
            bytes[size_t(r * w + c)] = uint8_t((r * 31 + c * 7) % 256);
    return bytes;
}

TEST_F(PassGridLoadTest, SamplesAndRemapsTheSourceCells)
{
    const std::vector<uint8_t> big = Pattern(204, 152);
    const std::vector<uint8_t> small = Pattern(51, 38);
    const std::vector<uint8_t> weights = {0, 30, 31, 60, 61};
    struct Case
    {
        const char* what;
        std::string file;
        std::function<int(int, int)> expected;
    };
    // Each expectation maps a target cell back to its source byte: doubling the index for 204 x
    // 152, halving it for 51 x 38, and x * 5 / 102 for a 5-wide source, so target column 101 reads
    // source column 4.
    const Case cases[] = {
        {"204 x 152 takes every second byte of every second row", maptest::MakeMapFile(2, 204, 152, big),
         [&](int x, int y) { return big[size_t(2 * y * 204 + 2 * x)]; }},
        {"51 x 38 repeats each byte in 2 x 2 cells", maptest::MakeMapFile(2, 51, 38, small),
         [&](int x, int y) { return small[size_t(y / 2 * 51 + x / 2)]; }},
        {"version 1 bytes 0, 30, 31, 60, 61 give 0, 3, 2, 2, 1", maptest::MakeMapFile(1, 5, 1, weights),
         [](int x, int) { return std::array<int, 5>{0, 3, 2, 2, 1}[size_t(x * 5 / 102)]; }},
        {"version 1 samples 204 x 152 before remapping", maptest::MakeMapFile(1, 204, 152, big),
         [&](int x, int y) {
             const int b = big[size_t(2 * y * 204 + 2 * x)];
             // Version 1 remap: 0 stays 0, 1 to 30 becomes 3, 31 to 60 becomes 2, anything higher
             // 1.
             return b == 0 ? 0 : b <= 30 ? 3 : b <= 60 ? 2 : 1;
         }},
        {"version 2 keeps the byte", maptest::MakeMapFile(2, 5, 1, {0, 30, 31, 200, 255}),
         [](int x, int) { return std::array<int, 5>{0, 30, 31, 200, 255}[size_t(x * 5 / 102)]; }},
        {"records: bit 0 set is 0, clear is 1", maptest::MakeRecordMapFile(2, 2, {1, 2, 0xFF, 0xFE}),
         [](int x, int y) { return std::array<int, 4>{0, 1, 0, 1}[size_t(y * 2 / 76 * 2 + x * 2 / 102)]; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PassGrid grid;
        ASSERT_EQ(Load(grid, c.file), -1);
        // 102 x 76 = 7752 cells for every source size.
        ASSERT_EQ(grid.CellCount(), 7752);
        EXPECT_EQ(grid.columns, 102);
        EXPECT_EQ(grid.rows, 76);
        EXPECT_FLOAT_EQ(grid.cellWidth, 1024.0f / 102);
        EXPECT_FLOAT_EQ(grid.cellHeight, 768.0f / 76);
        int wrong = 0;
        for (int y = 0; y < 76; ++y)
            for (int x = 0; x < 102; ++x)
            {
                const PassCell& cell = grid.CellAt(x, y);
                // Each cell also stores its own column and row.
                wrong += cell.terrain != c.expected(x, y) || cell.x != x || cell.y != y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PassGridLoadTest, MissingFileGivesAnImpassableGrid)
{
    PassGrid grid;
    // Called directly, not through the catching helper: a missing file does not throw.
    grid.Load(PoolString("data\\none.map"), 1024.0f, 768.0f);
    ASSERT_EQ(grid.CellCount(), 7752);
    int passable = 0;
    for (int i = 0; i < grid.CellCount(); ++i)
        passable += grid.IsPassable(grid.CellAtIndex(i).x, grid.CellAtIndex(i).y, nullptr);
    EXPECT_EQ(passable, 0);
    // Even without a file, cells carry their coordinates.
    EXPECT_EQ(grid.CellAt(101, 75).x, 101);
    EXPECT_EQ(grid.CellAt(101, 75).y, 75);
    Route route;
    // No cell is passable, so the search fails.
    EXPECT_FALSE(grid.FindPath({5, 5}, {500, 500}, nullptr, route, -1));
}

TEST_F(PassGridLoadTest, CutFilesAndBadSizesFailInsideTheirBuffer)
{
    const std::string files[] = {maptest::MakeMapFile(2, 6, 4, Pattern(6, 4)),
                                 maptest::MakeRecordMapFile(6, 4, Pattern(6, 4))};
    for (const std::string& whole : files)
    {
        {
            PassGrid grid;
            // The whole file loads, so the failures below come from the cut alone.
            ASSERT_EQ(Load(grid, whole), -1);
        }
        // Every prefix, down to the empty file, must throw 0.
        for (size_t cut = 0; cut < whole.size(); ++cut)
        {
            SCOPED_TRACE(cut);
            PassGrid grid;
            EXPECT_EQ(Load(grid, whole.substr(0, cut)), 0);
        }
    }
    // Zero, negative, huge and 4097-wide sizes, each written over the 6 x 4 byte pattern, must be
    // refused with 0 in both file layouts.
    const int32_t sizes[][2] = {{0, 4}, {6, 0}, {-1, 4}, {6, -1}, {1 << 30, 4}, {6, 1 << 30}, {4097, 1}};
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        PassGrid a;
        EXPECT_EQ(Load(a, maptest::MakeMapFile(2, s[0], s[1], Pattern(6, 4))), 0);
        PassGrid b;
        EXPECT_EQ(Load(b, maptest::MakeRecordMapFile(s[0], s[1], Pattern(6, 4))), 0);
    }
}

TEST_F(PassGridLoadTest, ABadFileLeavesNoSlotRegistered)
{
    Put("data/bad.map", "MAP");
    const int32_t live = gResourceTable->liveCount;
    // The failed Create registers no slot.
    EXPECT_THROW(PassGrid::Create(PoolString("data\\bad.map"), 1024.0f, 768.0f), int);
    EXPECT_EQ(gResourceTable->liveCount, live);
    // A missing file still creates a grid, which takes one slot pointing back at it.
    PassGrid* grid = PassGrid::Create(PoolString("data\\none.map"), 1024.0f, 768.0f);
    EXPECT_EQ(gResourceTable->liveCount, live + 1);
    EXPECT_EQ(gResourceTable->entries[grid->resourceSlot].record, grid);
    // Deleting the grid frees its slot.
    delete grid;
    EXPECT_EQ(gResourceTable->liveCount, live);
}

TEST(PassGridCells, PointsClampIntoTheGrid)
{
    PassGrid grid;
    // 102 x 76 cells over 1024 x 768, so a cell is about 10.04 by 10.1 pixels.
    grid.SetSize(102, 76, 1024.0f, 768.0f);
    // Pixel 10 is still in cell 0 and 11 in cell 1; points off either side clamp to cell 0 or to
    // the last cell (101, 75).
    const struct
    {
        Game::IntPoint point;
        Game::IntPoint cell;
    } cases[] = {{{0, 0}, {0, 0}},     {{10, 10}, {0, 0}},     {{11, 11}, {1, 1}},
                 {{-30, -1}, {0, 0}},  {{1023, 767}, {101, 75}}, {{5000, 5000}, {101, 75}}};
    for (const auto& c : cases)
    {
        const Game::IntPoint cell = grid.PointToCell(c.point);
        EXPECT_EQ(cell.x, c.cell.x) << c.point.x;
        EXPECT_EQ(cell.y, c.cell.y) << c.point.y;
    }
    // Index 7752 and row 76 are one past the end and throw int.
    EXPECT_THROW(grid.CellAtIndex(7752), int);
    EXPECT_THROW(grid.CellAt(0, 76), int);
    CellFlags shortFlags;
    shortFlags.Append(0);
    // This plain TEST has no fixture, so terrain types are registered here before IsPassable.
    RegisterTerrainTypes();
    grid.CellAt(1, 0).terrain = 1;
    // Cell (1, 0) has index 1, past the single flag byte, so the check throws.
    EXPECT_THROW(grid.IsPassable(1, 0, &shortFlags), int);
    // Without flags, terrain 1 is passable.
    EXPECT_TRUE(grid.IsPassable(1, 0, nullptr));
}
} // namespace

namespace
{
TEST_F(PassGridLoadTest, SharedByLowerCasedNameAndFreedWithTheLastReference)
{
    Put("data/a.map", maptest::MakeMapFile(2, 2, 2, {1, 1, 1, 1}));
    Put("data/bad.map", "MAP\x02");
    const int32_t live = gResourceTable->liveCount;
    {
        // Names differing only in case share one grid and one table entry.
        ResourceTableRef<PassGrid> a = GetPassMap(PoolString("Data\\A.map"));
        ResourceTableRef<PassGrid> b = GetPassMap(PoolString("data\\a.MAP"));
        EXPECT_EQ(a.Get(), b.Get());
        EXPECT_EQ(PassMapTable.Count(), 1);
        // Grids from the table cover a 1024-wide area.
        EXPECT_EQ(a->areaWidth, 1024.0f);
        // A 2 x 2 file of terrain 1 fills the whole 102 x 76 grid, up to the last cell.
        EXPECT_EQ(a->CellAt(101, 75).terrain, 1);
        // A bad file throws and adds nothing to the table or the slot count.
        EXPECT_THROW(GetPassMap(PoolString("data\\bad.map")), int);
        EXPECT_EQ(PassMapTable.Count(), 1);
        EXPECT_EQ(gResourceTable->liveCount, live + 1);
    }
    // With the references out of scope, clearing the table frees the one slot.
    ClearPassMapTable();
    EXPECT_EQ(gResourceTable->liveCount, live);
}
} // namespace
