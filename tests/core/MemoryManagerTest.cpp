/*
 * Tests MemoryManager's slot table. Alloc searches from a cursor for a free slot other than 0,
 * zero-fills the block and gives it one reference. The count word keeps its top two bits apart
 * from a 30-bit count, and FreeSlot releases a slot for reuse. Each test resets the table, after
 * which the live count is 1.
 */
#include "core/MemoryManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MemoryManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
    MemoryManager& mm = *gMemoryManager;
};

TEST_F(MemoryManagerTest, FirstBlockGoesToSlotOneZeroFilledWithOneReference)
{
    MemoryManager::Entry(1).flags = 0x80; // bits other than the object flag are left alone
    const int32_t slot = MemoryManager::Alloc(64);
    ASSERT_EQ(slot, 1);
    const BlockEntry& e = MemoryManager::Entry(slot);
    ASSERT_NE(e.data, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(e.data);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(BlockCount(e.countWord), 1u);
    EXPECT_EQ(e.flags, 0x80);
    EXPECT_EQ(mm.liveCount, 2);
    // The search starts at the cursor, which now holds the slot just given; slot 1 is taken, so
    // the next search moves on to 2.
    EXPECT_EQ(mm.cursor, 1);
    EXPECT_EQ(MemoryManager::Alloc(0), 2); // a zero-sized block still takes its slot
    EXPECT_NE(MemoryManager::Entry(2).data, nullptr);
}

TEST_F(MemoryManagerTest, SearchWrapsFromTheLastSlotToOneNeverToZero)
{
    mm.cursor = MemoryManager::kSlotCount - 1;
    // The last slot, kSlotCount - 1, is taken first; the search then wraps to 1 and skips 0.
    EXPECT_EQ(MemoryManager::Alloc(4), 65535);
    EXPECT_EQ(MemoryManager::Alloc(4), 1);
    EXPECT_EQ(MemoryManager::Alloc(4), 2);
    EXPECT_EQ(MemoryManager::Entry(0).data, nullptr);
}

TEST_F(MemoryManagerTest, FullTableThrowsAndChangesNothing)
{
    for (int32_t i = 1; i < MemoryManager::kSlotCount; ++i)
        ASSERT_EQ(MemoryManager::Alloc(1), i);
    mm.cursor = 300;
    const int32_t live = mm.liveCount;
    // A full table counts the reset's 1 plus every slot from 1 to kSlotCount - 1.
    EXPECT_EQ(live, MemoryManager::kSlotCount);
    try
    {
        // When no slot is free, Alloc throws 0 and leaves the cursor and the live count as they
        // were.
        MemoryManager::Alloc(1);
        FAIL() << "no throw";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
    EXPECT_EQ(mm.cursor, 300);
    EXPECT_EQ(mm.liveCount, live);
    EXPECT_EQ(MemoryManager::Entry(0).data, nullptr);

    // A slot behind the cursor is found after going round.
    MemoryManager::FreeSlot(7);
    EXPECT_EQ(MemoryManager::Alloc(1), 7);
}

TEST_F(MemoryManagerTest, CountUpdatesKeepTheReservedBits)
{
    struct Case
    {
        uint32_t word;
        uint32_t added;
        uint32_t dropped;
    };
    // The top two bits are kept and only the low 30 bits count, wrapping at each end: adding to
    // 0x3FFFFFFF gives 0, and dropping from 0 gives 0x3FFFFFFF.
    const std::vector<Case> cases = {
        {0x00000000u, 0x00000001u, 0x3FFFFFFFu}, {0xC0000000u, 0xC0000001u, 0xFFFFFFFFu},
        {0x40000005u, 0x40000006u, 0x40000004u}, {0x3FFFFFFFu, 0x00000000u, 0x3FFFFFFEu},
        {0xFFFFFFFFu, 0xC0000000u, 0xFFFFFFFEu}, {0x80000001u, 0x80000002u, 0x80000000u},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BlockCountAdd(c.word), c.added) << std::hex << c.word;
        EXPECT_EQ(BlockCountDrop(c.word), c.dropped) << std::hex << c.word;
    }

    // The same through the manager: reserved bits preset on a slot survive allocation, counting
    // and the release that frees it.
    MemoryManager::Entry(1).countWord = 0xC0000000u;
    const int32_t slot = MemoryManager::Alloc(8);
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(MemoryManager::Entry(slot).countWord, 0xC0000001u);
    MemoryManager::AddReference(slot);
    EXPECT_EQ(MemoryManager::Entry(slot).countWord, 0xC0000002u);
    // DropReference returns true only when the count reaches 0, which leaves freeing the slot to
    // the caller.
    EXPECT_FALSE(MemoryManager::DropReference(slot));
    EXPECT_TRUE(MemoryManager::DropReference(slot));
    MemoryManager::FreeSlot(slot);
    EXPECT_EQ(MemoryManager::Entry(slot).countWord, 0xC0000000u);
    EXPECT_EQ(MemoryManager::Entry(slot).data, nullptr);
    EXPECT_EQ(mm.liveCount, 1);
}

TEST_F(MemoryManagerTest, AllocZeroedRefusesNegativeSizes)
{
    // Both allocators throw an int for a negative size.
    EXPECT_THROW(MemoryManager::AllocZeroed(-1), int);
    EXPECT_THROW(MemoryManager::Alloc(-5), int);
    void* p = MemoryManager::AllocZeroed(16);
    EXPECT_EQ(static_cast<unsigned char*>(p)[15], 0);
    MemoryManager::Free(p);
}
} // namespace
