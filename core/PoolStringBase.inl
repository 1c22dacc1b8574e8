// Definitions of PoolStringBase; included by the two string sources, which instantiate it.
#include "core/PoolStringBase.h"

#include "core/CharCaseTable.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace
{
template <class Unit> int UnitOrder(Unit u);
// 8-bit text compares as signed bytes, so 0x80..0xFF sort before ASCII.
template <> inline int UnitOrder<char>(char u)
{
    return static_cast<signed char>(u);
}
template <> inline int UnitOrder<char16_t>(char16_t u)
{
    return u;
}

inline char16_t TableIndex(char u)
{
    return CharCaseTable::Widen(u);
}
inline char16_t TableIndex(char16_t u)
{
    return u;
}
} // namespace

template <class Derived, class Unit> Unit* PoolStringBase<Derived, Unit>::AllocUnits(int32_t length)
{
    if (length < 0 || length > std::numeric_limits<int32_t>::max() / int32_t(sizeof(Unit)) - 1)
        throw 0;
    return static_cast<Unit*>(MemoryManager::AllocZeroed((length + 1) * int32_t(sizeof(Unit))));
}

template <class Derived, class Unit> Unit* PoolStringBase<Derived, Unit>::AllocUnitsToFill(int32_t length)
{
    if (length < 0 || length > std::numeric_limits<int32_t>::max() / int32_t(sizeof(Unit)) - 1)
        throw 0;
    Unit* buffer = static_cast<Unit*>(MemoryManager::AllocBytes((length + 1) * int32_t(sizeof(Unit))));
    buffer[length] = Unit(0);
    return buffer;
}

template <class Derived, class Unit> Unit* PoolStringBase<Derived, Unit>::Units() const
{
    static Unit empty[1] = {};
    if (data_)
        return data_;
    Data* block = block_.Get();
    return block ? reinterpret_cast<Unit*>(block) : empty;
}

template <class Derived, class Unit> void PoolStringBase<Derived, Unit>::Adopt(Unit* buffer, int32_t length)
{
    Free();
    data_ = buffer;
    length_ = length;
}

template <class Derived, class Unit> PoolStringBase<Derived, Unit>::PoolStringBase(const Unit* text)
{
    if (!text)
        return;
    const size_t n = std::char_traits<Unit>::length(text);
    if (n > size_t(std::numeric_limits<int32_t>::max()))
        throw 0;
    Unit* buffer = AllocUnitsToFill(int32_t(n));
    std::memcpy(buffer, text, n * sizeof(Unit));
    data_ = buffer;
    length_ = int32_t(n);
}

template <class Derived, class Unit>
PoolStringBase<Derived, Unit>::PoolStringBase(const Unit* text, int32_t length)
{
    Unit* buffer = AllocUnitsToFill(length);
    if (length > 0)
        std::memcpy(buffer, text, size_t(length) * sizeof(Unit));
    data_ = buffer;
    length_ = length;
}

template <class Derived, class Unit>
PoolStringBase<Derived, Unit>::PoolStringBase(const PoolStringBase& other)
    : PoolStringBase(other.Units(), other.length_)
{
}

template <class Derived, class Unit>
PoolStringBase<Derived, Unit>::PoolStringBase(PoolStringBase&& other) noexcept
    : data_(other.data_), block_(other.block_), length_(other.length_)
{
    CountIfBorrowed();
    other.data_ = nullptr;
    other.block_ = Handle<Data>();
    other.length_ = 0;
}

template <class Derived, class Unit>
PoolStringBase<Derived, Unit>& PoolStringBase<Derived, Unit>::operator=(PoolStringBase&& other) noexcept
{
    if (this != &other)
    {
        Free();
        data_ = other.data_;
        block_ = other.block_;
        length_ = other.length_;
        CountIfBorrowed();
        other.data_ = nullptr;
        other.block_ = Handle<Data>();
        other.length_ = 0;
    }
    return *this;
}

template <class Derived, class Unit> Derived PoolStringBase<Derived, Unit>::Fill(Unit unit, int32_t n)
{
    Derived s;
    Unit* buffer = AllocUnits(n);
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = unit;
    s.Adopt(buffer, n);
    return s;
}

