/*
 * Tests the named resource tables: keys lowered for A to Z only, one shared record per key,
 * ordered insertion that grows the table, refusal of duplicates, and joint ownership of a record
 * by its table entry and by game references. A record registers a slot in the global resource
 * table when it is built. The counted test record tallies its destructions, so a test can check
 * that each record dies exactly once. The fixture notes the live memory block count at setup and
 * empties the image and sound tables at teardown.
 */
#include "game/presentation/ResourceTables.h"

#include "engine/sprite/Sprite.h"

#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using prestest::PresentationTest;

namespace
{

// Destructions of CountedRecord since SetUp last reset the count.
int gDestroyed = 0;

// A bare record that takes a resource table slot when constructed and gives it back when
// destroyed.
struct CountedRecord : SharedRecord
{
    // If Register throws, the object is never fully built and, by the language rules, its
    // destructor does not run.
    CountedRecord() { ResourceTable::Register(this); }
    ~CountedRecord()
    {
        ++gDestroyed;
        ResourceTable::Unregister(this);
    }
};

// Passes only when f throws the int 0. No throw, or a different int, fails the test; exceptions of
// other types propagate.
template <class F> void ExpectThrowsZero(F&& f)
{
    try
    {
        f();
        ADD_FAILURE() << "no throw";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
}

class ResourceTablesTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // Baseline for the leak checks that compare liveCount once records have been destroyed.
        startBlocks = gMemoryManager->liveCount;
        gDestroyed = 0;
    }

    void TearDown() override
    {
        // Emptying the tables drops their references, so records a test left cached are destroyed
        // before the base fixture tears down.
        ClearImageTable();
        ClearSoundTable();
        PresentationTest::TearDown();
    }

    int startBlocks = 0;
};

TEST_F(ResourceTablesTest, NamesInAnyLetterCaseShareTheRecordOfTheFirstRequest)
{
    Put("data/a.png", prestest::SolidPng(8, 8));
    // The first request misses, builds the record and stores it under the lowered key checked
    // below. The second request uses other upper-case letters and hits that same record.
    ImageTableRef first = GetImage(PoolString("Data\\A.png")); // on an empty table: a miss
    ImageTableRef second = GetImage(PoolString("data\\a.PNG"));
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get(), second.Get());
    ASSERT_EQ(ImageTable.Count(), 1);
    EXPECT_STREQ(ImageTable.EntryAt(0).key.CStr(), "data\\a.png");

    // Only A to Z change: other bytes keep their value in the key.
    SoundRef silent(GetSound(PoolString("SND\xC0X")).Get());
    ASSERT_EQ(SoundTable.Count(), 1);
    EXPECT_STREQ(SoundTable.EntryAt(0).key.CStr(), "snd\xC0x");
    EXPECT_STREQ(silent->name.CStr(), "SND\xC0X"); // the first request's spelling
    // The all-lower-case spelling finds the same record.
    EXPECT_EQ(GetSound(PoolString("snd\xC0x")).Get(), silent.Get());
    // Dropping the local reference leaves the table entry as the record's only holder.
    silent.Reset();
    // An animation name that resolves to nothing gives an empty reference rather than an
    // exception.
    EXPECT_FALSE(GetAnimation(PoolString("nothing")));
}

TEST_F(ResourceTablesTest, TheLastOfTheTableAndGameReferencesDestroysTheRecordOnce)
{
    Put("data/a.png", prestest::SolidPng(8, 8));
    // Runs the same lifetime twice, releasing the two owners in each order.
    for (bool tableFirst : {true, false})
    {
        SCOPED_TRACE(tableFirst ? "table cleared first" : "game reference first");
        ImageTableRef result = GetImage(PoolString("data\\a.png"));
        const int32_t slot = result->resourceSlot;
        // Two owners: the table entry and the returned table reference.
        EXPECT_EQ(ResourceTable::OwnerCount(slot), 2);
        // A game reference to the same record. Once the table reference is released, the slot
        // counts one owner and one reference.
        ImageRef kept(result.Get());
        result.Release();
        EXPECT_EQ(ResourceTable::OwnerCount(slot), 1);
        EXPECT_EQ(ResourceTable::ReferenceCount(slot), 1);
        EXPECT_EQ(LiveRecords(), 1);
        if (tableFirst)
        {
            ClearImageTable();
            EXPECT_EQ(LiveRecords(), 1);
            kept.Reset();
        }
        else
        {
            kept.Reset();
            EXPECT_EQ(LiveRecords(), 1); // cached: the entry still holds it
            ClearImageTable();
        }
        // Either order ends with the record, its sprite and its memory blocks gone, and with the
        // slot's counts back at zero.
        EXPECT_EQ(LiveRecords(), 0);
        EXPECT_EQ(sprCount(), 0);
        EXPECT_EQ(gMemoryManager->liveCount, startBlocks);
        EXPECT_EQ(ResourceTable::OwnerCount(slot), 0);
        EXPECT_EQ(ResourceTable::ReferenceCount(slot), 0);
    }
}

