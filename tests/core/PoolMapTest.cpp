/*
 * Tests PoolMap and PoolRecordMap, which keep entries in an array sorted by PoolString key in
 * signed byte order. LowerBound gives the first index whose key is not less than the probe, and
 * lookups and insertions go through that index. A duplicate key throws the int 0 unless the map
 * was built to allow duplicates. Lookups that miss leave the output untouched. Handle values are
 * counted like the elements of PoolArray, and PoolRecordMap returns the address of a row stored in
 * its entry. Keys prints the keys in entry order.
 */
#include "core/PoolMap.h"
#include "core/PoolRecordMap.h"

#include "BlockCount.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using coretest::CountOf;

class MapThing : public __BaseClass__
{
};

class PoolMapTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

template <class Map> std::string Keys(const Map& m)
{
    std::string s;
    for (int32_t i = 0; i < m.Count(); ++i)
        s += std::string(i ? "," : "") + m.EntryAt(i).key.CStr();
    return s;
}

TEST_F(PoolMapTest, KeepsKeysInByteOrder)
{
    PoolMap<int32_t> m;
    // An empty map has no position to return, so LowerBound gives -1 instead of 0.
    EXPECT_EQ(m.LowerBound(PoolString("x")), -1);
    m.Insert(PoolString("m"), 1);
    EXPECT_EQ(Keys(m), "m");
    for (const char* k : {"a", "B", "zz", "\xE0", "ab", "b"})
        m.Insert(PoolString(k), 2);
    // Keys compare as signed bytes, so "\xE0" is negative and sorts first, and uppercase "B"
    // (0x42) precedes lowercase "a" (0x61).
    EXPECT_EQ(Keys(m), "\xE0,B,a,ab,b,m,zz");

    struct Case
    {
        const char* key;
        int32_t at;
    };
    // Over the map "\xE0,B,a,ab,b,m,zz": "A" falls between "\xE0" and "B" at 1, and an exact key
    // such as "B" returns its own index. "aa" lands before "ab" at 3, and "zzz" is past every key,
    // so it returns the count, 7.
    const Case cases[] = {{"\x80", 0}, {"A", 1}, {"B", 1},  {"a", 2},
                          {"aa", 3},   {"c", 5}, {"zz", 6}, {"zzz", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(m.LowerBound(PoolString(c.key)), c.at) << c.key;
}

TEST_F(PoolMapTest, DuplicateKeyThrowsAndLeavesTheMapUnchanged)
{
    PoolMap<int32_t> m;
    m.Insert(PoolString("a"), 1);
    m.Insert(PoolString("c"), 3);
    // Insert returns a reference to the value stored in the map, not to the argument.
    int32_t& stored = m.Insert(PoolString("b"), 2);
    EXPECT_EQ(stored, 2);
    try
    {
        m.Insert(PoolString("b"), 9);
        FAIL() << "no throw";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
    EXPECT_EQ(Keys(m), "a,b,c");
    int32_t out = -7;
    EXPECT_TRUE(m.TryGetInt(PoolString("b"), out));
    EXPECT_EQ(out, 2);

    // With duplicates allowed the new key goes before the equal ones.
    PoolMap<int32_t> d(true);
    // A map constructed with true accepts equal keys, and each new one is placed in front of the
    // existing equal entries.
    d.Insert(PoolString("k"), 1);
    d.Insert(PoolString("k"), 2);
    EXPECT_EQ(d.EntryAt(0).value, 2);
    EXPECT_EQ(d.EntryAt(1).value, 1);
}

TEST_F(PoolMapTest, MissesLeaveTheOutputAlone)
{
    PoolMap<int32_t> m;
    int32_t out = 42;
    EXPECT_FALSE(m.TryGetInt(PoolString("a"), out));
    m.Insert(PoolString("ab"), 1);
    m.Insert(PoolString("b"), 2);
    // Below all, between two keys, a prefix of a key, above all.
    for (const char* k : {"", "a", "abc", "c"})
        EXPECT_FALSE(m.TryGetInt(PoolString(k), out)) << k;
    EXPECT_EQ(out, 42);
    EXPECT_THROW(m.EntryAt(2), int);
    EXPECT_THROW(m.EntryAt(-1), int);

    Handle<> h = CreateObject<MapThing>();
    PoolMap<Handle<>> hm;
    // A miss on a handle map must not assign to the output, so h keeps its single reference.
    EXPECT_FALSE(hm.TryGet(PoolString("x"), h));
    EXPECT_EQ(CountOf(h.Slot()), 1u);
}

TEST_F(PoolMapTest, HandleValuesAreCountedAndReleased)
{
    const int32_t liveBefore = gMemoryManager->liveCount;
    Handle<> a = CreateObject<MapThing>();
    {
        PoolMap<Handle<>> m;
        m.Insert(PoolString("one"), a);
        // Two entries share a, so it has three references with the test's own.
        m.Insert(PoolString("two"), a);
        m.Insert(PoolString("new"), Handle<>(CreateObject<MapThing>()));
        EXPECT_EQ(CountOf(a.Slot()), 3u);

        Handle<> out;
        // TryGet assigns to out, which adds a fourth reference to a.
        EXPECT_TRUE(m.TryGet(PoolString("one"), out));
        EXPECT_EQ(out.Slot(), a.Slot());
        EXPECT_EQ(CountOf(a.Slot()), 4u);
        // Assigning the "new" value releases out's reference to a, so a is back to 3.
        EXPECT_TRUE(m.TryGet(PoolString("new"), out)); // reassigning drops the earlier value
        EXPECT_EQ(CountOf(a.Slot()), 3u);

        // A value taken from the map itself, inserted in front of it.
        const int32_t newSlot = m.EntryAt(0).value.Slot();
        // The argument refers into the entry that the insert shifts from index 0 to 1. It must be
        // copied first, so both entries end up holding the same object.
        m.Insert(PoolString("a"), m.EntryAt(0).value);
        EXPECT_EQ(m.EntryAt(0).value.Slot(), newSlot);
        EXPECT_EQ(m.EntryAt(1).value.Slot(), newSlot);
        m.RemoveAt(0);

        // Removing "two" releases one reference to a, which leaves the test and "one".
        m.RemoveAt(m.LowerBound(PoolString("two")));
        EXPECT_EQ(CountOf(a.Slot()), 2u);
        EXPECT_EQ(Keys(m), "new,one");
        // The live objects are a and the object stored under "new"; leaving the scope releases the
        // latter.
        EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 2);
    }
    EXPECT_EQ(CountOf(a.Slot()), 1u);
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 1);
}

TEST_F(PoolMapTest, PointerValuesAreNotOwned)
{
    int target = 5;
    {
        // The map stores the raw pointer and neither deletes nor changes what it points to.
        PoolMap<int*> m;
        m.Insert(PoolString("p"), &target);
        int* out = nullptr;
        EXPECT_TRUE(m.TryGet(PoolString("p"), out));
        EXPECT_EQ(out, &target);
    }
    EXPECT_EQ(target, 5);
}

TEST_F(PoolMapTest, RecordMapHandsOutRowAddresses)
{
    struct Row
    {
        int32_t level;
        float factor;
    };
    PoolRecordMap<Row> m;
    Row* out = nullptr;
    EXPECT_EQ(m.LowerBound(PoolString("a")), -1);
    EXPECT_FALSE(m.TryGet(PoolString("a"), out));
    m.Insert(PoolString("b"), Row{2, 0.5f});
    m.Insert(PoolString("a"), Row{1, 1.5f});
    EXPECT_THROW(m.Insert(PoolString("a"), Row{}), int);
    EXPECT_EQ(Keys(m), "a,b");
    // The pointer returned points at the row inside the map's entry, not at a copy, so it stays
    // valid only while that entry keeps its position.
    ASSERT_TRUE(m.TryGet(PoolString("b"), out));
    EXPECT_EQ(out, &m.EntryAt(1).row);
    EXPECT_EQ(out->level, 2);
    EXPECT_FLOAT_EQ(out->factor, 0.5f);
    EXPECT_THROW(m.EntryAt(2), int);
}
} // namespace
