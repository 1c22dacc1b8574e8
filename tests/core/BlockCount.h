#pragma once

#include "core/MemoryManager.h"

#include <cstdint>

namespace coretest
{
// Blocks the memory manager counts for a slot's allocation.
inline uint32_t CountOf(int32_t slot)
{
    return BlockCount(MemoryManager::Entry(slot).countWord);
}
} // namespace coretest
