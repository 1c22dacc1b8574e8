#include "engine/texture/AtlasSlotMap.h"

#include <gtest/gtest.h>

TEST(AtlasSlotMap, FindsTheFirstFreeCellAlignedPlaceScanningRows)
{
    gTextureSlotMap map;
    map.Create(512, 512);
    EXPECT_EQ(64 * 64, map.GetFreeCount());

    // 102 x 52 pixels need 13 x 7 cells.
    grRect r{0, 0, 102, 52};
    ASSERT_TRUE(map.Find(r));
    EXPECT_EQ(0, r.x0);
    EXPECT_EQ(0, r.y0);
    map.Occupy(r);
    EXPECT_EQ(64 * 64 - 13 * 7, map.GetFreeCount());

    grRect next{0, 0, 102, 52};
    ASSERT_TRUE(map.Find(next));
    EXPECT_EQ(104, next.x0);
    EXPECT_EQ(0, next.y0);
    EXPECT_EQ(206, next.x1);

    // A rectangle too wide for what is left of the first rows goes below them.
    grRect wide{0, 0, 512 - 8, 8};
    ASSERT_TRUE(map.Find(wide));
    EXPECT_EQ(0, wide.x0);
    EXPECT_EQ(56, wide.y0);

    grRect tooBig{0, 0, 520, 8};
    EXPECT_FALSE(map.Find(tooBig));
}

TEST(AtlasSlotMap, FreeCountStaysExactWhenCellsAreFreedOrTakenTwice)
{
    gTextureSlotMap map;
    map.Create(64, 64);
    grRect r{8, 8, 24, 17}; // 2 x 2 cells from (1, 1)
    map.Occupy(r);
    map.Occupy(r);
    EXPECT_EQ(64 - 4, map.GetFreeCount());
    EXPECT_FALSE(map.IsFree({1, 1, 2, 2}));
    EXPECT_TRUE(map.IsFree({0, 0, 8, 1}));
    map.Free(r);
    map.Free(r);
    EXPECT_EQ(64, map.GetFreeCount());

    // A full page is rejected by its count before any scan.
    map.Occupy({0, 0, 64, 64});
    EXPECT_EQ(0, map.GetFreeCount());
    grRect one{0, 0, 1, 1};
    EXPECT_FALSE(map.Find(one));

    gTextureSlotMap none;
    EXPECT_FALSE(none.Find(one));
    none.Occupy(one);
    EXPECT_EQ(0, none.GetFreeCount());
}

#include "testkit/AtlasReference.h"

#include <cstdint>
#include <vector>

// Thousands of random rectangles taken and given back, on pages of several widths: at every step
// the search finds exactly the place the plain cell-by-cell scan finds.
TEST(AtlasSlotMap, SearchAgreesWithThePlainScanThroughTakesAndFrees)
{
    uint32_t seed = 12345;
    auto next = [&](int n)
    {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    for (int size : {512, 256, 200, 1024})
    {
        gTextureSlotMap map;
        map.Create(size, size);
        std::vector<grRect> taken;
        int placed = 0, refused = 0;
        for (int step = 0; step < 3000; ++step)
        {
            if (!taken.empty() && next(4) == 0)
            {
                size_t k = size_t(next(int(taken.size())));
                map.Free(taken[k]);
                taken.erase(taken.begin() + long(k));
                continue;
            }
            // Mostly small, now and then wide, tall or page-sized.
            int w = next(6) == 0 ? next(size + 16) + 1 : next(90) + 1;
            int h = next(6) == 0 ? next(size + 16) + 1 : next(90) + 1;
            grRect fast{0, 0, w, h}, plain{0, 0, w, h};
            bool a = map.Find(fast);
            bool b = atlasref::PlainFind(map, plain);
            ASSERT_EQ(a, b) << size << " step " << step << " " << w << "x" << h;
            if (!a)
            {
                ++refused;
                continue;
            }
            ASSERT_EQ(fast.x0, plain.x0) << size << " step " << step;
            ASSERT_EQ(fast.y0, plain.y0) << size << " step " << step;
            ASSERT_EQ(fast.x1, plain.x1);
            ASSERT_EQ(fast.y1, plain.y1);
            map.Occupy(fast);
            taken.push_back(fast);
            ++placed;
        }
        EXPECT_GT(placed, 100) << size;
        EXPECT_GT(refused, 100) << size; // full pages were met too
    }
}