template <class Derived, class Unit> void PoolStringBase<Derived, Unit>::Assign(const Derived& other)
{
    if (this == &other)
        return;
    // The new buffer is taken before the old one goes, so a failed allocation leaves the string whole.
    Unit* buffer = AllocUnitsToFill(other.length_);
    std::memcpy(buffer, other.Units(), size_t(other.length_) * sizeof(Unit));
    Adopt(buffer, other.length_);
}

template <class Derived, class Unit>
Derived PoolStringBase<Derived, Unit>::InBlock(Handle<Data> block, int32_t length)
{
    if (length < 0)
        throw 0;
    Derived s;
    s.block_ = block;
    s.length_ = length;
    return s;
}

template <class Derived, class Unit> void PoolStringBase<Derived, Unit>::Free()
{
    if (data_ != nullptr && block_.Slot() == kCounted)
        PoolUnitBlock::Release(BlockOf(data_));
    else if (data_ != nullptr && block_.Slot() != kBorrowed)
        MemoryManager::Free(data_);
    data_ = nullptr;
    // Assigning an empty handle drops the reference by the data-handle rule and leaves 0 behind.
    block_ = Handle<Data>();
}

template <class Derived, class Unit> void PoolStringBase<Derived, Unit>::ReleaseBlock()
{
    // A unit-block string keeps its mark: data_ points into that block, not at a heap buffer.
    if (data_ == nullptr)
        block_ = Handle<Data>();
}

template <class Derived, class Unit>
PoolUnitBlock* PoolStringBase<Derived, Unit>::BlockOf(const Unit* units)
{
    PoolUnitBlock* block;
    std::memcpy(&block, reinterpret_cast<const unsigned char*>(units) - sizeof(block), sizeof(block));
    return block;
}

template <class Derived, class Unit> size_t PoolStringBase<Derived, Unit>::EntryBytes(int32_t length)
{
    if (length <= 0 || length > std::numeric_limits<int32_t>::max() / int32_t(sizeof(Unit)) - 1)
        return 0;
    return sizeof(PoolUnitBlock*) + (size_t(length) + 1) * sizeof(Unit);
}

template <class Derived, class Unit>
Unit* PoolStringBase<Derived, Unit>::BorrowIn(PoolUnitBlock* block, unsigned char*& at, int32_t length)
{
    const size_t bytes = EntryBytes(length);
    if (bytes == 0)
        throw 0;
    std::memcpy(at, &block, sizeof(block));
    Unit* units = reinterpret_cast<Unit*>(at + sizeof(block));
    units[length] = Unit(0);
    at += bytes;
    Free();
    data_ = units;
    block_ = Handle<Data>(kBorrowed, false);
    length_ = length;
    return units;
}

template <class Derived, class Unit> void PoolStringBase<Derived, Unit>::Clear()
{
    Free();
    length_ = 0;
}