// The keys are inserted out of order: (i*7) mod 17 visits each of 0 to 16 once because 7 and 17
// are coprime. For example, i = 0, 1, 2 give a, h, o.
TEST_F(ResourceTablesTest, InsertKeepsTheOrderGrowsBySixteenAndRefusesDuplicates)
{
    {
        NamedResourceTable<CountedRecord> table;
        // On an empty table, the lower bound is -1.
        EXPECT_EQ(table.LowerBound(PoolString("a")), -1);
        std::vector<std::string> keys;
        for (int i = 0; i < 17; ++i)
            keys.push_back(std::string(1, char('a' + (i * 7) % 17)));
        for (size_t i = 0; i < keys.size(); ++i)
        {
            table.Insert(PoolString(keys[i].c_str()), new CountedRecord());
            // Capacity is 16 from the first insert and becomes 32 at the seventeenth.
            EXPECT_EQ(table.Capacity(), i < 16 ? 16 : 32);
        }
        // Whatever the insertion order, the entries read back sorted from a to q.
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(table.EntryAt(i).key.CStr()[0], char('a' + i));

        auto* extra = new CountedRecord();
        ResourceTableRef<CountedRecord> hold(extra);
        // Inserting a key that already exists throws 0. It leaves the count unchanged, and hold
        // remains the record's one owner.
        ExpectThrowsZero([&] { table.Insert(PoolString("c"), extra); });
        EXPECT_EQ(table.Count(), 17);
        EXPECT_EQ(ResourceTable::OwnerCount(extra->resourceSlot), 1);
        ResourceTableRef<CountedRecord> found;
        EXPECT_TRUE(table.TryGet(PoolString("q"), found));
        // Only an exact key matches. The miss leaves found as it was, so found still holds q's
        // record.
        EXPECT_FALSE(table.TryGet(PoolString("qq"), found));
        EXPECT_EQ(found.Get(), table.EntryAt(16).record.Get());
    }
    // Leaving the block destroys the table's 17 records and extra, whose only owner was hold: 18
    // in all.
    EXPECT_EQ(gDestroyed, 18);
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(ResourceTablesTest, ARecordThatCannotBeMadeLeavesNoSlotAndNoEntry)
{
    // A missing file and a path that leaves the data tree both throw 0, leaving no entry and no
    // live record.
    ExpectThrowsZero([] { GetImage(PoolString("data\\missing.png")); });
    ExpectThrowsZero([] { GetImage(PoolString("..\\outside.png")); });
    EXPECT_EQ(ImageTable.Count(), 0);
    EXPECT_EQ(LiveRecords(), 0);

    // A full table: the constructor's registration throws, nothing is inserted or kept.
    std::vector<std::unique_ptr<CountedRecord>> fill;
    // Fills every slot of the global table so that the next registration finds none free.
    while (gResourceTable->liveCount < ResourceTable::kSize)
        fill.push_back(std::make_unique<CountedRecord>());
    Put("data/a.png", prestest::SolidPng(8, 8));
    ExpectThrowsZero([] { GetImage(PoolString("data\\a.png")); });
    ExpectThrowsZero([] { GetSound(PoolString("x.wav")); });
    EXPECT_EQ(ImageTable.Count(), 0);
    EXPECT_EQ(SoundTable.Count(), 0);
    EXPECT_EQ(sprCount(), 0);
    // Releasing the fillers frees their slots; no other record is left alive.
    fill.clear();
    EXPECT_EQ(LiveRecords(), 0);
}

} // namespace
