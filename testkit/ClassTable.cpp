/*
 * Test helpers around the block manager. A table check makes sure each creator's object owns its
 * single slot and leaves the counts unchanged. A filler holds all but some free slots, and a third
 * helper checks for a thrown int 0.
 */
#include "testkit/ClassTable.h"

#include <gtest/gtest.h>

void ExpectEachBuildsAndReleases(const std::vector<ClassCase>& cases, std::initializer_list<const Handle<>*> arguments)
{
    for (const ClassCase& c : cases)
    {
        const int32_t live = gMemoryManager->liveCount;
        std::vector<uint32_t> counts;
        for (const Handle<>* argument : arguments)
            counts.push_back(SlotCount(argument->Slot()));
        {
            Handle<> object = c.create();
            ASSERT_GT(object.Slot(), 0) << c.name;
            EXPECT_EQ(SlotCount(object.Slot()), 1u) << c.name;
            EXPECT_EQ(object->ownHandle, object.Slot()) << c.name;
        }
        EXPECT_EQ(gMemoryManager->liveCount, live) << c.name;
        size_t i = 0;
        for (const Handle<>* argument : arguments)
            EXPECT_EQ(SlotCount(argument->Slot()), counts[i++]) << c.name;
    }
}

SlotFiller::SlotFiller(int32_t keep)
{
    try
    {
        // Takes four-byte blocks until Alloc throws an int, which ends the loop.
        for (;;)
            taken_.push_back(MemoryManager::Alloc(4));
    }
    catch (int)
    {
    }
    // Frees the last taken, up to keep of them.
    for (int32_t i = 0; i < keep && !taken_.empty(); ++i)
    {
        MemoryManager::FreeSlot(taken_.back());
        taken_.pop_back();
    }
}

SlotFiller::~SlotFiller()
{
    for (int32_t slot : taken_)
        MemoryManager::FreeSlot(slot);
}

void ExpectThrowsZero(const std::function<void()>& call, const std::string& what)
{
    bool thrown = false;
    try
    {
        call();
    }
    catch (int e)
    {
        thrown = true;
        EXPECT_EQ(e, 0) << what;
    }
    EXPECT_TRUE(thrown) << what;
}
