/*
 * Tests FixedArray's ownership protocol: the caller gets raw storage from Allocate, builds each
 * element in place, then states how many are live with SetCount. The array destroys the live
 * elements when it is sized again, cleared or destroyed. HandleList is checked to release each
 * handle it holds, both in storage of its own and in a block adopted from the memory manager.
 */
#include "core/FixedArray.h"

#include "core/PoolString.h"

#include "BlockCount.h"

#include <gtest/gtest.h>

namespace
{
using coretest::CountOf;

class Thing : public __BaseClass__
{
};

class FixedArrayTest : public ::testing::Test
{
protected:
    // Resetting before and after each test lets slot numbers and live counts start from the same
    // state.
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

TEST_F(FixedArrayTest, OwnerBuildsElementsInPlace)
{
    FixedArray<PoolString> row;
    PoolString* cells = row.Allocate(3);
    // Allocate hands back uninitialised storage, so elements are built with placement new rather
    // than assigned.
    for (int i = 0; i < 3; ++i)
        new (cells + i) PoolString(PoolString::FromInt(i * 10));
    row.SetCount(3);
    EXPECT_EQ(row.Count(), 3);
    EXPECT_TRUE(PoolString::Equals(row.At(2), PoolString("20")));
    // Indexes outside 0 to Count() - 1 throw an int.
    EXPECT_THROW(row.At(3), int);
    EXPECT_THROW(row.At(-1), int);
    // SetCount cannot go past the allocated capacity or below zero, and a refused call leaves the
    // count at 3.
    EXPECT_THROW(row.SetCount(4), int);
    EXPECT_THROW(row.SetCount(-1), int);
    EXPECT_THROW(row.Allocate(-1), int);
    EXPECT_EQ(row.Count(), 3);

    // Sizing again destroys what was built before.
    row.Allocate(1);
    EXPECT_EQ(row.Count(), 0);
    // Capacity is now 1, so a count of 2 is refused.
    EXPECT_THROW(row.SetCount(2), int);
}

TEST_F(FixedArrayTest, HandleListReleasesEveryHandle)
{
    const int32_t liveBefore = gMemoryManager->liveCount;
    Handle<> kept = CreateObject<Thing>();
    {
        HandleList list;
        Handle<>* items = list.Allocate(2);
        // CopyTo builds a new handle in raw storage and adds a reference, raising kept's count to
        // 2.
        kept.CopyTo(items + 0);
        new (items + 1) Handle<>(CreateObject<Thing>());
        list.SetCount(2);
        EXPECT_EQ(CountOf(kept.Slot()), 2u);
        EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 2);
        list.Clear();
        EXPECT_EQ(CountOf(kept.Slot()), 1u);
        EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 1);
        EXPECT_EQ(list.Count(), 0);
    }
    EXPECT_EQ(CountOf(kept.Slot()), 1u);

    {
        HandleList inBlock;
        // The adopted block is sized for one handle, which gives a capacity of 1.
        inBlock.AdoptBlock(CreateBlockHandle(sizeof(Handle<>)), 1);
        kept.CopyTo(&inBlock.ItemAt(0));
        inBlock.SetCount(1);
        EXPECT_EQ(inBlock.At(0).Slot(), kept.Slot());
        EXPECT_EQ(CountOf(kept.Slot()), 2u);
    }
    // Destroying the list released the handle in its adopted block, so kept is back to its own
    // single reference.
    EXPECT_EQ(CountOf(kept.Slot()), 1u);
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 1);
}
} // namespace
