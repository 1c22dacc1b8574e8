#pragma once

#include "core/BlockEntry.h"

#include <cstdint>

// The game's single block manager: every game object and every string or array buffer kept in
// the table lives in one of its numbered slots. Main thread only; nothing here is locked.
class MemoryManager
{
public:
    static constexpr int32_t kSlotCount = 65536;
    static constexpr int32_t kResourceCountSlots = 8192;

    int32_t cursor = 0;
    int32_t liveCount = 0;
    BlockEntry* table = nullptr;
    int32_t* resourceCounts = nullptr;
    uint32_t randomSeed = 0;

    // Sets up the manager that gMemoryManager names. Runs once during static initialisation.
    static void Init();

    // A zero-filled block of `size` bytes in a free slot, reference count 1, flags unchanged.
    // The returned slot carries that one reference. Throws the int 0 when every slot is taken.
    static int32_t Alloc(int32_t size);
    // `size` zero-filled bytes from the heap; one retry, then the int 0 is thrown.
    static void* AllocZeroed(int32_t size);
    // The same without the clearing, for callers that write every byte.
    static void* AllocBytes(int32_t size);
    static void Free(void* memory);

    static BlockEntry& Entry(int32_t slot);
    static void AddReference(int32_t slot);
    // Drops one reference; true when it was the last one (the caller then destroys the content
    // and calls FreeSlot).
    static bool DropReference(int32_t slot);
    // Gives the block's memory back and marks the slot free.
    static void FreeSlot(int32_t slot);

    // Test support only: gives back every block still held (without running destructors),
    // empties the shared-record table and returns the manager to its state after Init.
    static void ResetForTests();
};

extern MemoryManager* gMemoryManager;
// The slot table itself, at a fixed address (gMemoryManager->table points at it), so that the
// handle operations reach an entry with one indexed access.
extern BlockEntry gBlockTable[MemoryManager::kSlotCount];

inline BlockEntry& MemoryManager::Entry(int32_t slot)
{
    return gBlockTable[slot];
}

inline void MemoryManager::AddReference(int32_t slot)
{
    BlockEntry& e = Entry(slot);
    e.countWord = BlockCountAdd(e.countWord);
}

inline bool MemoryManager::DropReference(int32_t slot)
{
    BlockEntry& e = Entry(slot);
    e.countWord = BlockCountDrop(e.countWord);
    return BlockCount(e.countWord) == 0;
}
