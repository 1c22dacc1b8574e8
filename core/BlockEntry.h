#pragma once

#include <cstdint>

// One slot of the block manager. A slot is free exactly when `data` is null.
struct BlockEntry
{
    void* data;
    // Bits 0-29: reference count. Bits 30-31 are reserved: never set or read, and every update
    // below leaves them as they are.
    uint32_t countWord;
    // Bit 0: the block holds a constructed object. The other bits are left alone.
    uint8_t flags;
};

constexpr uint32_t kBlockCountMask = 0x3FFFFFFFu;
constexpr uint8_t kBlockConstructed = 0x01;

// The low 30 bits become (count + 1) mod 2^30; the reserved bits are kept.
inline uint32_t BlockCountAdd(uint32_t w)
{
    // Below the top of the count a plain add cannot carry into the reserved bits.
    return (w & kBlockCountMask) != kBlockCountMask ? w + 1 : w & ~kBlockCountMask;
}

// The low 30 bits become (count - 1) mod 2^30; the reserved bits are kept.
inline uint32_t BlockCountDrop(uint32_t w)
{
    // Above 0 a plain subtraction cannot borrow from the reserved bits.
    return (w & kBlockCountMask) != 0 ? w - 1 : w | kBlockCountMask;
}

inline uint32_t BlockCount(uint32_t w)
{
    return w & kBlockCountMask;
}
