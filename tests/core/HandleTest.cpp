/*
 * Tests Handle, the reference-counted pointer to objects and blocks in MemoryManager's slot table,
 * using Probe classes that log their destruction to gEvents. The tests cover what CreateObject
 * sets on a slot, counting on copy, assignment and release, self-assignment, assignment from a
 * handle held inside the object being freed, and slot values outside the table. They also cover
 * CopyTo into raw storage, nested destruction order, a throwing constructor, and HandleView, which
 * reads a slot without taking a reference. Each test starts from a reset table and an empty log,
 * so the first slot handed out is 1.
 */
#include "core/Handle.h"

#include "BlockCount.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gEvents;

using coretest::CountOf;

// Records its destruction, and whether its own slot was still live while it ran.
class Probe : public __BaseClass__
{
public:
    explicit Probe(std::string name) : name(std::move(name)) {}
    ~Probe() override
    {
        // ownHandle is the slot the creator recorded; " live" shows the slot's data was still set,
        // so the destructor ran before the slot was freed.
        gEvents.push_back("~" + name + (MemoryManager::Entry(ownHandle).data ? " live" : " freed"));
    }
    std::string name;
};

class Holder : public Probe
{
public:
    Holder(std::string name, Handle<Probe> held) : Probe(std::move(name)), held(held) {}
    // Logs on entry, before the held handle and the Probe base are destroyed, so later log lines
    // show what happens inside this destructor.
    ~Holder() override { gEvents.push_back("enter ~" + name); }
    Handle<Probe> held;
};

class Throwing : public Probe
{
public:
    // Throws after the Probe base and arg are built, so unwinding destroys both.
    Throwing(Handle<Probe> arg) : Probe("throwing"), arg(arg) { throw 0; }
    Handle<Probe> arg;
};

class HandleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MemoryManager::ResetForTests();
        gEvents.clear();
    }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

TEST_F(HandleTest, CreatorMarksTheSlotAndLastReleaseDestroysAndFrees)
{
    {
        Handle<Probe> a = CreateObject<Probe>("a");
        const int32_t slot = a.Slot();
        EXPECT_EQ(slot, 1);
        EXPECT_EQ(a->ownHandle, slot);
        EXPECT_EQ(MemoryManager::Entry(slot).flags & kBlockConstructed, kBlockConstructed);
        EXPECT_EQ(CountOf(slot), 1u);
        {
            Handle<Probe> b = a;
            Handle<> base = a; // converts to the root class's handle
            // Three references: a, b and base.
            EXPECT_EQ(CountOf(slot), 3u);
            EXPECT_EQ(base.Get(), a.Get());
        }
        EXPECT_EQ(CountOf(slot), 1u);
        EXPECT_TRUE(gEvents.empty());
        // The reset table counts 1 live slot, and the object adds one.
        EXPECT_EQ(gMemoryManager->liveCount, 2);
    }
    EXPECT_EQ(gEvents, std::vector<std::string>{"~a live"});
    EXPECT_EQ(MemoryManager::Entry(1).data, nullptr);
    EXPECT_EQ(MemoryManager::Entry(1).flags & kBlockConstructed, 0);
    EXPECT_EQ(gMemoryManager->liveCount, 1);
}

