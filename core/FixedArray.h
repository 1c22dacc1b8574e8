#pragma once

#include "core/PoolArray.h"

// A sized array without insertion: its owner sizes it with Allocate, builds
// the elements in place and then sets the count.
template <class T> class FixedArray
{
public:
    FixedArray() = default;
    FixedArray(const FixedArray&) = delete;
    FixedArray& operator=(const FixedArray&) = delete;
    ~FixedArray() { Clear(); }

    // A zero-filled buffer for n elements. Elements held before are destroyed
    // first; the count stays 0 until the owner sets it.
    T* Allocate(int32_t n)
    {
        if (n < 0)
            throw 0;
        Clear();
        if (n > 0)
            data_ = static_cast<T*>(PoolAllocBuffer(n, sizeof(T)));
        size_ = n;
        return data_;
    }

    // n zero-filled elements, for element types whose zero bytes are a value
    // (numbers); n = 0 frees the storage.
    void Resize(int32_t n)
    {
        Allocate(n);
        count_ = n;
    }

    // The owner has constructed elements 0..n-1 of the allocated buffer.
    void SetCount(int32_t n)
    {
        if (n < 0 || n > size_)
            throw 0;
        count_ = n;
    }

    int32_t Count() const { return count_; }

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
    T& ItemAt(int32_t i) { return Storage()[i]; }
    const T& ItemAt(int32_t i) const { return Storage()[i]; }

    // Destroys the elements in index order and gives the storage back.
    void Clear()
    {
        T* s = Storage();
        for (int32_t i = 0; i < count_; ++i)
            s[i].~T();
        // Release keeps the value; rebuild the member empty without a second release.
        std::destroy_at(&block_);
        std::construct_at(&block_);
        PoolFreeBuffer(data_);
        data_ = nullptr;
        count_ = 0;
        size_ = 0;
    }

    // Hands the array a data block of the block manager sized for n elements;
    // the array takes over the handle's reference.
    void AdoptBlock(Handle<Data> block, int32_t n)
    {
        if (n < 0)
            throw 0;
        Clear();
        block_ = block;
        size_ = n;
    }

private:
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
            NoteFailedCheck("FixedArray index", i, count_);
            throw 0;
        }
    }

    T* data_ = nullptr;
    Handle<Data> block_;
    int32_t count_ = 0;
    // Elements the storage holds; kept only so that SetCount cannot claim
    // more than there is.
    int32_t size_ = 0;
};

// The fixed array of object handles; Clear releases every handle.
using HandleList = FixedArray<Handle<>>;

// A fixed list of 32-bit floats (working storage of the spline solvers).
using FloatList = FixedArray<float>;
