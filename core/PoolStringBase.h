#pragma once

#include "core/Handle.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// One heap block holding the units of many strings, for a container that makes them all at once
// (the texts of a data file). Each entry is a pointer back to the block, the units and a 0 unit.
// The container holds the reference Create gives and releases it after destroying its strings;
// a string moved out of the container takes a reference of its own, and the last one frees the
// block.
class PoolUnitBlock
{
public:
    // A block with room for `bytes` bytes of entries (see PoolStringBase::EntryBytes).
    static PoolUnitBlock* Create(size_t bytes);
    static void Release(PoolUnitBlock* block);
    void AddReference() { references_.fetch_add(1, std::memory_order_relaxed); }
    // True while the creator's reference is the only one (no string moved out holds the block).
    bool Alone() const { return references_.load(std::memory_order_acquire) == 1; }
    unsigned char* Entries() { return reinterpret_cast<unsigned char*>(this + 1); }

private:
    PoolUnitBlock() = default;
    std::atomic<int32_t> references_{1};
    int32_t pad_ = 0;
};

// What the 8-bit and the 16-bit pool strings share: one layout (heap buffer or storage block, length,
// always terminated) and the operations that behave alike for both unit widths. Every operation that
// produces a string allocates a fresh zero-filled buffer of exactly length + 1 units; there is no
// spare capacity and no sharing (strings placed in a PoolUnitBlock by its owner excepted: each has an
// entry of its own there, and a copy of one gets a fresh buffer). Failures throw the int 0.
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
    ~PoolStringBase()
    {
        // Most strings of a container are empty or borrowed: nothing to give back.
        if (data_ != nullptr ? block_.Slot() != kBorrowed : block_.Slot() != 0)
            Free();
    }

    // A string whose units live in a storage block: the block holds at least length + 1 units,
    // unit [length] being 0. The string takes over the handle's reference.
    static Derived InBlock(Handle<Data> block, int32_t length);

    // Bytes an entry of `length` units takes in a PoolUnitBlock; 0 when the length cannot be held.
    static size_t EntryBytes(int32_t length);
    // Makes this string `length` (> 0) units in the entry at `at` of `block` and moves `at` past
    // the entry; returns the units, terminated, for the caller to fill. The string holds no
    // reference while it stays in place: the block's owner destroys it before releasing the block.
    Unit* BorrowIn(PoolUnitBlock* block, unsigned char*& at, int32_t length);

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
    // Marks in block_ (never block slots) of a string whose data_ lies in a PoolUnitBlock entry:
    // borrowed without a reference, or holding one.
    static constexpr int32_t kBorrowed = -1;
    static constexpr int32_t kCounted = -2;
    static PoolUnitBlock* BlockOf(const Unit* units);
    // A borrowed string about to leave its place takes a reference.
    void CountIfBorrowed()
    {
        if (data_ != nullptr && block_.Slot() == kBorrowed)
        {
            BlockOf(data_)->AddReference();
            block_ = Handle<Data>(kCounted, false);
        }
    }

    Unit* data_ = nullptr; // the heap buffer or unit-block entry, or null
    Handle<Data> block_;   // the storage block when data_ is null; kBorrowed/kCounted otherwise
    int32_t length_ = 0;
};
