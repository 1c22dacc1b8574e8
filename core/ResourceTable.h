#pragma once

#include <cstdint>

// Base of every shared record (sounds, particle files, passability maps, overlay grids, animation
// players, images). Its first field is its own slot in the ResourceTable.
struct SharedRecord
{
    SharedRecord() = default;
    SharedRecord(const SharedRecord&) = delete;
    SharedRecord& operator=(const SharedRecord&) = delete;
    // Every kind's destructor ends by unregistering its slot; this does it for the kinds that have
    // not done so themselves.
    ~SharedRecord();

    int32_t resourceSlot = 0; // 0 when unregistered
};

struct ResourceEntry
{
    SharedRecord* record; // null = free
    int32_t ownerCount;
};

// The table of shared records. A record has two counts looked up by its slot: the owner count here
// (raised by the named resource tables when they hand it out) and the reference count in the block
// manager (raised by each copy of a ResourceRef). Main thread only.
class ResourceTable
{
public:
    static constexpr int32_t kSize = 8192;

    ResourceEntry* entries = nullptr;
    int32_t cursor = 0;
    int32_t liveCount = 0;

    // Puts the record in a free entry (slots 1 to 8,191), stores the slot in the record and returns
    // it. Both counts of the slot are left as they are. A full table throws the int 0.
    static int32_t Register(SharedRecord* record);
    // Empties the record's entry and sets its slot field to 0; the counts are left as they are.
    static void Unregister(SharedRecord* record);

    static int32_t& OwnerCount(int32_t slot);
    static int32_t& ReferenceCount(int32_t slot);

    // Called by the block manager's start-up and test reset: all entries and counts 0.
    static void Clear();
};

extern ResourceTable* gResourceTable;