template <class Derived, class Unit>
int32_t PoolStringBase<Derived, Unit>::Compare(const Derived& a, const Derived& b)
{
    const Unit* pa = a.Units();
    const Unit* pb = b.Units();
    const int32_t n = a.length_ < b.length_ ? a.length_ : b.length_;
    for (int32_t i = 0; i < n; ++i)
    {
        const int ca = UnitOrder(pa[i]);
        const int cb = UnitOrder(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.length_ == b.length_)
        return 0;
    return a.length_ < b.length_ ? -1 : 1;
}

template <class Derived, class Unit> void PoolStringBase<Derived, Unit>::Append(const Derived& other)
{
    const int64_t total = int64_t(length_) + other.length_;
    if (total > std::numeric_limits<int32_t>::max())
        throw 0;
    Unit* buffer = AllocUnits(int32_t(total));
    std::memcpy(buffer, Units(), size_t(length_) * sizeof(Unit));
    std::memcpy(buffer + length_, other.Units(), size_t(other.length_) * sizeof(Unit));
    Adopt(buffer, int32_t(total));
}

template <class Derived, class Unit>
Derived PoolStringBase<Derived, Unit>::Concat(const Derived& a, const Derived& b)
{
    Derived s(a);
    s.Append(b);
    return s;
}

template <class Derived, class Unit>
Derived PoolStringBase<Derived, Unit>::Substring(int32_t start, int32_t count) const
{
    if (start < 0 || count < 0 || int64_t(start) + count > length_)
        throw 0;
    return Derived(Units() + start, count);
}

template <class Derived, class Unit> Derived PoolStringBase<Derived, Unit>::Mid(int32_t start) const
{
    if (start < 0 || start > length_)
        throw 0;
    return Substring(start, length_ - start);
}

template <class Derived, class Unit> Derived PoolStringBase<Derived, Unit>::Trim() const
{
    const Unit* p = Units();
    int32_t first = 0;
    while (first < length_ && CharCaseTable::IsSpace(p[first]))
        ++first;
    if (first == length_)
        return Derived();
    int32_t last = length_ - 1;
    while (last > first && CharCaseTable::IsSpace(p[last]))
        --last;
    return Substring(first, last - first + 1);
}

template <class Derived, class Unit> Derived PoolStringBase<Derived, Unit>::ToLower() const
{
    Unit* buffer = AllocUnitsToFill(length_);
    const Unit* p = Units();
    if constexpr (sizeof(Unit) == 1)
    {
        // 8-bit text: the table's fold of all 256 bytes, worked out once.
        static const auto folded = []
        {
            std::array<Unit, 256> map{};
            for (int b = 0; b < 256; ++b)
            {
                const Unit u = static_cast<Unit>(b);
                const CharCaseEntry& e = CharCaseTable::Get()[TableIndex(u)];
                map[size_t(b)] = (e.flags & CharCaseTable::Upper) ? static_cast<Unit>(e.otherCase) : u;
            }
            return map;
        }();
        for (int32_t i = 0; i < length_; ++i)
            buffer[i] = folded[static_cast<unsigned char>(p[i])];
        Derived s;
        s.Adopt(buffer, length_);
        return s;
    }
    const CharCaseEntry* table = CharCaseTable::Get();
    for (int32_t i = 0; i < length_; ++i)
    {
        const CharCaseEntry& e = table[TableIndex(p[i])];
        // Branch-free select: names mix cases unpredictably.
        const unsigned upper = 0u - ((e.flags & CharCaseTable::Upper) >> 1);
        buffer[i] = static_cast<Unit>((unsigned(e.otherCase) & upper) | (unsigned(p[i]) & ~upper));
    }
    Derived s;
    s.Adopt(buffer, length_);
    return s;
}

template <class Derived, class Unit>
void PoolStringBase<Derived, Unit>::Erase(int32_t position, int32_t count)
{
    int64_t pos = position;
    int64_t n = count;
    if (n < 0)
    {
        pos += n;
        n = -n;
    }
    if (pos < 0 || pos + n > length_)
        throw 0;
    if (n == 0)
        return;
    // In place, terminator included; the buffer keeps its size.
    Unit* p = Units();
    std::memmove(p + pos, p + pos + n, size_t(length_ - pos - n + 1) * sizeof(Unit));
    length_ -= int32_t(n);
}

template <class Derived, class Unit> int32_t PoolStringBase<Derived, Unit>::ToInt() const
{
    const Unit* p = Units();
    int32_t i = 0;
    const bool negative = length_ > 0 && p[0] == Unit('-');
    if (negative)
        i = 1;
    uint32_t value = 0;
    for (; i < length_; ++i)
    {
        if (!CharCaseTable::IsDigit(p[i]))
            throw 0;
        // Any unit the table calls a digit counts as (unit - '0'), as the data readers always did.
        value = value * 10u + uint32_t(int32_t(std::make_unsigned_t<Unit>(p[i])) - 0x30);
    }
    return int32_t(negative ? 0u - value : value);
}

template <class Derived, class Unit>
Derived PoolStringBase<Derived, Unit>::FromIntText(int32_t value, int32_t minWidth)
{
    const bool negative = value < 0;
    uint32_t magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
    int32_t digits = 1;
    for (uint32_t m = magnitude; m >= 10; m /= 10)
        ++digits;
    const int32_t sign = negative ? 1 : 0;
    const int32_t length = digits + sign > minWidth ? digits + sign : minWidth;
    Unit* buffer = AllocUnits(length);
    // Zeros of the padding go after the sign.
    for (int32_t i = 0; i < length; ++i)
        buffer[i] = Unit('0');
    if (negative)
        buffer[0] = Unit('-');
    for (int32_t i = length - 1; i >= length - digits; --i)
    {
        buffer[i] = Unit('0' + magnitude % 10);
        magnitude /= 10;
    }
    Derived s;
    s.Adopt(buffer, length);
    return s;
}