TEST_F(HandleTest, AssignToItselfKeepsASoleOwnedObjectAlive)
{
    Handle<Probe> a = CreateObject<Probe>("a");
    Handle<Probe>& alias = a;
    // Self-assignment must not release before it takes a reference, or the count of 1 would reach
    // 0 and destroy the object.
    a = alias;
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(CountOf(a.Slot()), 1u);

    // A different variable with the same slot holds its own reference.
    Handle<Probe> b = a;
    a = b;
    EXPECT_EQ(CountOf(a.Slot()), 2u);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(HandleTest, AssignReleasesTheOldObjectAndCountsTheNewOne)
{
    Handle<Probe> a = CreateObject<Probe>("a");
    Handle<Probe> b = CreateObject<Probe>("b");
    a = b;
    // a held the only reference to its object, so assigning b destroys that object at once.
    EXPECT_EQ(gEvents, std::vector<std::string>{"~a live"});
    EXPECT_EQ(a.Slot(), b.Slot());
    EXPECT_EQ(CountOf(b.Slot()), 2u);
    a = Handle<Probe>();
    EXPECT_EQ(a.Slot(), 0);
    EXPECT_EQ(CountOf(b.Slot()), 1u);
}

TEST_F(HandleTest, AssigningFromAHandleInsideTheReleasedObjectIsSafe)
{
    Handle<Probe> child = CreateObject<Probe>("child");
    Handle<Holder> parent = CreateObject<Holder>("parent", child);
    child = Handle<Probe>();
    Handle<Probe> walk = parent;
    parent = Handle<Holder>();
    // walk holds the parent's only reference; stepping to the child frees the parent.
    walk = static_cast<Holder*>(walk.Get())->held;
    EXPECT_EQ(gEvents, (std::vector<std::string>{"enter ~parent", "~parent live"}));
    EXPECT_EQ(walk->name, "child");
    // The single reference is walk's; the parent's held was released when the parent was
    // destroyed.
    EXPECT_EQ(CountOf(walk.Slot()), 1u);
}

TEST_F(HandleTest, ValuesOutsideTheTableDoNothing)
{
    const int32_t live = gMemoryManager->liveCount;
    // None of these values names a table slot, so copying, releasing, CopyTo and viewing must
    // leave every count alone.
    for (int32_t value : {-1, 0, INT_MIN, MemoryManager::kSlotCount, INT_MAX})
    {
        Handle<Probe> h(value, true);
        Handle<Probe> copy = h;
        EXPECT_EQ(copy.Slot(), value);
        EXPECT_EQ(h.Get(), nullptr);
        h.Release();
        copy = h;
        alignas(Handle<Probe>) unsigned char storage[sizeof(Handle<Probe>)];
        h.CopyTo(reinterpret_cast<Handle<Probe>*>(storage));
        // CopyTo writes 0 for zero and negative values but keeps positive values past the table as
        // they are.
        EXPECT_EQ(reinterpret_cast<Handle<Probe>*>(storage)->Slot(), value > 0 ? value : 0);
        HandleView<Probe> view(h);
        EXPECT_EQ(view.data, nullptr);
    }
    EXPECT_EQ(gMemoryManager->liveCount, live);
    // Slot 0 never gains a reference.
    EXPECT_EQ(MemoryManager::Entry(0).countWord, 0u);
}

TEST_F(HandleTest, CopyToTakesANewReferenceWithoutReleasingTheDestination)
{
    Handle<Data> a = CreateBlockHandle(4);
    Handle<Data> b = CreateBlockHandle(4);
    b.CopyTo(&a); // a's old reference is deliberately lost: the storage counts as uninitialised
    EXPECT_EQ(a.Slot(), b.Slot());
    EXPECT_EQ(CountOf(b.Slot()), 2u);
    // Slot 1, a's first block, keeps the count of 1 from the reference that was lost.
    EXPECT_EQ(CountOf(1), 1u);
}

TEST_F(HandleTest, ADestructorReleasingTheLastHandleToAnotherObjectDestroysItFirst)
{
    {
        Handle<Holder> outer = CreateObject<Holder>("outer", CreateObject<Probe>("inner"));
        EXPECT_EQ(CountOf(outer->held.Slot()), 1u);
    }
    // The inner object dies inside the outer destructor, while the outer slot is still live.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"enter ~outer", "~inner live", "~outer live"}));
    // Both objects are freed, leaving only the reset table's live count.
    EXPECT_EQ(gMemoryManager->liveCount, 1);
}

TEST_F(HandleTest, AThrowingConstructorLeavesItsSlotFreeAndPassesTheThrowOn)
{
    Handle<Probe> arg = CreateObject<Probe>("arg");
    const int32_t live = gMemoryManager->liveCount;
    try
    {
        CreateObject<Throwing>(arg);
        FAIL() << "no throw";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
    // arg took slot 1, so the throwing object was given slot 2.
    const BlockEntry& e = MemoryManager::Entry(2);
    EXPECT_EQ(e.data, nullptr);
    EXPECT_EQ(BlockCount(e.countWord), 0u);
    EXPECT_EQ(e.flags & kBlockConstructed, 0);
    EXPECT_EQ(gMemoryManager->liveCount, live);
    EXPECT_EQ(CountOf(arg.Slot()), 1u);                             // the by-value argument was released
    EXPECT_EQ(gEvents, std::vector<std::string>{"~throwing live"}); // its built base part
    // The slot is handed out again, and an object built outside the creator owns no slot.
    Handle<Probe> next = CreateObject<Probe>("next");
    // The slot freed after the throw is the first free one again.
    EXPECT_EQ(next.Slot(), 2);
    EXPECT_EQ(next->ownHandle, 2);
    Probe plain("plain");
    EXPECT_EQ(plain.ownHandle, 0);
}

TEST_F(HandleTest, ACopyBuiltByTheCreatorKeepsItsSourcesFieldsAndLeavesNothingPending)
{
    Handle<Probe> a = CreateObject<Probe>("a");
    Handle<Probe> copy = CreateObject<Probe>(*a.Get());
    EXPECT_EQ(copy.Slot(), 2);
    EXPECT_EQ(copy->ownHandle, a.Slot()); // every field is copied, the self slot too
    // A plain object built after the copy still reads 0, so the creator left no slot waiting for a
    // later construction.
    Probe plain("plain");
    EXPECT_EQ(plain.ownHandle, 0);
}

TEST_F(HandleTest, DataAndValueBlocksFollowTheirFamilyRule)
{
    Handle<Data> block = CreateBlockHandle(32);
    // A plain block is not marked constructed, and its bytes are zero-filled up to the last one.
    EXPECT_EQ(MemoryManager::Entry(block.Slot()).flags & kBlockConstructed, 0);
    EXPECT_EQ(static_cast<unsigned char*>(static_cast<void*>(block.Get()))[31], 0);
    block.Release();
    EXPECT_EQ(block.Get(), nullptr);

    // A block holding one object handle releases that handle when it goes.
    Handle<Probe> inner = CreateObject<Probe>("inner");
    {
        // Attach takes over the single reference Alloc gives the slot, so leaving the scope frees
        // the block and releases the handle inside it.
        Handle<Handle<Probe>> outer =
            Handle<Handle<Probe>>::Attach(MemoryManager::Alloc(sizeof(Handle<Probe>)));
        inner.CopyTo(outer.Get());
        inner = Handle<Probe>();
        EXPECT_TRUE(gEvents.empty());
    }
    EXPECT_EQ(gEvents, std::vector<std::string>{"~inner live"});
    EXPECT_EQ(gMemoryManager->liveCount, 1);
}

TEST_F(HandleTest, HandleViewHoldsNoReference)
{
    Handle<Probe> a = CreateObject<Probe>("a");
    HandleView<Probe> view(a);
    EXPECT_EQ(view.slot, a.Slot());
    EXPECT_EQ(view.data, a.Get());
    EXPECT_EQ(CountOf(a.Slot()), 1u);

    Handle<Probe> counted(a.Slot(), true);
    Handle<Probe> fromIndex = Handle<Probe>::FromIndex(a.Slot());
    // The counting constructor and FromIndex each add a reference, while the view added none: 1 +
    // 2 = 3.
    EXPECT_EQ(CountOf(a.Slot()), 3u);
}
} // namespace
