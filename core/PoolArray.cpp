/*
 * Allocates zero-filled heap buffers for count elements; negative counts, zero-sized elements or
 * totals beyond int32 range throw the int 0.
 */
#include "core/PoolArray.h"

#include <limits>

void* PoolAllocBuffer(int32_t count, size_t elementSize)
{
    if (count < 0 || elementSize == 0)
        throw 0;
    if (static_cast<uint64_t>(count) * elementSize >
        static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw 0;
    return MemoryManager::AllocZeroed(static_cast<int32_t>(count * elementSize));
}

void PoolFreeBuffer(void* buffer)
{
    if (buffer != nullptr)
        MemoryManager::Free(buffer);
}
