#pragma once

#include "core/Handle.h"

#include <cstdint>

// What the 8-bit and the 16-bit pool strings share: one layout (heap buffer or storage block, length,
// always terminated) and the operations that behave alike for both unit widths. Every operation that
// produces a string allocates a fresh zero-filled buffer of exactly length + 1 units; there is no
// spare capacity and no sharing. Failures throw the int 0.
template <class Derived, class Unit> class PoolStringBase
{
public:
    PoolStringBase() = default;
    // Zero-terminated text; null reads as empty.
    PoolStringBase(const Unit* text);
    // Exactly `length` units, which may include zeros.
    PoolStringBase(const Unit* text, int32_t length);
    PoolStringBase(const PoolStringBase& other);
    PoolStringBase(PoolStringBase&& other) noexcept;
    PoolStringBase& operator=(const PoolStringBase& other)
    {
        Assign(static_cast<const Derived&>(other));
        return *this;
    }
    PoolStringBase& operator=(PoolStringBase&& other) noexcept;
    ~PoolStringBase();

    // A string whose units live in a storage block: the block holds at least length + 1 units,
    // unit [length] being 0. The string takes over the handle's reference.
    static Derived InBlock(Handle<Data> block, int32_t length);

    // n copies of one unit.
    static Derived Fill(Unit unit, int32_t n);
    // Replaces the contents with a copy of other; assigning a string to itself does nothing.
    void Assign(const Derived& other);
    // Gives the storage back (heap buffer and block reference); the length is left as it is
    // (callers replace it right after).
    void Free();
    // Drops the block reference alone.
    void ReleaseBlock();
    // Gives the storage back and empties the string.
    void Clear();

    int32_t Length() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    // Address of unit `offset`, unchecked.
    Unit* DataAt(int32_t offset) { return Units() + offset; }
    const Unit* DataAt(int32_t offset) const { return Units() + offset; }
    const Unit* CStr() const { return Units(); }

    // -1, 0 or 1: unit by unit, then the shorter string first.
    static int32_t Compare(const Derived& a, const Derived& b);
    static bool Equals(const Derived& a, const Derived& b)
    {
        return a.length_ == b.length_ && Compare(a, b) == 0;
    }
    static bool NotEquals(const Derived& a, const Derived& b) { return !Equals(a, b); }
    friend bool operator==(const Derived& a, const Derived& b) { return Equals(a, b); }

    // In place: this string followed by other (appending a string to itself doubles it).
    void Append(const Derived& other);
    static Derived Concat(const Derived& a, const Derived& b);

    // `count` units from `start`; a range outside the string throws.
    Derived Substring(int32_t start, int32_t count) const;
    // From `start` to the end.
    Derived Mid(int32_t start) const;
    // Without leading and trailing white space of the character table.
    Derived Trim() const;
    // Every unit flagged upper case becomes its other-case unit.
    Derived ToLower() const;
    // Removes `count` units at `position` in place; a negative count removes the ones before it.
    void Erase(int32_t position, int32_t count);
    // Optional '-', then digits of the character table only (else throws); wraps on overflow.
    int32_t ToInt() const;

protected:
    static Derived FromIntText(int32_t value, int32_t minWidth);
    // Takes over a zero-filled buffer of length + 1 units.
    void Adopt(Unit* buffer, int32_t length);
    static Unit* AllocUnits(int32_t length);
    // The same buffer for a caller that writes all `length` units itself: only the terminator is
    // cleared.
    static Unit* AllocUnitsToFill(int32_t length);
    Unit* Units() const;

private:
    Unit* data_ = nullptr; // the heap buffer, or null
    Handle<Data> block_;   // the storage block when data_ is null
    int32_t length_ = 0;
};
