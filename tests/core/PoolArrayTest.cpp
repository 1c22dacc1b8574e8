/*
 * Tests PoolArray, a growable array whose storage is either a heap buffer or an adopted memory
 * block. The tests cover growth by a fixed step, order after insertion and removal, bad arguments
 * thrown as the int 0, reference counts of stored handles, and rollback when an element copy
 * fails. Each test starts and ends with MemoryManager::ResetForTests, so the live counts and
 * CountOf values it reads start fresh. Numbered gives handles a value to sort by, Tracked shows
 * double or missing destruction through its live counter, and Numbers and Dump build and print
 * integer arrays.
 */
#include "core/PoolArray.h"

#include "core/PoolString.h"

#include "BlockCount.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using coretest::CountOf;

class Numbered : public __BaseClass__
{
public:
    explicit Numbered(int v) : value(v) {}
    int value;
};

// Counts live instances; its copy throws when asked to.
struct Tracked
{
    // Counts constructions minus destructions, so a destructor that runs twice or never shows up
    // as a wrong total; SetUp resets it and failCopy before every test.
    static inline int live = 0;
    static inline bool failCopy = false;
    int v;
    explicit Tracked(int x) : v(x) { ++live; }
    // When failCopy is set, the copy throws before incrementing live, so a failed copy leaves the
    // count unchanged.
    Tracked(const Tracked& o) : v(o.v)
    {
        if (failCopy)
            throw 0;
        ++live;
    }
    ~Tracked() { --live; }
};

class PoolArrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MemoryManager::ResetForTests();
        Tracked::live = 0;
        Tracked::failCopy = false;
    }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

// Builds the array 0..n-1 by appending, so it uses the default growth step (16 in the tests
// below).
PoolArray<int32_t> Numbers(int n)
{
    PoolArray<int32_t> a;
    for (int i = 0; i < n; ++i)
        a.Append(i);
    return a;
}

// Joins the elements with commas, e.g. "0,1,2"; reads only up to Count, never into spare capacity.
std::string Dump(const PoolArray<int32_t>& a)
{
    std::string s;
    for (int32_t i = 0; i < a.Count(); ++i)
        s.append(i ? "," : "").append(std::to_string(a.At(i)));
    return s;
}

TEST_F(PoolArrayTest, GrowsByTheStepAndKeepsOrder)
{
    PoolArray<int32_t> a;
    EXPECT_TRUE(a.IsEmpty());
    // Capacity grows by adding the step: 16 appends fill exactly 16 slots, and the 17th append
    // grows the capacity to 16 + 16 = 32.
    EXPECT_EQ(a.GrowthStep(), 16);
    for (int i = 0; i < 16; ++i)
        a.Append(i);
    EXPECT_EQ(a.Capacity(), 16);
    EXPECT_EQ(*a.Append(16), 16);
    EXPECT_EQ(a.Count(), 17);
    EXPECT_EQ(a.Capacity(), 32);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(a.At(i), i);

    // A step of 4 given to the constructor means the fifth append grows the capacity from 4 to 4 +
    // 4 = 8.
    PoolArray<int32_t> small(4);
    for (int i = 0; i < 5; ++i)
        small.Append(i);
    EXPECT_EQ(small.Capacity(), 8);
}

TEST_F(PoolArrayTest, ReserveMakesRoomOnceAndKeepsTheElements)
{
    PoolArray<int32_t> a = Numbers(3);
    // Reserve sets the capacity to exactly the request (40, not rounded to the step) and never
    // shrinks it, as the Reserve(10) below shows.
    a.Reserve(40);
    EXPECT_EQ(a.Capacity(), 40);
    EXPECT_EQ(Dump(a), "0,1,2");
    a.Reserve(10);
    EXPECT_EQ(a.Capacity(), 40);
    // Appending up to 41 elements overflows the reserved 40, so the capacity grows to 40 + 16 =
    // 56.
    for (int i = 3; i < 41; ++i)
        a.Append(i);
    EXPECT_EQ(a.Capacity(), 56);
    EXPECT_EQ(a.At(40), 40);

    // Reserve on an array without storage allocates room but adds no elements.
    PoolArray<Handle<>> none;
    none.Reserve(5);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Capacity(), 5);
}

