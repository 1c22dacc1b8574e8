/*
 * Keeps the process's one table of shared records. Register scans for an empty entry, starting at
 * the slot it last gave out, and Unregister empties that entry again. Each slot's two counts are
 * reached by reference: the owner count sits in the entry and the reference count in the block
 * manager's array. Clear zeroes all three arrays and sets the cursor that Register starts from.
 */
#include "core/ResourceTable.h"

#include "core/MemoryManager.h"

namespace
{
ResourceTable gTableInstance;
} // namespace

ResourceTable* gResourceTable = &gTableInstance;

SharedRecord::~SharedRecord()
{
    if (resourceSlot != 0)
        ResourceTable::Unregister(this);
}

int32_t ResourceTable::Register(SharedRecord* record)
{
    ResourceTable& t = *gResourceTable;
    const int32_t start = t.cursor;
    int32_t cur = start;
    // The scan starts at the cursor itself and wraps from 8,191 to 1, so slot 0, the unregistered
    // mark, is never given out; it throws once it comes back to its start.
    while (t.entries[cur].record)
    {
        if (++cur == kSize)
            cur = 1;
        if (cur == start)
            throw 0;
    }
    t.cursor = cur;
    t.entries[cur].record = record;
    ++t.liveCount;
    record->resourceSlot = cur;
    return cur;
}

void ResourceTable::Unregister(SharedRecord* record)
{
    const int32_t slot = record->resourceSlot;
    // An unregistered record has nothing to empty; the live count must not drift.
    if (slot < 1 || slot >= kSize)
        return;
    ResourceTable& t = *gResourceTable;
    t.entries[slot].record = nullptr;
    --t.liveCount;
    record->resourceSlot = 0;
}

int32_t& ResourceTable::OwnerCount(int32_t slot)
{
    return gResourceTable->entries[slot].ownerCount;
}

int32_t& ResourceTable::ReferenceCount(int32_t slot)
{
    return gMemoryManager->resourceCounts[slot];
}

void ResourceTable::Clear()
{
    ResourceTable& t = *gResourceTable;
    for (int32_t i = 0; i < kSize; ++i)
    {
        t.entries[i].record = nullptr;
        t.entries[i].ownerCount = 0;
        gMemoryManager->resourceCounts[i] = 0;
    }
    t.cursor = 1;
    t.liveCount = 1;
}
