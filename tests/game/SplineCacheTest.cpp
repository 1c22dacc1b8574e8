/*
 * Tests that SplineCache returns the same spline handle for a list position until the list's
 * revision changes. When only a record's point revision moves, that spline refreshes its points
 * and closed flag in place. Once the list revision moves, the cache builds new splines. The memory
 * manager is reset before and after each test, so live counts start from a known state.
 */
#include "game/presentation/SplineCache.h"

#include <gtest/gtest.h>

namespace
{
class SplineCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }

    // A list of splines with `points` points each, at (i, 10 * i).
    static void Fill(MetadataNative::MetaList<MetadataNative::Spline>& list, int splines, int points)
    {
        for (int s = 0; s < splines; ++s)
        {
            auto* record = new MetadataNative::Spline();
            record->parent = &list;
            for (int i = 0; i < points; ++i)
                record->Points.Append(new MetadataNative::MetaSimpleListItem<Game::IntPoint>{{i, 10 * i}});
            list.Append(record);
        }
    }
};

TEST_F(SplineCacheTest, SameSplineUntilTheListChanges)
{
    MetadataNative::MetaList<MetadataNative::Spline> list;
    Fill(list, 2, 3);
    SplineCache cache;
    const int32_t liveBefore = gMemoryManager->liveCount;

    Handle<Game::Spline> a = cache.Get(list, 1);
    EXPECT_EQ(cache.Get(list, 1).Slot(), a.Slot());
    EXPECT_EQ(a->Source(), list.ItemAt(1));
    ASSERT_EQ(a->Points().Count(), 3);
    EXPECT_EQ(a->Points().At(2).y, 20);
    EXPECT_EQ(cache.items.At(0).Slot(), 0);
    // Exactly one new live object after two Gets, so the second Get reused the cached spline
    // instead of allocating another.
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 1);

    // The record changes: the same spline rebuilds its points.
    MetadataNative::Spline* record = list.ItemAt(1);
    record->Points.Clear();
    record->Points.Append(new MetadataNative::MetaSimpleListItem<Game::IntPoint>{{7, 8}});
    record->Closed = true;
    // Raising the points' revision to 2 signals the record change while the list revision stays
    // put, so the cache keeps the slot and refreshes its contents.
    record->Points.revision = 2;
    Handle<Game::Spline> same = cache.Get(list, 1);
    EXPECT_EQ(same.Slot(), a.Slot());
    ASSERT_EQ(a->Points().Count(), 1);
    EXPECT_EQ(a->Points().At(0).x, 7);
    EXPECT_TRUE(a->Closed());

    // The list changes: the whole cache is rebuilt with new splines.
    list.revision = 2;
    Handle<Game::Spline> b = cache.Get(list, 1);
    EXPECT_NE(b.Slot(), a.Slot());
    EXPECT_EQ(BlockCount(MemoryManager::Entry(a.Slot()).countWord), 2u); // ours only: a and same

    // Position 2 is one past the two splines and -1 is below zero; both make Get throw an int.
    EXPECT_THROW(cache.Get(list, 2), int);
    EXPECT_THROW(cache.Get(list, -1), int);
}
} // namespace