TEST_F(PoolArrayTest, InsertAtFrontOfFullArrayShiftsEverything)
{
    PoolArray<int32_t> a = Numbers(16);
    // A full array must grow before it can shift: 16 elements at capacity 16 become 17 at capacity
    // 32, with the new value first.
    EXPECT_EQ(*a.InsertAt(0, 99), 99);
    EXPECT_EQ(a.Capacity(), 32);
    EXPECT_EQ(Dump(a), "99,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");

    PoolArray<int32_t> b = Numbers(4);
    b.InsertAt(2, 7);
    // Inserting at Count is allowed and appends, so the valid positions for InsertAt are 0..Count.
    b.InsertAt(b.Count(), 8);
    EXPECT_EQ(Dump(b), "0,1,7,2,3,8");
}

TEST_F(PoolArrayTest, RemoveKeepsCapacityAndClearGivesStorageBack)
{
    // IsEmpty reports whether there is storage, not whether the count is zero, so an array emptied
    // by RemoveAt keeps its 16 slots and is not empty.
    PoolArray<int32_t> a = Numbers(1);
    a.RemoveAt(0);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 16);
    EXPECT_FALSE(a.IsEmpty());

    PoolArray<int32_t> b = Numbers(5);
    b.RemoveAt(1);
    b.PopFront();
    EXPECT_EQ(Dump(b), "2,3,4");
    // Clear releases the storage, so the capacity drops to 0, but it keeps the growth step for the
    // next allocation.
    b.Clear();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.GrowthStep(), 16);
}

TEST_F(PoolArrayTest, ClearWithoutStorageOnlyZeroesTheCounts)
{
    // Two emplaced elements bring Tracked::live to 2, and the manual destructor calls bring it
    // back to 0.
    PoolArray<Tracked> a;
    a.EmplaceAt(0, 1);
    a.EmplaceAt(1, 2);
    // The owner destroyed the elements itself before giving the storage back.
    a.ItemAt(0).~Tracked();
    a.ItemAt(1).~Tracked();
    // FreeStorage gives up the buffer but leaves the count at 2. The following Clear must not
    // destroy elements again, because live would then fall to -2.
    a.FreeStorage();
    EXPECT_EQ(a.Count(), 2);
    a.Clear();
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
}

TEST_F(PoolArrayTest, BadIndexesThrowAndChangeNothing)
{
    PoolArray<int32_t> a = Numbers(3);
    // Checks both ends of the index range and the extreme int32 values, which must not wrap into
    // valid indexes. At must rethrow exactly the int 0.
    for (int32_t i : {-1, 3, INT32_MIN, INT32_MAX})
    {
        EXPECT_THROW(
            try { a.At(i); } catch (int e) {
                EXPECT_EQ(e, 0);
                throw;
            },
            int)
            << i;
        EXPECT_THROW(a.RemoveAt(i), int) << i;
    }
    EXPECT_THROW(a.InsertAt(-1, 5), int);
    EXPECT_THROW(a.InsertAt(4, 5), int);
    // Sort's last index is inclusive, so 3 is out of range for three elements and throws before
    // anything is reordered.
    EXPECT_THROW(a.Sort(0, 3, [](const int32_t&, const int32_t&) { return 0; }), int);
    EXPECT_EQ(Dump(a), "0,1,2");

    PoolArray<int32_t> empty;
    EXPECT_THROW(empty.At(0), int);
    EXPECT_THROW(empty.PopFront(), int);
    // A growth step of 0 is rejected by the constructor.
    EXPECT_THROW(PoolArray<int32_t>(0), int);
}

