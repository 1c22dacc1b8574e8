#include "core/MemoryManager.h"

#include "core/ResourceTable.h"

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>

BlockEntry gBlockTable[MemoryManager::kSlotCount];

namespace
{
MemoryManager gManagerInstance;

// One bit per slot, set while the slot is free: the search for the next free slot from the
// cursor looks at 64 slots at a time and finds the same slot a walk over the entries would.
uint64_t gFreeBits[MemoryManager::kSlotCount / 64];

void MarkFree(int32_t slot, bool free)
{
    uint64_t bit = uint64_t(1) << (slot & 63);
    if (free)
        gFreeBits[slot >> 6] |= bit;
    else
        gFreeBits[slot >> 6] &= ~bit;
}

// The first free slot at or after `from` and before `end`; -1 when there is none.
int32_t NextFree(int32_t from, int32_t end)
{
    while (from < end)
    {
        uint64_t word = gFreeBits[from >> 6] & (~uint64_t(0) << (from & 63));
        if (word)
        {
            int32_t slot = (from & ~63) + std::countr_zero(word);
            return slot < end ? slot : -1;
        }
        from = (from & ~63) + 64;
    }
    return -1;
}

void ClearTable(MemoryManager& mm)
{
    for (int32_t i = 0; i < MemoryManager::kSlotCount; ++i)
    {
        BlockEntry& e = mm.table[i];
        e.data = nullptr;
        e.countWord &= ~kBlockCountMask;
        e.flags &= static_cast<uint8_t>(~kBlockConstructed);
        MarkFree(i, i != 0); // slot 0 is never handed out
    }
    mm.cursor = 1;
    mm.liveCount = 1;
    ResourceTable::Clear();
}

// The game's clock reads milliseconds since boot before the engine starts it; the value passes
// through a float, as the clock hands it out.
uint32_t StartSeed()
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    float f = static_cast<float>(ms);
    return static_cast<uint32_t>(static_cast<int64_t>(f));
}

void ExitHandler()
{
    // Blocks still alive are neither destroyed nor freed one by one: shutdown code has already
    // released what needs an orderly end.
    MemoryManager& mm = *gMemoryManager;
    std::free(mm.resourceCounts);
    std::free(gResourceTable->entries);
    mm.resourceCounts = nullptr;
    gResourceTable->entries = nullptr;
}

// Runs before any other static initialiser of the game so that static objects may hold handles.
struct ManagerStartup
{
    ManagerStartup()
    {
        MemoryManager::Init();
        std::atexit(ExitHandler);
    }
};
[[gnu::init_priority(101)]] ManagerStartup gManagerStartup;
} // namespace

MemoryManager* gMemoryManager = &gManagerInstance;

void MemoryManager::Init()
{
    MemoryManager& mm = *gMemoryManager;
    // The reserved count bits are not initialised: they carry nothing.
    mm.table = gBlockTable;
    mm.resourceCounts = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * kResourceCountSlots));
    gResourceTable->entries =
        static_cast<ResourceEntry*>(std::malloc(sizeof(ResourceEntry) * ResourceTable::kSize));
    if (!mm.table || !mm.resourceCounts || !gResourceTable->entries)
        throw 0;
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        mm.table[i].countWord = 0;
        mm.table[i].flags = 0;
    }
    ClearTable(mm);
    mm.randomSeed = StartSeed();
}

void* MemoryManager::AllocBytes(int32_t size)
{
    if (size < 0)
        throw 0;
    // A zero-sized block still needs a non-null pointer: null marks a free slot.
    size_t bytes = size == 0 ? 1 : static_cast<size_t>(size);
    void* p = std::malloc(bytes);
    if (!p)
        p = std::malloc(bytes);
    if (!p)
        throw 0;
    return p;
}

void* MemoryManager::AllocZeroed(int32_t size)
{
    // malloc and a clear rather than calloc: small blocks then come from the allocator's
    // per-thread cache, which calloc passes by.
    void* p = AllocBytes(size);
    std::memset(p, 0, size == 0 ? 1 : static_cast<size_t>(size));
    return p;
}

void MemoryManager::Free(void* memory)
{
    std::free(memory);
}

int32_t MemoryManager::Alloc(int32_t size)
{
    MemoryManager& mm = *gMemoryManager;
    const int32_t start = mm.cursor;
    // The next free slot from the cursor on, wrapping to slot 1.
    int32_t cur = NextFree(start, kSlotCount);
    if (cur < 0)
        cur = NextFree(1, start);
    if (cur < 0)
        throw 0;
    BlockEntry& e = mm.table[cur];
    e.data = AllocZeroed(size);
    mm.cursor = cur;
    MarkFree(cur, false);
    e.countWord = (e.countWord & ~kBlockCountMask) | 1u;
    ++mm.liveCount;
    return cur;
}

void MemoryManager::FreeSlot(int32_t slot)
{
    MemoryManager& mm = *gMemoryManager;
    BlockEntry& e = mm.table[slot];
    std::free(e.data);
    e.countWord &= ~kBlockCountMask;
    e.flags &= static_cast<uint8_t>(~kBlockConstructed);
    e.data = nullptr;
    MarkFree(slot, true);
    --mm.liveCount;
}

void MemoryManager::ResetForTests()
{
    MemoryManager& mm = *gMemoryManager;
    for (int32_t i = 0; i < kSlotCount; ++i)
        std::free(mm.table[i].data);
    ClearTable(mm);
    mm.randomSeed = StartSeed();
}
