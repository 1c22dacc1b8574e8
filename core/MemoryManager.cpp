#include "core/MemoryManager.h"

#include "core/ResourceTable.h"

#include <chrono>
#include <cstdlib>

namespace
{
MemoryManager gManagerInstance;

void ClearTable(MemoryManager& mm)
{
    for (int32_t i = 0; i < MemoryManager::kSlotCount; ++i)
    {
        BlockEntry& e = mm.table[i];
        e.data = nullptr;
        e.countWord &= ~kBlockCountMask;
        e.flags &= static_cast<uint8_t>(~kBlockConstructed);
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
    std::free(mm.table);
    std::free(mm.resourceCounts);
    std::free(gResourceTable->entries);
    mm.table = nullptr;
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
    mm.table = static_cast<BlockEntry*>(std::malloc(sizeof(BlockEntry) * kSlotCount));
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

void* MemoryManager::AllocZeroed(int32_t size)
{
    if (size < 0)
        throw 0;
    // A zero-sized block still needs a non-null pointer: null marks a free slot.
    size_t bytes = size == 0 ? 1 : static_cast<size_t>(size);
    void* p = std::calloc(1, bytes);
    if (!p)
        p = std::calloc(1, bytes);
    if (!p)
        throw 0;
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
    int32_t cur = start;
    while (mm.table[cur].data)
    {
        if (++cur == kSlotCount)
            cur = 1;
        if (cur == start)
            throw 0;
    }
    mm.cursor = cur;
    BlockEntry& e = mm.table[cur];
    e.data = AllocZeroed(size);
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