TEST_F(PoolArrayTest, HandlesAreCountedOnCopyAndReleasedOnRemoval)
{
    const int32_t liveBefore = gMemoryManager->liveCount;
    Handle<Numbered> t = CreateObject<Numbered>(1);
    Handle<Numbered> u = CreateObject<Numbered>(2);
    {
        PoolArray<Handle<>> a;
        // Each append copies the handle and adds a reference. t is held by the test and twice by
        // the array, which gives 3.
        a.Append(t);
        a.Append(u);
        a.Append(t);
        EXPECT_EQ(CountOf(t.Slot()), 3u);
        EXPECT_EQ(a.IndexOf(u), 1);
        EXPECT_EQ(a.IndexOf(Handle<>()), -1);

        // Copying the array copies every handle, so t's two entries add 2 more references (5) and
        // the copy keeps the source's capacity.
        PoolArray<Handle<>> copy(a);
        EXPECT_EQ(CountOf(t.Slot()), 5u);
        EXPECT_EQ(copy.Capacity(), a.Capacity());

        // PopFront releases one of a's t references (4), and Clearing the copy releases two more
        // (2). u drops from 3 to 2 in the same way.
        a.PopFront();
        EXPECT_EQ(CountOf(t.Slot()), 4u);
        copy.Clear();
        EXPECT_EQ(CountOf(t.Slot()), 2u);
        EXPECT_EQ(CountOf(u.Slot()), 2u);
    }
    EXPECT_EQ(CountOf(t.Slot()), 1u);
    EXPECT_EQ(CountOf(u.Slot()), 1u);

    {
        HandleArray a;
        a.Append(t);
        // The array moved from is left with no storage. Assigning into target by move releases
        // target's own u reference, so u is back to 1 while t is held by the test and by target
        // (2).
        HandleArray moved(std::move(a));
        EXPECT_TRUE(a.IsEmpty());
        EXPECT_EQ(a.Count(), 0);
        HandleArray target;
        target.Append(u);
        target = std::move(moved);
        EXPECT_EQ(CountOf(t.Slot()), 2u);
        EXPECT_EQ(CountOf(u.Slot()), 1u);
        EXPECT_EQ(target.IndexOf(t), 0);
    }
    EXPECT_EQ(CountOf(t.Slot()), 1u);

    {
        PoolArray<Handle<>> owner;
        // liveCount counts t, u and this new object, but not the array's buffer. Leaving the scope
        // releases the object, so the count falls back to t and u.
        owner.Append(Handle<>(CreateObject<Numbered>(3)));
        EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 3); // the storage is a heap buffer
    }
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 2);
}

TEST_F(PoolArrayTest, InsertingOwnElementIsSafe)
{
    // Growth path (16 -> 32) and shifting path, with heap-owning elements so
    // that a stale read shows up under the sanitizer.
    PoolArray<PoolString> a;
    for (int i = 0; i < 16; ++i)
        a.Append(PoolString::FromInt(i));
    // a.At(15) refers into the array that is about to reallocate. The value must be copied before
    // the old buffer is freed, or the inserted string would be read from freed memory.
    a.InsertAt(0, a.At(15));
    EXPECT_EQ(a.Count(), 17);
    EXPECT_TRUE(PoolString::Equals(a.At(0), PoolString("15")));
    // With capacity 32 this insert shifts instead of growing. At(3) is "2" before the shift and
    // the copy lands at index 1, while the original moves to index 4.
    a.InsertAt(1, a.At(3));
    EXPECT_TRUE(PoolString::Equals(a.At(1), PoolString("2")));
    EXPECT_TRUE(PoolString::Equals(a.At(4), PoolString("2")));
    // After two inserts the count is 18, so the appended copy of At(0) lands at index 18.
    a.Append(a.At(0));
    EXPECT_TRUE(PoolString::Equals(a.At(18), PoolString("15")));
}

