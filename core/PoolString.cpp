/*
 * Implements the 8-bit string's search and path helpers and the reference-counted unit block. Each
 * block is one malloc: the header, then its entries.
 */
#include "core/PoolString.h"

#include "core/PoolStringBase.inl"

template class PoolStringBase<PoolString, char>;

PoolUnitBlock* PoolUnitBlock::Create(size_t bytes)
{
    // Keeps the header size plus the requested bytes from wrapping around size_t.
    if (bytes > std::numeric_limits<size_t>::max() - sizeof(PoolUnitBlock))
        throw 0;
    void* memory = std::malloc(sizeof(PoolUnitBlock) + bytes);
    if (!memory)
        throw 0;
    return ::new (memory) PoolUnitBlock();
}

void PoolUnitBlock::Release(PoolUnitBlock* block)
{
    // fetch_sub returns the count before the decrement, so 1 means this call dropped the last
    // reference.
    if (block && block->references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        block->~PoolUnitBlock();
        std::free(block);
    }
}

void PoolString::AppendChar(char ch)
{
    const int32_t n = Length();
    if (n == std::numeric_limits<int32_t>::max())
        throw 0;
    // AllocUnits zero-fills n + 1 units, so the unit after ch is already the terminator.
    char* buffer = AllocUnits(n + 1);
    std::memcpy(buffer, CStr(), size_t(n));
    buffer[n] = ch;
    Adopt(buffer, n + 1);
}

bool PoolString::StartsWith(const PoolString& prefix) const
{
    if (prefix.Length() > Length())
        return false;
    return std::memcmp(CStr(), prefix.CStr(), size_t(prefix.Length())) == 0;
}

int32_t PoolString::Find(const PoolString& text) const
{
    const int32_t n = text.Length();
    // A text longer than this string makes the bound negative, so the loop never runs and -1
    // results.
    for (int32_t i = 0; i <= Length() - n; ++i)
    {
        if (std::memcmp(CStr() + i, text.CStr(), size_t(n)) == 0)
            return i;
    }
    return -1;
}

int32_t PoolString::FindSpace() const
{
    const char* p = CStr();
    for (int32_t i = 0; i < Length(); ++i)
    {
        if (p[i] == ' ')
            return i;
    }
    return -1;
}

int32_t PoolString::LastIndexOf(char ch) const
{
    const char* p = CStr();
    for (int32_t i = Length() - 1; i >= 0; --i)
    {
        if (p[i] == ch)
            return i;
    }
    return -1;
}

PoolString PoolString::Extension() const
{
    const int32_t dot = LastIndexOf('.');
    return dot < 0 ? PoolString() : Mid(dot);
}

PoolString PoolString::FileTitle() const
{
    const int32_t slash = LastIndexOf('\\');
    const int32_t dot = LastIndexOf('.');
    const int32_t start = slash + 1;
    // A dot before the last '\' belongs to a folder. For "a.b\c", slash is 3 and dot is 1, so the
    // title runs from 4 to the end: "c".
    const int32_t end = dot > slash ? dot : Length();
    return Substring(start, end - start);
}
