#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "core/FailedCheck.h"
#include "core/Handle.h"
#include "core/MemoryManager.h"

// Zero-filled heap buffer of count elements of the given size; throws the
// int 0 when the size does not fit the allocator's 32-bit byte count.
void* PoolAllocBuffer(int32_t count, size_t elementSize);
void PoolFreeBuffer(void* buffer);

// Element equality for IndexOf: handles are equal when they name the same slot.
template <class T> bool PoolElementEqual(const T& a, const T& b)
{
    return a == b;
}
template <class U> bool PoolElementEqual(const Handle<U>& a, const Handle<U>& b)
{
    return a.Slot() == b.Slot();
}

// Growable, bounds-checked array of the game. Storage is a zero-filled heap
// buffer, or a data block of the block manager that an owner hands over.
// Elements are relocated by byte copy (none of the element types points into
// itself); they are copied with their own copy rule and destroyed with their
// own destructor only when they enter or leave the array.
template <class T> class PoolArray
{
public:
    using CompareFn = int32_t (*)(const T&, const T&);

    PoolArray() = default;

    explicit PoolArray(uint8_t growthStep) : growthStep_(growthStep)
    {
        // A step of 0 could never make room for an element.
        if (growthStep == 0)
            throw 0;
    }

    PoolArray(const PoolArray& other) { CopyFrom(other); }

    PoolArray& operator=(const PoolArray& other)
    {
        Assign(other);
        return *this;
    }

    // Takes the other's storage and elements over; the other is left without storage.
    PoolArray(PoolArray&& other) noexcept { Take(other); }

    PoolArray& operator=(PoolArray&& other) noexcept
    {
        if (&other != this)
        {
            Clear();
            Take(other);
        }
        return *this;
    }

    ~PoolArray() { Clear(); }

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    uint8_t GrowthStep() const { return growthStep_; }

    // True when the array has no storage at all (not merely no elements).
    bool IsEmpty() const { return data_ == nullptr && block_.Slot() <= 0; }

    T& At(int32_t i)
    {
        Check(i);
        return Storage()[i];
    }
    const T& At(int32_t i) const
    {
        Check(i);
        return Storage()[i];
    }

    // Unchecked access: the caller keeps 0 <= i < Count().
    T& ItemAt(int32_t i) { return Storage()[i]; }
    const T& ItemAt(int32_t i) const { return Storage()[i]; }

    T* InsertAt(int32_t i, const T& value) { return EmplaceAt(i, value); }

    // Builds the new element from constructor arguments. It is built aside
    // first and then moved in bytewise, so the arguments may name elements of
    // this array, and a constructor that throws leaves the array as it was.
    template <class... Args> T* EmplaceAt(int32_t i, Args&&... args)
    {
        if (i < 0 || i > count_)
        {
            NoteFailedCheck("PoolArray insertion place", i, count_);
            throw 0;
        }
        alignas(T) unsigned char staged[sizeof(T)];
        T* built = ::new (static_cast<void*>(staged)) T(std::forward<Args>(args)...);
        T* place;
        try
        {
            place = OpenGap(i);
        }
        catch (...)
        {
            built->~T();
            throw;
        }
        std::memcpy(static_cast<void*>(place), staged, sizeof(T));
        ++count_;
        return place;
    }

    T* Append(const T& value) { return InsertAt(count_, value); }

    void RemoveAt(int32_t i)
    {
        Check(i);
        T* s = Storage();
        s[i].~T();
        Move(s + i, s + i + 1, count_ - i - 1);
        --count_;
    }

    void PopFront() { RemoveAt(0); }

    void Clear()
    {
        if (!IsEmpty())
        {
            T* s = Storage();
            for (int32_t i = 0; i < count_; ++i)
                s[i].~T();
            FreeStorage();
        }
        count_ = 0;
        capacity_ = 0;
    }

    // Gives the storage back without touching the elements; callers have
    // destroyed them or are about to replace the storage.
    void FreeStorage()
    {
        // Release keeps the value; rebuild the member empty without a second release.
        std::destroy_at(&block_);
        std::construct_at(&block_);
        PoolFreeBuffer(data_);
        data_ = nullptr;
    }

    // Copies another array element by element. Elements held before are
    // destroyed first so that nothing leaks when the array was not empty.
    void CopyFrom(const PoolArray& source)
    {
        if (&source == this)
            return;
        Clear();
        const T* src = source.Storage();
        T* buffer = nullptr;
        if (source.capacity_ > 0)
            buffer = static_cast<T*>(PoolAllocBuffer(source.capacity_, sizeof(T)));
        data_ = buffer;
        capacity_ = source.capacity_;
        growthStep_ = source.growthStep_;
        for (int32_t i = 0; i < source.count_; ++i)
        {
            new (buffer + i) T(src[i]);
            count_ = i + 1;
        }
    }

    void Assign(const PoolArray& source)
    {
        if (&source != this)
            CopyFrom(source);
    }

    // Index of the first element equal to the value, -1 when none is.
    int32_t IndexOf(const T& value) const
    {
        const T* s = Storage();
        for (int32_t i = 0; i < count_; ++i)
            if (PoolElementEqual(s[i], value))
                return i;
        return -1;
    }

    // Quicksort of elements first..last (inclusive); compare returns a
    // negative value when its first argument goes first. Elements are swapped
    // bytewise, so no counts change.
    void Sort(int32_t first, int32_t last, CompareFn compare)
    {
        if (first >= last)
            return;
        Check(first);
        Check(last);
        QuickSort(Storage(), first, last, compare);
    }

    // Makes room for at least `capacity` elements at once, so that filling up to it never grows.
    void Reserve(int32_t capacity)
    {
        if (capacity <= capacity_)
            return;
        T* buffer = static_cast<T*>(PoolAllocBuffer(capacity, sizeof(T)));
        Move(buffer, Storage(), count_);
        FreeStorage();
        data_ = buffer;
        capacity_ = capacity;
    }

    // Doubles the room when full. The array itself grows by its fixed step, which costs time
    // growing with the square of the count; readers filling long lists from a file call this first.
    void ReserveForAppend()
    {
        if (count_ == capacity_)
            Reserve(capacity_ < 8 ? 16 : capacity_ * 2);
    }

    // Hands the array a data block of the block manager as its storage; the
    // array takes over the handle's reference. Elements held before are
    // destroyed.
    void AdoptBlock(Handle<Data> block, int32_t capacity)
    {
        if (capacity < 0)
            throw 0;
        Clear();
        block_ = block;
        capacity_ = capacity;
    }

private:
    void Take(PoolArray& other) noexcept
    {
        // Handles move bytewise like every element; the other's bytes are then overwritten
        // without a release.
        std::memcpy(static_cast<void*>(&block_), static_cast<const void*>(&other.block_), sizeof(block_));
        std::construct_at(&other.block_);
        data_ = std::exchange(other.data_, nullptr);
        count_ = std::exchange(other.count_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        growthStep_ = other.growthStep_;
    }

    T* Storage() const
    {
        if (data_ != nullptr)
            return data_;
        return static_cast<T*>(static_cast<void*>(block_.Get()));
    }

    void Check(int32_t i) const
    {
        if (i < 0 || i >= count_)
        {
            NoteFailedCheck("PoolArray index", i, count_);
            throw 0;
        }
    }

    static void Move(T* to, const T* from, int32_t n)
    {
        if (n > 0)
            std::memmove(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T) * n);
    }

    static void Swap(T* a, T* b)
    {
        alignas(T) unsigned char tmp[sizeof(T)];
        std::memcpy(tmp, static_cast<const void*>(a), sizeof(T));
        std::memcpy(static_cast<void*>(a), static_cast<const void*>(b), sizeof(T));
        std::memcpy(static_cast<void*>(b), tmp, sizeof(T));
    }

    static void QuickSort(T* s, int32_t lo, int32_t hi, CompareFn compare)
    {
        while (lo < hi)
        {
            // Middle element as pivot, parked at the end while partitioning.
            Swap(s + lo + (hi - lo) / 2, s + hi);
            int32_t store = lo;
            for (int32_t k = lo; k < hi; ++k)
                if (compare(s[k], s[hi]) < 0)
                    Swap(s + k, s + store++);
            Swap(s + store, s + hi);
            // Recurse into the smaller side to bound the depth.
            if (store - lo < hi - store)
            {
                QuickSort(s, lo, store - 1, compare);
                lo = store + 1;
            }
            else
            {
                QuickSort(s, store + 1, hi, compare);
                hi = store - 1;
            }
        }
    }

    // Makes room at i, growing by the step when full, and returns the place.
    // A failed growth leaves the array as it was.
    T* OpenGap(int32_t i)
    {
        T* old = Storage();
        if (count_ + 1 > capacity_)
        {
            const int32_t grown = capacity_ + growthStep_;
            T* buffer = static_cast<T*>(PoolAllocBuffer(grown, sizeof(T)));
            if (old != nullptr)
            {
                Move(buffer, old, i);
                Move(buffer + i + 1, old + i, count_ - i);
            }
            FreeStorage();
            data_ = buffer;
            capacity_ = grown;
            return buffer + i;
        }
        Move(old + i + 1, old + i, count_ - i);
        return old + i;
    }

    T* data_ = nullptr;
    Handle<Data> block_;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    uint8_t growthStep_ = 16;
};

// The array of object handles.
using HandleArray = PoolArray<Handle<>>;