TEST_F(PoolArrayTest, FailedCopyLeavesTheArrayAsItWas)
{
    PoolArray<Tracked> a;
    for (int i = 0; i < 16; ++i)
        a.EmplaceAt(i, i);
    Tracked extra(99);
    Tracked::failCopy = true;
    // With the copy failing on the growth path, the array keeps its old buffer of capacity 16 and
    // all 16 elements.
    EXPECT_THROW(a.InsertAt(0, extra), int); // full: growth path
    EXPECT_EQ(a.Capacity(), 16);
    a.RemoveAt(15);
    // On the shifting path the copy also fails, and no element may be left moved or destroyed.
    EXPECT_THROW(a.InsertAt(3, extra), int); // room left: shifting path
    Tracked::failCopy = false;
    ASSERT_EQ(a.Count(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(a.At(i).v, i);
    // The 15 remaining elements plus extra make 16 live objects, which proves no element was lost
    // or duplicated.
    EXPECT_EQ(Tracked::live, 16);
}

TEST_F(PoolArrayTest, CopyFromReplacesWhatWasThere)
{
    PoolArray<PoolString> a;
    a.Append(PoolString("x"));
    PoolArray<PoolString> b;
    b.Append(PoolString("old"));
    // CopyFrom drops "old" and takes a copy of a's element. Assigning b to itself must then keep
    // that element intact.
    b.CopyFrom(a);
    b.Assign(b);
    ASSERT_EQ(b.Count(), 1);
    EXPECT_TRUE(PoolString::Equals(b.At(0), PoolString("x")));
}

TEST_F(PoolArrayTest, SortOrdersTheRangeWithoutTouchingCounts)
{
    struct Case
    {
        std::initializer_list<int32_t> in;
        int32_t first, last;
        const char* out;
    };
    // Each case sorts only the inclusive range first..last with a comparator returning negative,
    // zero or positive. For example, indexes 1..3 of 5,3,9,1,7 become 1,3,9, and a range of one
    // element changes nothing.
    const Case cases[] = {
        {{5, 3, 9, 1, 7}, 0, 4, "1,3,5,7,9"},
        {{5, 3, 9, 1, 7}, 1, 3, "5,1,3,9,7"},
        {{2, 2, 1, 2, 1, 1}, 0, 5, "1,1,1,2,2,2"},
        {{4, 3, 2, 1}, 2, 2, "4,3,2,1"},
    };
    for (const Case& c : cases)
    {
        PoolArray<int32_t> a;
        for (int32_t v : c.in)
            a.Append(v);
        a.Sort(c.first, c.last,
               [](const int32_t& x, const int32_t& y) { return x < y ? -1 : (x > y ? 1 : 0); });
        EXPECT_EQ(Dump(a), c.out);
    }

    Handle<Numbered> h[3] = {CreateObject<Numbered>(3), CreateObject<Numbered>(1), CreateObject<Numbered>(2)};
    PoolArray<Handle<>> hs;
    for (auto& x : h)
        hs.Append(x);
    hs.Sort(0, 2,
            [](const Handle<>& x, const Handle<>& y)
            { return static_cast<Numbered*>(x.Get())->value - static_cast<Numbered*>(y.Get())->value; });
    EXPECT_EQ(hs.At(0).Slot(), h[1].Slot());
    EXPECT_EQ(hs.At(2).Slot(), h[0].Slot());
    // After sorting, each handle is held only by the test and the array (2), so reordering neither
    // leaks nor drops references.
    for (auto& x : h)
        EXPECT_EQ(CountOf(x.Slot()), 2u);
}

TEST_F(PoolArrayTest, StorageInABlockIsReadAndGivenBackOnGrowth)
{
    const int32_t liveBefore = gMemoryManager->liveCount;
    PoolArray<int32_t> a;
    // The array uses the block as storage with room for 2 elements. The block alone accounts for
    // the one extra live object.
    a.AdoptBlock(CreateBlockHandle(2 * sizeof(int32_t)), 2);
    EXPECT_FALSE(a.IsEmpty());
    a.Append(10);
    a.Append(11);
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 1);
    // The third element does not fit, so the elements move to a heap buffer of 2 + 16 = 18 slots
    // and the block's reference is released, bringing liveCount back.
    a.Append(12); // grows into a heap buffer; the block goes back
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
    EXPECT_EQ(Dump(a), "10,11,12");
    EXPECT_EQ(a.Capacity(), 18);

    PoolArray<int32_t> b;
    b.AdoptBlock(CreateBlockHandle(4 * sizeof(int32_t)), 4);
    b.Append(1);
    // Clear releases an adopted block just as it frees a heap buffer.
    b.Clear();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
}
} // namespace
