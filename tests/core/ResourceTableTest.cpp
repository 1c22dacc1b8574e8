/*
 * Tests the global resource table, where records get numbered slots that each carry an owner count
 * and a reference count. Slots are handed out from 1 upward, and once the table is full the search
 * goes round from the start. A record is destroyed only when both of its counts have dropped to
 * zero. TestRecord's destructor bumps gDestroyed, so each test can see exactly when a destruction
 * happens. SetUp and TearDown reset the memory manager, so every test begins with an empty table.
 */
#include "core/ResourceTable.h"
#include "core/MemoryManager.h"
#include "core/ResourceRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Counts TestRecord destructions. It is zeroed in SetUp, and again on each pass of the
// release-order loop.
int gDestroyed = 0;

struct TestRecord : SharedRecord
{
    ~TestRecord() { ++gDestroyed; }
};

using TestRef = ResourceRef<TestRecord>;

class ResourceTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // After this reset, liveCount reads one more than the number of registered records: 3 for
        // two records, and kSize for kSize - 1 records.
        MemoryManager::ResetForTests();
        gDestroyed = 0;
    }
    void TearDown() override { MemoryManager::ResetForTests(); }

    // A record as a named table hands it out once: registered, owner count 1.
    static TestRecord* HandedOut()
    {
        auto* r = new TestRecord;
        ResourceTable::Register(r);
        ++ResourceTable::OwnerCount(r->resourceSlot);
        return r;
    }
};

TEST_F(ResourceTableTest, RegisterFillsFromSlotOneAndUnregisterKeepsTheCounts)
{
    // Both records live on the stack. The test unregisters a by hand, while b is removed by its
    // own destructor when the test ends.
    TestRecord a, b;
    EXPECT_EQ(ResourceTable::Register(&a), 1);
    EXPECT_EQ(a.resourceSlot, 1);
    EXPECT_EQ(ResourceTable::Register(&b), 2);
    EXPECT_EQ(gResourceTable->liveCount, 3);
    EXPECT_EQ(gResourceTable->entries[2].record, &b);

    // Putting nonzero values in slot 1 shows that Unregister clears the record pointer and the
    // slot number but leaves both counts as they were.
    ResourceTable::OwnerCount(1) = 4;
    ResourceTable::ReferenceCount(1) = 5;
    ResourceTable::Unregister(&a);
    EXPECT_EQ(a.resourceSlot, 0);
    EXPECT_EQ(gResourceTable->entries[1].record, nullptr);
    EXPECT_EQ(gResourceTable->liveCount, 2);
    EXPECT_EQ(ResourceTable::OwnerCount(1), 4);
    EXPECT_EQ(ResourceTable::ReferenceCount(1), 5);
    ResourceTable::Unregister(&a); // a second time changes nothing
    EXPECT_EQ(gResourceTable->liveCount, 2);
    // b unregisters itself when it goes
}

TEST_F(ResourceTableTest, FullTableThrowsTheIntZero)
{
    std::vector<std::unique_ptr<TestRecord>> records;
    // Registers kSize - 1 records, one per slot from 1 to kSize - 1 in order. That leaves no free
    // slot.
    for (int32_t i = 1; i < ResourceTable::kSize; ++i)
    {
        records.push_back(std::make_unique<TestRecord>());
        ASSERT_EQ(ResourceTable::Register(records.back().get()), i);
    }
    TestRecord extra;
    try
    {
        // Registering into a full table throws the int 0 and leaves the record's slot at 0.
        ResourceTable::Register(&extra);
        FAIL() << "no throw";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
    EXPECT_EQ(extra.resourceSlot, 0);
    EXPECT_EQ(gResourceTable->liveCount, ResourceTable::kSize);

    // A freed entry behind the cursor is found after going round.
    records[9].reset();
    // records[9] was registered tenth, so it held slot 10. Resetting it destroys the record, which
    // frees slot 10, and the next Register has to wrap past the last slot to find it.
    EXPECT_EQ(ResourceTable::Register(&extra), 10);
}

TEST_F(ResourceTableTest, WhicheverOfTheTwoReleasesComesSecondDestroysTheRecord)
{
    // Runs the same check for both release orders.
    for (bool referenceFirst : {true, false})
    {
        SCOPED_TRACE(referenceFirst ? "reference first" : "owner first");
        gDestroyed = 0;
        TestRecord* record = HandedOut();
        const int32_t slot = record->resourceSlot;
        // Constructing a reference from the record raises its slot's reference count from 0 to 1.
        TestRef ref(record);
        EXPECT_EQ(ResourceTable::ReferenceCount(slot), 1);

        if (referenceFirst)
            ref.Release();
        else
            ref.ReleaseOwner();
        // After only one of the two releases, the record is still alive, still in its table entry,
        // and still reachable through ref.
        EXPECT_EQ(gDestroyed, 0);
        EXPECT_EQ(ref.Get(), record);
        EXPECT_EQ(gResourceTable->entries[slot].record, record);

        if (referenceFirst)
            ref.ReleaseOwner();
        else
            ref.Release();
        // The second release, whichever kind it is, destroys the record, empties the entry, nulls
        // ref and brings liveCount back to 1.
        EXPECT_EQ(gDestroyed, 1);
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_EQ(gResourceTable->entries[slot].record, nullptr);
        EXPECT_EQ(gResourceTable->liveCount, 1);
    }
}

TEST_F(ResourceTableTest, CopiesAndAssignmentsCountReferences)
{
    TestRecord* record = HandedOut();
    const int32_t slot = record->resourceSlot;
    {
        TestRef a(record);
        // Copy construction and copy assignment each add one reference, but the self-assignment c
        // = c adds none, so the count is 3 rather than 4.
        TestRef b = a;
        TestRef c;
        c = b;
        c = c;
        EXPECT_EQ(ResourceTable::ReferenceCount(slot), 3);
    }
    // Leaving the scope drops all three references, but the owner count of 1 keeps the record
    // alive.
    EXPECT_EQ(ResourceTable::ReferenceCount(slot), 0);
    EXPECT_EQ(gDestroyed, 0); // the table still owns it

    // A default reference points at no record. Releasing it in either way must leave the counts of
    // slot 0 at zero.
    TestRef none;
    none.Release(); // a null reference releases nothing
    none.ReleaseOwner();
    EXPECT_EQ(ResourceTable::ReferenceCount(0), 0);
    EXPECT_EQ(ResourceTable::OwnerCount(0), 0);

    // Without owners, the last reference destroys it.
    --ResourceTable::OwnerCount(slot);
    {
        // The owner count was lowered to 0 just above, so this reference's destructor takes the
        // last count to zero and destroys the record.
        TestRef last(record);
    }
    EXPECT_EQ(gDestroyed, 1);
}
} // namespace
